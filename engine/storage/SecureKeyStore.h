#pragma once
// The app's secret key for data it protects itself (the stored access token). It is a random
// 32-byte key made on first use and kept in a file beside the save database that only the user
// can read (mode 0600). The file is created whole and at most once: the key is written to a
// private temporary file and then put into place without replacing one that is there (see
// PlaceKeyFile), so no reader ever sees a half-written key and two processes starting together
// agree on one key.
#include <string>

namespace eng {

class SecureKeyStore {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr const char* kFileName = "secure.key";

  // The key kept in dir, made when missing. Empty (logged) when it can neither be read nor made,
  // or when the file does not hold a key.
  static std::string GetOrCreateKey(const std::string& dir);
  // The key of the data folder (eng::Paths::DataDir()); read once per folder and kept.
  static std::string AppKey();
  // Forgets the kept key (tests, and after the data folder changes).
  static void ClearCache();

  // Puts the finished temporary key file temp at path unless a key is there already, and removes
  // temp: 0 when placed, EEXIST when a key was there first, another errno on failure. The desktop
  // links it (atomic, never replaces); the browser's file system has no hard links, and one page
  // is one thread, so there it renames after a look.
  static int PlaceKeyFile(const std::string& temp, const std::string& path);
};

}  // namespace eng
