// The browser's data folder: an IDBFS mount at /data. It is loaded from IndexedDB before the game's
// main() runs (the launch waits for it, so the game never reads a folder that is still empty), and
// copied back to IndexedDB by each flush. One flush at a time: a flush asked for while one runs
// becomes one more after it.
//
// A flush writes what changed since the last copy that was kept, in one transaction issued in one
// go: it completes in one turn of the page's event loop. (Reading back what IndexedDB holds first,
// as a plain sync does, takes a turn per file, and each turn waits for the game's frame: a third of
// a second, long enough for a tab closed right after a pour to lose it.)
mergeInto(LibraryManager.library, {
  $TulvanorStorage__deps: ['$FS', '$IDBFS'],
  $TulvanorStorage__postset: 'addOnPreRun(function() { TulvanorStorage.load(); });',
  $TulvanorStorage: {
    dir: '/data',
    lasting: true,   // false when the browser keeps nothing (no IndexedDB)
    running: false,
    again: false,
    error: '',       // the last failure, in words
    kept: {},        // path -> modification time (ms) of each entry as IndexedDB holds it
    since: 0,        // when the folder was last looked at: a change in that same millisecond may be
                     // newer than the copy, so it is copied again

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
        } else {
          // Loaded: the folder is what IndexedDB holds, times included.
          TulvanorStorage.since = Date.now();
          TulvanorStorage.kept = TulvanorStorage.times();
        }
        removeRunDependency('tulvanor-storage');
      });
    },

    // The folder's entries now: path -> modification time in ms.
    times: function() {
      var out = {};
      IDBFS.getLocalSet(FS.lookupPath(TulvanorStorage.dir).node.mount, function(err, local) {
        if (err) throw err;
        for (var path in local.entries) out[path] = local.entries[path]['timestamp'].getTime();
      });
      return out;
    },

    // Copies the entries that changed or went since the last kept copy; callback(err) once.
    store: function(callback) {
      var now;
      var since = TulvanorStorage.since;
      var lookedAt = Date.now();
      try {
        now = TulvanorStorage.times();
      } catch (e) {
        return callback(e);
      }
      var kept = TulvanorStorage.kept;
      var changed = Object.keys(now).filter(function(path) { return kept[path] !== now[path] || now[path] >= since; });
      var gone = Object.keys(kept).filter(function(path) { return !(path in now); });
      if (!changed.length && !gone.length) return callback(null);
      IDBFS.getDB(TulvanorStorage.dir, function(err, db) {
        if (err) return callback(err);
        var answered = false;
        var answer = function(err) {
          if (answered) return;
          answered = true;
          callback(err);
        };
        var tx;
        try {
          tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          var files = tx.objectStore(IDBFS.DB_STORE_NAME);
          // Folders before the files in them; files before the folders they leave.
          changed.sort().forEach(function(path) {
            IDBFS.loadLocalEntry(path, function(err, entry) {
              if (err) throw err;
              files.put(entry, path);
            });
          });
          gone.sort().reverse().forEach(function(path) { files.delete(path); });
        } catch (e) {
          if (tx) {
            try { tx.abort(); } catch (ignored) { /* already over */ }
          }
          return answer(e);
        }
        tx.oncomplete = function() {
          TulvanorStorage.kept = now;
          TulvanorStorage.since = lookedAt;
          answer(null);
        };
        tx.onabort = function() { answer(tx.error || 'the copy was cut off'); };
        tx.onerror = function(e) {
          e.preventDefault();
          answer(tx.error || e);
        };
      });
    },

    flush: function() {
      if (!TulvanorStorage.lasting) return;
      if (TulvanorStorage.running) {
        TulvanorStorage.again = true;
        return;
      }
      TulvanorStorage.running = true;
      TulvanorStorage.store(function(err) {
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
