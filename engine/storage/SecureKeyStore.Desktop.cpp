#include <unistd.h>

#include <cerrno>

#include "engine/storage/SecureKeyStore.h"

namespace eng {

int SecureKeyStore::PlaceKeyFile(const std::string& temp, const std::string& path) {
  // link() fails with EEXIST where a file is: two processes racing agree on the first key.
  const int rc = ::link(temp.c_str(), path.c_str());
  const int error = rc == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  return error;
}

}  // namespace eng
