#pragma once
// The read side of the offset scheme (kept, not selected by the game): the stored file is 32 zero
// bytes followed by the bundle, which is opened from the file at that start offset.
#include "engine/assets/DecryptionServices.h"

class FileOffsetDecryption final : public eng::IDecryptionServices {
 public:
  static constexpr uint64_t OFFSET = 32;

  eng::DecryptResult LoadAssetBundle(const eng::DecryptFileInfo& info) override;
  eng::DecryptResult LoadAssetBundleAsync(const eng::DecryptFileInfo& info) override;
  // Raw reads are not supported by this scheme: they fail with "not implemented".
  std::optional<std::vector<uint8_t>> ReadFileData(const eng::DecryptFileInfo& info, std::string& error) override;
  std::optional<std::string> ReadFileText(const eng::DecryptFileInfo& info, std::string& error) override;
  static uint64_t GetFileOffset() { return OFFSET; }
};
