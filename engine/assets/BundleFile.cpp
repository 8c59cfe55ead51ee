/*
 * Reads and writes bundle files held in memory. Parsing takes the header, then the index, and
 * checks every entry against the payload area before the buffer is moved into the result. Later
 * reads rely on those checks and slice the buffer without repeating them. The writer collects
 * payloads, compressing them as they are added, and lays out index and payloads in one pass at the
 * end.
 */
#include "engine/assets/BundleFile.h"

#include <fmt/format.h>

#include <cstring>
#include <unordered_set>

#include "engine/assets/ByteReader.h"
#include "engine/assets/ZlibCodec.h"

namespace eng {

namespace {
// The smallest index entry of each version (empty strings): bounds the count before allocating.
constexpr size_t kMinEntryV1 = 2 + 2 + 4 + 4;
// Comes to 17 bytes, against 12 for version 1.
constexpr size_t kMinEntryV2 = kMinEntryV1 + 1 + 4;
}  // namespace

std::optional<BundleFile> BundleFile::Parse(std::vector<uint8_t> bytes, std::string& error) {
  ByteReader in(bytes);
  auto magic = in.Bytes(4);
  if (magic.size() != 4 || std::memcmp(magic.data(), kMagic, 4) != 0) {
    error = "not a bundle file (bad magic)";
    return std::nullopt;
  }
  uint32_t version = 0, count = 0;
  if (!in.U32(version) || (version != 1 && version != kFormatVersion)) {
    error = "unsupported bundle format version";
    return std::nullopt;
  }
  const bool compressible = version >= 2;
  // Dividing avoids the overflow that count times entry size could cause. With 100 bytes left in
  // version 2, 100 / 17 allows at most 5 entries, so a count of 6 is refused before reserve runs.
  if (!in.U32(count) || count > in.Remaining() / (compressible ? kMinEntryV2 : kMinEntryV1)) {
    error = "bad bundle entry count";
    return std::nullopt;
  }
  BundleFile file;
  file.entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    BundleEntry e;
    if (!in.String16(e.location) || !in.String16(e.type) || !in.U32(e.offset) || !in.U32(e.size)) {
      error = "bundle index is truncated";
      return std::nullopt;
    }
    // Version 1 has no plain size field; copying the stored size lets its entries pass the same
    // check as stored version 2 entries.
    e.plainSize = e.size;
    if (compressible) {
      auto method = in.Bytes(1);
      if (method.size() != 1 || !in.U32(e.plainSize)) {
        error = "bundle index is truncated";
        return std::nullopt;
      }
      // Any byte is accepted here; CheckEntry refuses values that name no known method.
      e.compression = static_cast<BundleCompression>(method[0]);
    }
    file.entries_.push_back(std::move(e));
  }
  file.payloadStart_ = in.Position();
  const uint64_t payloadSize = bytes.size() - file.payloadStart_;
  // The set holds views of the strings inside entries_, which must not grow or move while the loop
  // runs.
  std::unordered_set<std::string_view> seen;
  for (const auto& e : file.entries_) {
    if (!CheckEntry(e, payloadSize, error)) return std::nullopt;
    if (!seen.insert(e.location).second) {
      error = "bundle holds '" + e.location + "' twice";
      return std::nullopt;
    }
  }
  file.bytes_ = std::move(bytes);
  return file;
}

