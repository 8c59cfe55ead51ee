#pragma once
// The per-bundle decryption hook. For every bundle the manifest marks as encrypted, the package
// calls the decryption service with the bundle's name, file path and CRC; the service opens the
// bundle its own way (typically through a stream that unscrambles what it reads) and hands back
// the bundle together with anything that must stay open while the bundle is in use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Stream.h"

namespace eng {

struct DecryptFileInfo {
  std::string bundleName;
  std::string fileLoadPath;
  uint32_t fileLoadCRC = 0;
};

struct DecryptResult {
  std::shared_ptr<AssetBundle> result;                   // the synchronous form
  std::shared_ptr<AssetBundleCreateRequest> createRequest;  // the asynchronous form
  std::shared_ptr<Stream> managedStream;                 // kept open with the bundle
  std::string error;                                     // why result is null, if it is
};

class IDecryptionServices {
 public:
  virtual ~IDecryptionServices() = default;
  virtual DecryptResult LoadAssetBundle(const DecryptFileInfo& info) = 0;
  virtual DecryptResult LoadAssetBundleAsync(const DecryptFileInfo& info) = 0;
  // Raw reads of a scrambled file; a service may refuse them (nullopt, error set).
  virtual std::optional<std::vector<uint8_t>> ReadFileData(const DecryptFileInfo& info, std::string& error) = 0;
  virtual std::optional<std::string> ReadFileText(const DecryptFileInfo& info, std::string& error) = 0;
};

}  // namespace eng
