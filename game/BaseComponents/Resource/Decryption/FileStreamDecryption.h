#pragma once
// The decryption service the package uses for scrambled bundles: each is opened through a new
// BundleStream, which unscrambles while the package manager reads it in 1024-byte reads, and the
// stream is handed back to stay open with the bundle.
#include "engine/assets/DecryptionServices.h"

class FileStreamDecryption final : public eng::IDecryptionServices {
 public:
  eng::DecryptResult LoadAssetBundle(const eng::DecryptFileInfo& info) override;
  eng::DecryptResult LoadAssetBundleAsync(const eng::DecryptFileInfo& info) override;
  // Raw reads are not supported by this scheme: they fail with "not implemented".
  std::optional<std::vector<uint8_t>> ReadFileData(const eng::DecryptFileInfo& info, std::string& error) override;
  std::optional<std::string> ReadFileText(const eng::DecryptFileInfo& info, std::string& error) override;
  static uint32_t GetManagedReadBufferSize() { return 1024; }
};
