// Fuzzes the package's readers: the bundle index and its entries (compressed ones inflated), the
// manifest, the sprite sheet meta and the PNG decoder of atlas pages. The first byte picks the reader; the rest is its input.
// Whatever they accept must be consistent: every payload lies in the buffer, an entry reads back
// at exactly its recorded size or not at all, and an accepted manifest reads back from its own JSON.
// One mode builds a valid compressed bundle from the input and damages it as the input says, so
// the inflating reader sees well-formed streams with every kind of fault, not just noise.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/PngDecoder.h"
#include "engine/assets/SpriteSheet.h"

namespace {

// An entry reads as exactly its recorded size, its stored bytes when stored, or fails with a reason.
std::optional<std::vector<uint8_t>> ReadEntry(const eng::BundleFile& file, const eng::BundleEntry& e) {
  std::string error;
  auto plain = file.Read(e, error);
  if (!plain) {
    if (error.empty() || e.compression == eng::BundleCompression::Stored) std::abort();
    return plain;
  }
  if (plain->size() != e.plainSize) std::abort();
  const auto stored = file.StoredBytes(e);
  if (e.compression == eng::BundleCompression::Stored && !std::equal(stored.begin(), stored.end(), plain->begin()))
    std::abort();
  return plain;
}

void FuzzBundle(const uint8_t* data, size_t size) {
  std::string error;
  auto file = eng::BundleFile::Parse(std::vector<uint8_t>(data, data + size), error);
  if (!file) {
    if (error.empty()) std::abort();
    return;
  }
  volatile uint32_t sum = 0;
  for (const auto& e : file->Entries()) {
    if (file->Find(e.location) != &e) std::abort();
    for (uint8_t b : file->StoredBytes(e)) sum = sum + b;  // ASan checks every byte is inside
    ReadEntry(*file, e);
  }
}

void FuzzBundleWithCrc(const uint8_t* data, size_t size) {
  // As the package opens a bundle: CRC first (made to match here), then the index.
  std::vector<uint8_t> bytes(data, data + size);
  std::string error;
  auto bundle = eng::AssetBundle::LoadFromMemory(bytes, eng::Crc32::Of(bytes), error);
  if (bundle && bundle->File().Entries().size() > size) std::abort();
  if (bundle)
    for (const auto& e : bundle->File().Entries()) ReadEntry(bundle->File(), e);
  if (!eng::AssetBundle::LoadFromMemory(bytes, eng::Crc32::Of(bytes) ^ 1u, error)) return;
  std::abort();  // a wrong CRC must never be accepted
}

void FuzzManifest(const uint8_t* data, size_t size) {
  std::string error;
  auto m = eng::PackageManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!m) {
    if (error.empty()) std::abort();
    return;
  }
  for (size_t b = 0; b < m->bundles.size(); ++b) {
    if (!eng::PackageManifest::IsPlainFileName(m->bundles[b].file)) std::abort();
    for (const auto& a : m->bundles[b].assets)
      if (m->BundleOf(a.location) != static_cast<int>(b) || !m->Find(a.location)) std::abort();
  }
  auto again = eng::PackageManifest::Parse(m->ToJson(), error);
  if (!again || again->ToJson() != m->ToJson()) std::abort();
}

void FuzzSheetMeta(const uint8_t* data, size_t size) {
  std::string error;
  auto meta = eng::SpriteSheet::ParseMeta({data, size}, error);
  if (!meta) return;
  if (meta->frames.empty() || meta->image.data() < data || meta->image.data() + meta->image.size() > data + size)
    std::abort();
}

// Input: [what][where u16][value][payload...]. The payload goes into a bundle twice, compressed
// ("Z") and stored ("S"); then one fault: none, a flipped byte anywhere, or a changed recorded
// size of "Z". Undamaged, both read back as the payload; a changed size is always refused.
void FuzzCompressedEntry(const uint8_t* data, size_t size) {
  if (size < 4) return;
  const uint8_t what = data[0] % 3, value = data[3];
  const size_t where = data[1] | size_t{data[2]} << 8;
  const std::vector<uint8_t> payload(data + 4, data + size);
  eng::BundleWriter w;
  if (!w.Add("Z", "TextAsset", payload, eng::BundleCompression::Zlib) || !w.Add("S", "Binary", payload)) std::abort();
  auto bytes = w.Finish();
  // "Z" of type "TextAsset" is the first entry: header 12, names 2+1 and 2+9, offset, stored size.
  const size_t methodAt = 12 + 3 + 11 + 8, plainSizeAt = methodAt + 1;
  const bool compressed = bytes[methodAt] == uint8_t(eng::BundleCompression::Zlib);
  if (what == 1) bytes[where % bytes.size()] ^= value | 1;
  if (what == 2) bytes[plainSizeAt + where % 4] ^= value | 1;
  std::string error;
  auto file = eng::BundleFile::Parse(bytes, error);
  if (!file) {
    if (what == 0 || error.empty()) std::abort();
    return;
  }
  const auto* z = file->Find("Z");
  const auto* s = file->Find("S");
  auto zRead = z ? ReadEntry(*file, *z) : std::nullopt;
  auto sRead = s ? ReadEntry(*file, *s) : std::nullopt;
  if (what == 0 && (zRead != payload || sRead != payload)) std::abort();
  if (what == 2 && compressed && zRead) std::abort();
}

// Input: the chunks of a PNG (the signature is added). Each chunk's CRC is recomputed first, so
// mutations reach the decoder instead of stopping at the CRC check. What decodes has the size
// it claims and stays within the decoder's limits.
void FuzzPngPage(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> png(kSignature, kSignature + 8);
  png.insert(png.end(), data, data + size);
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
    if (length > png.size() - at - 12) break;
    const uint32_t crc = eng::Crc32::Of({png.data() + at + 4, length + 4});
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
    at += length + 12;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!eng::PngDecoder::DecodeRgba(png, w, h, rgba, error)) {
    if (error.empty() || !rgba.empty()) std::abort();
    return;
  }
  if (w <= 0 || h <= 0 || uint32_t(w) > eng::PngDecoder::kMaxSide || uint32_t(h) > eng::PngDecoder::kMaxSide ||
      rgba.size() != size_t(w) * size_t(h) * 4)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 6;
  ++data;
  --size;
  switch (which) {
    case 0: FuzzBundle(data, size); break;
    case 1: FuzzBundleWithCrc(data, size); break;
    case 2: FuzzManifest(data, size); break;
    case 3: FuzzSheetMeta(data, size); break;
    case 4: FuzzCompressedEntry(data, size); break;
    case 5: FuzzPngPage(data, size); break;
  }
  return 0;
}