bool BundleFile::CheckEntry(const BundleEntry& e, uint64_t payloadSize, std::string& error) {
  if (e.location.empty()) {
    error = "bundle entry without a location";
    return false;
  }
  // The sum is made in 64 bits: in 32 bits, offset 0xFFFFFFFF plus size 2 would wrap to 1 and
  // pass.
  if (uint64_t{e.offset} + e.size > payloadSize) {
    error = "bundle entry '" + e.location + "' lies outside the file";
    return false;
  }
  switch (e.compression) {
    case BundleCompression::Stored:
      if (e.plainSize == e.size) return true;
      error = fmt::format("stored bundle entry '{}' records {} plain bytes for {} stored", e.location, e.plainSize,
                          e.size);
      return false;
    case BundleCompression::Zlib:
      // The ratio is a 64-bit constant, so the product cannot wrap. Ten stored bytes may claim at
      // most 10320 plain ones.
      if (e.plainSize <= kMaxPlainSize && e.plainSize <= e.size * kMaxDeflateRatio) return true;
      error = fmt::format("compressed bundle entry '{}' records an impossible size of {} bytes", e.location,
                          e.plainSize);
      return false;
  }
  error = fmt::format("bundle entry '{}' has an unknown compression {}", e.location, int(e.compression));
  return false;
}

// Linear search; the returned pointer refers into entries_ and is valid only as long as those
// entries exist.
const BundleEntry* BundleFile::Find(std::string_view location) const {
  for (const auto& e : entries_)
    if (e.location == location) return &e;
  return nullptr;
}

// Does no bounds check of its own, so the entry must come from this bundle, where Parse has
// verified its range.
std::span<const uint8_t> BundleFile::StoredBytes(const BundleEntry& entry) const {
  return std::span<const uint8_t>(bytes_).subspan(payloadStart_ + entry.offset, entry.size);
}

// Returns a fresh copy even for stored entries, so the result does not depend on the bundle's
// lifetime.
std::optional<std::vector<uint8_t>> BundleFile::Read(const BundleEntry& entry, std::string& error) const {
  const auto stored = StoredBytes(entry);
  if (entry.compression == BundleCompression::Stored) return std::vector<uint8_t>(stored.begin(), stored.end());
  auto plain = ZlibCodec::Inflate(stored, entry.plainSize, error);
  if (!plain) error = "bundle entry '" + entry.location + "': " + error;
  return plain;
}

bool BundleWriter::Add(std::string location, std::string type, std::vector<uint8_t> payload,
                       BundleCompression compression) {
  if (location.empty() || location.size() > 0xFFFF || type.size() > 0xFFFF || payload.size() > 0xFFFFFFFFu)
    return false;
  // The same limit the parser applies, so a payload too large to be read back compressed is
  // refused here.
  if (compression == BundleCompression::Zlib && payload.size() > BundleFile::kMaxPlainSize) return false;
  for (const auto& it : items_)
    if (it.location == location) return false;
  // Taken before the payload may be replaced by its compressed form, which would lose the original
  // size.
  const auto plainSize = static_cast<uint32_t>(payload.size());
  if (compression == BundleCompression::Zlib) {
    auto packed = ZlibCodec::Compress(payload);
    // Compression is kept only when strictly smaller. An empty payload can never shrink, so it
    // ends up stored.
    if (!packed.empty() && packed.size() < payload.size())
      payload = std::move(packed);
    else
      compression = BundleCompression::Stored;
  }
  items_.push_back({std::move(location), std::move(type), std::move(payload), compression, plainSize});
  return true;
}

std::vector<uint8_t> BundleWriter::Finish() const {
  ByteWriter out;
  out.Raw({reinterpret_cast<const uint8_t*>(BundleFile::kMagic), 4});
  out.U32(BundleFile::kFormatVersion);
  out.U32(static_cast<uint32_t>(items_.size()));
  // A running sum of stored sizes: payloads of 100 and 40 bytes get offsets 0 and 100. The payload
  // loop below must follow the same item order, or the offsets would point at the wrong bytes.
  uint32_t offset = 0;
  for (const auto& it : items_) {
    out.String16(it.location);
    out.String16(it.type);
    out.U32(offset);
    out.U32(static_cast<uint32_t>(it.stored.size()));
    const uint8_t method = static_cast<uint8_t>(it.compression);
    out.Raw({&method, 1});
    out.U32(it.plainSize);
    offset += static_cast<uint32_t>(it.stored.size());
  }
  for (const auto& it : items_) out.Raw(it.stored);
  return out.Take();
}

}  // namespace eng
