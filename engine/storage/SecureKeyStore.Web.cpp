#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/storage/SecureKeyStore.h"

namespace eng {

int SecureKeyStore::PlaceKeyFile(const std::string& temp, const std::string& path) {
  // IDBFS has no hard links. A page runs on one thread and its file system is its own, so nothing
  // can come between the look and the rename.
  int error = 0;
  if (::access(path.c_str(), F_OK) == 0) {
    error = EEXIST;
  } else if (std::rename(temp.c_str(), path.c_str()) == 0) {
    return 0;
  } else {
    error = errno;
  }
  ::unlink(temp.c_str());
  return error;
}

}  // namespace eng
