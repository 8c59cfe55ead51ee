#pragma once
// The build-side hook of the scheme the game reads: a bundle whose name carries MARKER is stored
// with every byte XORed with BundleStream::KEY; every other bundle is left as it is.
#include <string_view>

#include "engine/assets/EncryptionServices.h"

class FileStreamEncryption final : public eng::IEncryptionServices {
 public:
  static constexpr std::string_view MARKER = "velmorandquistle";
  static bool IsScrambled(std::string_view bundleName) { return bundleName.find(MARKER) != std::string_view::npos; }

  eng::EncryptResult Encrypt(const eng::EncryptFileInfo& info) override;
};
