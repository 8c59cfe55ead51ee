/*
 * Funnels every way of opening a bundle into one path: a file becomes a stream, the stream is read
 * into memory, and the memory is checked and parsed. The checksum is compared before parsing, so
 * the index is read only from bytes that match the expected CRC. Failures return null with a
 * message, which the asynchronous request turns into a failed operation.
 */
#include "engine/assets/AssetBundle.h"

#include <fmt/format.h>

#include "engine/assets/Crc32.h"

namespace eng {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t crc, uint64_t offset,
                                                       std::string& error) {
  FileStream stream(path, FileMode::Open, FileAccess::Read, FileShare::Read);
  if (!stream.IsOpen()) {
    error = "cannot open bundle file " + path;
    return nullptr;
  }
  const int64_t length = stream.Length();
  // The negative test must come first, since a negative length cast to unsigned would pass the
  // comparison with the offset.
  if (length < 0 || static_cast<uint64_t>(length) < offset || !stream.Seek(static_cast<int64_t>(offset))) {
    error = fmt::format("bundle file {} is shorter than its start offset {}", path, offset);
    return nullptr;
  }
  return LoadFromStream(stream, crc, 64 * 1024, error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(Stream& stream, uint32_t crc, uint32_t readBufferSize,
                                                         std::string& error) {
  // A zero-sized buffer would make the first read return nothing and look like the end of the
  // stream.
  if (readBufferSize == 0) readBufferSize = 1024;
  std::vector<uint8_t> bytes;
  // The length is only a hint for reserving; the loop below decides how much is read.
  if (int64_t length = stream.Length(); length > 0) bytes.reserve(static_cast<size_t>(length));
  std::vector<uint8_t> buffer(readBufferSize);
  for (;;) {
    int n = stream.Read(buffer.data(), 0, static_cast<int>(buffer.size()));
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
  }
  return LoadFromMemory(std::move(bytes), crc, error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, uint32_t crc,
                                                         std::string& error) {
  const uint32_t actual = Crc32::Of(bytes);
  if (actual != crc) {
    error = fmt::format("CRC mismatch: expected {:08x}, got {:08x}", crc, actual);
    return nullptr;
  }
  auto file = BundleFile::Parse(std::move(bytes), error);
  if (!file) return nullptr;
  // The constructor is private, which std::make_shared cannot reach.
  return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(*file)));
}

void AssetBundleCreateRequest::Execute() {
  std::string error;
  bundle_ = loader_ ? loader_(error) : nullptr;
  if (bundle_)
    Succeed();
  else
    Fail(error.empty() ? "bundle could not be opened" : error);
}

}  // namespace eng
