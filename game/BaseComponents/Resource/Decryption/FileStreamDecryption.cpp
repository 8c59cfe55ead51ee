/*
 * Opens scrambled bundles through an unscrambling stream. Both load methods open the stream first
 * and return early with only the error set if that fails; otherwise they load through it and hand
 * it back in the result.
 */
#include "BaseComponents/Resource/Decryption/FileStreamDecryption.h"

#include "BaseComponents/Resource/Decryption/BundleStream.h"

namespace {
// Gives null and fills error when the file cannot be opened, so callers need only test the
// pointer.
std::shared_ptr<BundleStream> OpenStream(const eng::DecryptFileInfo& info, std::string& error) {
  auto stream = std::make_shared<BundleStream>(info.fileLoadPath, eng::FileMode::Open, eng::FileAccess::Read,
                                               eng::FileShare::Read);
  if (stream->IsOpen()) return stream;
  error = "cannot open bundle file " + info.fileLoadPath;
  return nullptr;
}
}  // namespace

eng::DecryptResult FileStreamDecryption::LoadAssetBundle(const eng::DecryptFileInfo& info) {
  eng::DecryptResult r;
  auto stream = OpenStream(info, r.error);
  if (!stream) return r;
  // The load must come before the move below, which empties the local pointer.
  r.result = eng::AssetBundle::LoadFromStream(*stream, info.fileLoadCRC, GetManagedReadBufferSize(), r.error);
  r.managedStream = std::move(stream);
  return r;
}

eng::DecryptResult FileStreamDecryption::LoadAssetBundleAsync(const eng::DecryptFileInfo& info) {
  eng::DecryptResult r;
  auto stream = OpenStream(info, r.error);
  // A failed open is reported in r.error and no operation is started.
  if (!stream) return r;
  const uint32_t crc = info.fileLoadCRC;
  // The lambda holds its own share of the stream, so the stream outlives this function even if the
  // result is dropped before the operation runs.
  r.createRequest = eng::StartOperation<eng::AssetBundleCreateRequest>([stream, crc](std::string& error) {
    return eng::AssetBundle::LoadFromStream(*stream, crc, GetManagedReadBufferSize(), error);
  });
  r.managedStream = std::move(stream);
  return r;
}

std::optional<std::vector<uint8_t>> FileStreamDecryption::ReadFileData(const eng::DecryptFileInfo&,
                                                                       std::string& error) {
  error = "not implemented";
  return std::nullopt;
}

std::optional<std::string> FileStreamDecryption::ReadFileText(const eng::DecryptFileInfo&, std::string& error) {
  error = "not implemented";
  return std::nullopt;
}
