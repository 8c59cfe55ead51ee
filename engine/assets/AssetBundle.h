#pragma once
// An opened bundle: its unscrambled bytes checked against the manifest's CRC and parsed
// (BundleFile). Compressed entries stay compressed until one is read (BundleFile::Read).
// Bundles are opened from a file (optionally from an offset into it), from a stream (which is how
// a scrambled bundle is unscrambled on the way in) or from memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Stream.h"

namespace eng {

class AssetBundle {
 public:
  // Each returns the bundle, or null with error set (missing file, short read, CRC mismatch,
  // malformed index). The CRC is that of the unscrambled bundle file, entries as stored.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, uint32_t crc, uint64_t offset,
                                                   std::string& error);
  // Reads the stream to its end in reads of at most readBufferSize bytes.
  static std::shared_ptr<AssetBundle> LoadFromStream(Stream& stream, uint32_t crc, uint32_t readBufferSize,
                                                     std::string& error);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, uint32_t crc, std::string& error);

  const BundleFile& File() const { return file_; }

 private:
  explicit AssetBundle(BundleFile file) : file_(std::move(file)) {}
  BundleFile file_;
};

// The asynchronous form of the loads above: the bundle is opened when the operation is stepped.
class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  using Loader = std::function<std::shared_ptr<AssetBundle>(std::string& error)>;
  explicit AssetBundleCreateRequest(Loader loader) : loader_(std::move(loader)) {}
  const std::shared_ptr<AssetBundle>& Bundle() const { return bundle_; }

 protected:
  void Execute() override;

 private:
  Loader loader_;
  std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace eng
