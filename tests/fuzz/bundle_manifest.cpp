// Fuzzes the package's readers: the bundle index, the manifest and the sprite sheet meta. The
// first byte picks the reader; the rest is its input. Whatever they accept must be consistent:
// every payload lies in the buffer, and an accepted manifest reads back from its own JSON.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/SpriteSheet.h"

namespace {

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
    for (uint8_t b : file->Payload(e)) sum = sum + b;  // ASan checks every byte is inside
  }
}

void FuzzBundleWithCrc(const uint8_t* data, size_t size) {
  // As the package opens a bundle: CRC first (made to match here), then the index.
  std::vector<uint8_t> bytes(data, data + size);
  std::string error;
  auto bundle = eng::AssetBundle::LoadFromMemory(bytes, eng::Crc32::Of(bytes), error);
  if (bundle && bundle->File().Entries().size() > size) std::abort();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 4;
  ++data;
  --size;
  switch (which) {
    case 0: FuzzBundle(data, size); break;
    case 1: FuzzBundleWithCrc(data, size); break;
    case 2: FuzzManifest(data, size); break;
    case 3: FuzzSheetMeta(data, size); break;
  }
  return 0;
}
