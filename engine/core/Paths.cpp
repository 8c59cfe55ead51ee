/*
 * Resolves the data folder and opens owner-only files. The chosen folder lives in one unlocked
 * static string: SetDataDir replaces it, and DataDir fills it from the environment if empty, then
 * creates and tightens the folder on each call.
 */
#include "engine/core/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

std::string Paths::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && xdg[0] == '/') return Join(xdg, "tulvanor");
  const char* home = std::getenv("HOME");
  std::string base = home && *home ? home : ".";
  return Join(Join(base, ".local/share"), "tulvanor");
}

std::string Paths::DataDir() {
  if (s_dataDir.empty()) s_dataDir = DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(s_dataDir, ec);
  if (ec) {
    Log::Error(fmt::format("Cannot create the data folder {}: {}. Pass --data-dir to use another folder.",
                           s_dataDir, ec.message()));
    // s_dataDir keeps its value, so a later call tries the same folder again.
    return {};
  }
  // The folder holds the player's save, ids and log: only the user may look inside.
  struct stat st {};
  // Mode 0755 & 077 leaves 055, so the folder becomes 0700; one owned by another user is left
  // alone.
  if (::stat(s_dataDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0 &&
      st.st_uid == ::geteuid() && ::chmod(s_dataDir.c_str(), 0700) != 0)
    Log::Warning(fmt::format("Cannot make the data folder {} private", s_dataDir));
  return s_dataDir;
}

void Paths::SetDataDir(const std::string& dir) { s_dataDir = dir; }

std::string Paths::WantedDataDir() { return s_dataDir.empty() ? DefaultDataDir() : s_dataDir; }

FILE* Paths::OpenPrivateFile(const std::string& path, bool append) {
  // The 0600 here applies only to a newly created file, hence the fchmod for an existing one.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0600);
  FILE* file = ::fdopen(fd, append ? "a" : "w");
  // A failed fdopen leaves the descriptor open; after success, fclose on the stream closes it.
  if (!file) ::close(fd);
  return file;
}

std::string Paths::ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string Paths::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  // An absolute b is still appended, not substituted for a.
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

}  // namespace eng
