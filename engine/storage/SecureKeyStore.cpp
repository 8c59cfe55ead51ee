#include "engine/storage/SecureKeyStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/crypto/HexText.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/storage/StorageFlush.h"

namespace eng {

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Reads the key file. Fails on anything but a regular file of the user holding the key as hex.
std::string ReadKey(const std::string& path) {
  Fd file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (file.fd < 0) return {};
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    Log::Errorf("The key file {} is not a file of this user; remove it to make a new key", path);
    return {};
  }
  if ((st.st_mode & 077) != 0) {
    // Others could read it: take the rights away again before use.
    Log::Warningf("The key file {} was readable by others; making it private", path);
    if (::fchmod(file.fd, 0600) != 0) {
      Log::Errorf("Cannot make the key file {} private: {}", path, std::strerror(errno));
      return {};
    }
  }
  char buffer[2 * SecureKeyStore::kKeySize + 2];
  ssize_t n = ::read(file.fd, buffer, sizeof buffer);
  std::string hex(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  std::optional<std::string> key = HexText::Decode(hex);
  if (!key || key->size() != SecureKeyStore::kKeySize) {
    Log::Errorf("The key file {} does not hold a key; remove it to make a new one", path);
    return {};
  }
  return *key;
}

// Writes a new key to a private temporary file and links it into place. False when another key
// was there first (the caller then reads that one) or on an error (logged).
bool CreateKey(const std::string& dir, const std::string& path) {
  std::string temp = Paths::Join(dir, std::string(".") + SecureKeyStore::kFileName + "." +
                                          SecureRandom::Hex(8));
  {
    Fd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (file.fd < 0) {
      Log::Errorf("Cannot create a key file in {}: {}", dir, std::strerror(errno));
      return false;
    }
    if (!WriteAll(file.fd, SecureRandom::Hex(SecureKeyStore::kKeySize))) {
      Log::Errorf("Cannot write the key file in {}: {}", dir, std::strerror(errno));
      ::unlink(temp.c_str());
      return false;
    }
  }
  // Never replaces an existing file: the first key made stays the key.
  const int placeError = SecureKeyStore::PlaceKeyFile(temp, path);
  if (placeError != 0 && placeError != EEXIST) {
    Log::Errorf("Cannot store the key file {}: {}", path, std::strerror(placeError));
    return false;
  }
  if (placeError == 0) {
    Fd folder{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0) ::fsync(folder.fd);
    StorageFlush::Request();
  }
  return true;
}

struct KeptKey {
  std::string dir;
  std::string key;
};

KeptKey& Kept() {
  static KeptKey kept;
  return kept;
}

}  // namespace

std::string SecureKeyStore::GetOrCreateKey(const std::string& dir) {
  if (dir.empty()) return {};
  const std::string path = Paths::Join(dir, kFileName);
  if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT && !CreateKey(dir, path)) return {};
  return ReadKey(path);
}

std::string SecureKeyStore::AppKey() {
  std::string dir = Paths::DataDir();
  KeptKey& kept = Kept();
  if (kept.key.empty() || kept.dir != dir) {
    kept.dir = dir;
    kept.key = GetOrCreateKey(dir);
  }
  return kept.key;
}

void SecureKeyStore::ClearCache() { Kept() = {}; }

}  // namespace eng
