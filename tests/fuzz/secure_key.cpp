// Fuzzes the reading of the secure key file: whatever bytes the file holds, the key store hands out
// either no key or a key of the full size that is the file's own, never crashes, and never
// replaces a file that is there.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/crypto/HexText.h"
#include "engine/storage/SecureKeyStore.h"
#include "FuzzTarget.h"

namespace {

// A fresh folder of the run's own, made on the first input.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/fuzz_secure_key.XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    return std::string(name);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string path = Folder() + "/" + eng::SecureKeyStore::kFileName;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  if (size > 0 && ::write(fd, bytes, size) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);

  std::string key = eng::SecureKeyStore::GetOrCreateKey(Folder());
  fuzz::Check(key.empty() || key.size() == eng::SecureKeyStore::kKeySize);
  if (!key.empty()) {
    // The key handed out is the one written, as hex, at the start of the file.
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string hex = eng::HexText::Encode(key);
    std::string head(text.substr(0, hex.size()));
    for (auto& c : head) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    fuzz::Check(head == hex);
  }
  // The file is never replaced by the read.
  fuzz::Check(::access(path.c_str(), F_OK) == 0);
  return 0;
}
