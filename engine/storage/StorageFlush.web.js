// The browser's data folder: an IDBFS mount at /data. It is loaded from IndexedDB before the game's
// main() runs (the launch waits for it, so the game never reads a folder that is still empty), and
// copied back to IndexedDB by each flush. One flush at a time: a flush asked for while one runs
// becomes one more after it.
mergeInto(LibraryManager.library, {
  $TulvanorStorage__deps: ['$FS', '$IDBFS'],
  $TulvanorStorage__postset: 'addOnPreRun(function() { TulvanorStorage.load(); });',
  $TulvanorStorage: {
    dir: '/data',
    lasting: true,   // false when the browser keeps nothing (no IndexedDB)
    running: false,
    again: false,
    error: '',       // the last failure, in words

    describe: function(err) {
      // IndexedDB hands over a DOMException, or an event whose target holds one.
      if (err && err.target && err.target.error) err = err.target.error;
      if (err && err.name) return err.name + (err.message ? ': ' + err.message : '');
      return String(err);
    },

    load: function() {
      try {
        FS.mkdir(TulvanorStorage.dir);
      } catch (e) {
        // already there
      }
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        TulvanorStorage.lasting = false;
        TulvanorStorage.error = 'this browser keeps no data for the page (no IndexedDB)';
        return;
      }
      FS.mount(IDBFS, {}, TulvanorStorage.dir);
      addRunDependency('tulvanor-storage');
      FS.syncfs(true, function(err) {
        if (err) {
          TulvanorStorage.lasting = false;
          TulvanorStorage.error = 'the browser\'s storage cannot be opened (' + TulvanorStorage.describe(err) + ')';
        }
        removeRunDependency('tulvanor-storage');
      });
    },

    flush: function() {
      if (!TulvanorStorage.lasting) return;
      if (TulvanorStorage.running) {
        TulvanorStorage.again = true;
        return;
      }
      TulvanorStorage.running = true;
      FS.syncfs(false, function(err) {
        TulvanorStorage.running = false;
        if (err) TulvanorStorage.error = 'saving to the browser\'s storage failed (' + TulvanorStorage.describe(err) + ')';
        Module['_tulvanor_storage_flush_ended'](err ? 0 : 1);
        if (TulvanorStorage.again) {
          TulvanorStorage.again = false;
          TulvanorStorage.flush();
        }
      });
    },
  },

  tulvanor_storage_flush__deps: ['$TulvanorStorage'],
  tulvanor_storage_flush: function() {
    TulvanorStorage.flush();
  },

  tulvanor_storage_flushes_in_flight__deps: ['$TulvanorStorage'],
  tulvanor_storage_flushes_in_flight: function() {
    return (TulvanorStorage.running ? 1 : 0) + (TulvanorStorage.again ? 1 : 0);
  },

  // Whether the data folder is kept beyond this run; 0 when the browser keeps nothing.
  tulvanor_storage_lasting__deps: ['$TulvanorStorage'],
  tulvanor_storage_lasting: function() {
    return TulvanorStorage.lasting ? 1 : 0;
  },

  // Copies the last failure's words into buffer (size bytes, always terminated).
  tulvanor_storage_error__deps: ['$TulvanorStorage'],
  tulvanor_storage_error: function(buffer, size) {
    stringToUTF8(TulvanorStorage.error, buffer, size);
  },
});
