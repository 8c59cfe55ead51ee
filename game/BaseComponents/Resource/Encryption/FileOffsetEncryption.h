#pragma once
// The build-side hook of the offset scheme (kept, not selected): a bundle whose name carries the
// marker is stored as 32 zero bytes followed by the unchanged bundle.
#include "engine/assets/EncryptionServices.h"

class FileOffsetEncryption final : public eng::IEncryptionServices {
 public:
  eng::EncryptResult Encrypt(const eng::EncryptFileInfo& info) override;
};
