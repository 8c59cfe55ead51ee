#pragma once
// Where the game keeps its files. The data folder holds the save database, the secure key, the
// SDK state and the log: $XDG_DATA_HOME/tulvanor, or ~/.local/share/tulvanor when XDG_DATA_HOME
// is unset, empty or not absolute. --data-dir overrides it.
#include <cstdio>
#include <string>

namespace eng {

class Paths {
 public:
  // The folder, created (with its parents) when missing. Empty when it cannot be created.
  static std::string DataDir();
  static void SetDataDir(const std::string& dir);
  // The folder DataDir() makes and uses, without making it (to name it when it cannot be made).
  static std::string WantedDataDir();
  // The default folder from the environment, without creating it.
  static std::string DefaultDataDir();
  // The folder holding the running executable (where the baked package sits).
  static std::string ExecutableDir();
  static std::string Join(const std::string& a, const std::string& b);
  // Opens a file only its user may read (mode 0600, made so again if it was looser) for writing:
  // appended to, or truncated. Null when it cannot be opened.
  static FILE* OpenPrivateFile(const std::string& path, bool append);

 private:
  static inline std::string s_dataDir;
};

}  // namespace eng
