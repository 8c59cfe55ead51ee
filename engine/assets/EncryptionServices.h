#pragma once
// The build-side hook: the baker calls it once per bundle it has written, with the bundle's name
// and file; the service answers that the file stays as it is, or gives the scrambled content that
// replaces it.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct EncryptFileInfo {
  std::string bundleName;
  std::string fileLoadPath;
};

struct EncryptResult {
  bool encrypted = false;
  std::vector<uint8_t> encryptedData;
};

class IEncryptionServices {
 public:
  virtual ~IEncryptionServices() = default;
  virtual EncryptResult Encrypt(const EncryptFileInfo& info) = 0;
};

}  // namespace eng
