#pragma once
// Keeping what the game writes. On the desktop the data folder is on disk, and a committed write is
// kept already. In the browser the data folder lives in the page's memory and is copied to the
// browser's lasting storage (IndexedDB) by a flush: every save starts one at once, because a tab
// may be closed the moment after a pour; a flush asked for while one runs makes exactly one more
// after it, so nothing written meanwhile is left out and no two ever run together.
//
// When what the game writes cannot be kept beyond this run, the failure is logged and handed to the
// failure handler, and the game plays on with what it has in memory. Both platforms raise it: the
// data folder cannot be made, the save database cannot be opened or written (on the desktop a
// read-only or full disk), the browser offers no lasting storage (some private modes) or a flush
// fails because the storage quota is used up.
#include <functional>
#include <string>

namespace eng {

class StorageFlush {
 public:
  using FailureHandler = std::function<void(const std::string& reason)>;

  // Starts a flush of the data folder (nothing to do on the desktop).
  static void Request();
  // Flushes started and not yet ended (the browser; always 0 on the desktop).
  static int InFlight();
  // At the launch, before the game reads its data: reports a storage that keeps nothing (the
  // browser loaded the folder without IndexedDB). Nothing to check on the desktop.
  static void CheckAtLaunch();

  // Who is told when what is written cannot be kept (the game shows its message box). A handler
  // set after a failure hears of it at once.
  static void SetFailureHandler(FailureHandler handler);
  // The platform's storage reports that what is written cannot be kept, and why. A report of the
  // reason last reported is already told (a quota that stays full fails every flush after it);
  // a new reason is logged and handed to the handler.
  static void ReportFailure(const std::string& reason);
  // The last reason reported; empty when none was.
  static const std::string& LastFailure();
  // The platform's lasting storage itself fails (the browser offers none, or a flush to it
  // failed): reported as above, and kept apart from the save database's own failures, which the
  // game meets and handles where it opens and writes the database.
  static void ReportStorageFailure(const std::string& reason);
  // The last such failure; empty when none was (always on the desktop, whose writes are kept
  // once they are made).
  static const std::string& LastStorageFailure();
  // Forgets the failures and the handler (tests).
  static void Reset();
};

}  // namespace eng
