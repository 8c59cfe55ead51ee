/*
 * Opens a bundle straight from its file at a fixed start offset, either at once or inside a
 * started operation, with no stream to keep alive.
 */
#include "BaseComponents/Resource/Decryption/FileOffsetDecryption.h"

eng::DecryptResult FileOffsetDecryption::LoadAssetBundle(const eng::DecryptFileInfo& info) {
  eng::DecryptResult r;
  r.result = eng::AssetBundle::LoadFromFile(info.fileLoadPath, info.fileLoadCRC, GetFileOffset(), r.error);
  return r;
}

eng::DecryptResult FileOffsetDecryption::LoadAssetBundleAsync(const eng::DecryptFileInfo& info) {
  eng::DecryptResult r;
  // Path and checksum are copied into the lambda, because info is only a reference and need not
  // outlive this call. A load failure is then reported through the operation's error, not r.error.
  std::string path = info.fileLoadPath;
  const uint32_t crc = info.fileLoadCRC;
  r.createRequest = eng::StartOperation<eng::AssetBundleCreateRequest>([path, crc](std::string& error) {
    return eng::AssetBundle::LoadFromFile(path, crc, GetFileOffset(), error);
  });
  return r;
}

std::optional<std::vector<uint8_t>> FileOffsetDecryption::ReadFileData(const eng::DecryptFileInfo&,
                                                                       std::string& error) {
  error = "not implemented";
  return std::nullopt;
}

std::optional<std::string> FileOffsetDecryption::ReadFileText(const eng::DecryptFileInfo&, std::string& error) {
  error = "not implemented";
  return std::nullopt;
}
