#include "engine/assets/BundleFile.h"

#include <cstring>
#include <unordered_set>

#include "engine/assets/ByteReader.h"

namespace eng {

std::optional<BundleFile> BundleFile::Parse(std::vector<uint8_t> bytes, std::string& error) {
  ByteReader in(bytes);
  auto magic = in.Bytes(4);
  if (magic.size() != 4 || std::memcmp(magic.data(), kMagic, 4) != 0) {
    error = "not a bundle file (bad magic)";
    return std::nullopt;
  }
  uint32_t version = 0, count = 0;
  if (!in.U32(version) || version != kFormatVersion) {
    error = "unsupported bundle format version";
    return std::nullopt;
  }
  // Each entry takes at least 12 bytes, which bounds the count before anything is allocated.
  if (!in.U32(count) || count > in.Remaining() / 12) {
    error = "bad bundle entry count";
    return std::nullopt;
  }
  BundleFile file;
  file.entries_.reserve(count);
  std::unordered_set<std::string_view> seen;
  for (uint32_t i = 0; i < count; ++i) {
    BundleEntry e;
    if (!in.String16(e.location) || !in.String16(e.type) || !in.U32(e.offset) || !in.U32(e.size)) {
      error = "bundle index is truncated";
      return std::nullopt;
    }
    if (e.location.empty()) {
      error = "bundle entry without a location";
      return std::nullopt;
    }
    file.entries_.push_back(std::move(e));
  }
  file.payloadStart_ = in.Position();
  const uint64_t payloadSize = bytes.size() - file.payloadStart_;
  for (const auto& e : file.entries_) {
    if (uint64_t{e.offset} + e.size > payloadSize) {
      error = "bundle entry '" + e.location + "' lies outside the file";
      return std::nullopt;
    }
    if (!seen.insert(e.location).second) {
      error = "bundle holds '" + e.location + "' twice";
      return std::nullopt;
    }
  }
  file.bytes_ = std::move(bytes);
  return file;
}

const BundleEntry* BundleFile::Find(std::string_view location) const {
  for (const auto& e : entries_)
    if (e.location == location) return &e;
  return nullptr;
}

std::span<const uint8_t> BundleFile::Payload(const BundleEntry& entry) const {
  return std::span<const uint8_t>(bytes_).subspan(payloadStart_ + entry.offset, entry.size);
}

bool BundleWriter::Add(std::string location, std::string type, std::vector<uint8_t> payload) {
  if (location.empty() || location.size() > 0xFFFF || type.size() > 0xFFFF || payload.size() > 0xFFFFFFFFu)
    return false;
  for (const auto& it : items_)
    if (it.location == location) return false;
  items_.push_back({std::move(location), std::move(type), std::move(payload)});
  return true;
}

std::vector<uint8_t> BundleWriter::Finish() const {
  ByteWriter out;
  out.Raw({reinterpret_cast<const uint8_t*>(BundleFile::kMagic), 4});
  out.U32(BundleFile::kFormatVersion);
  out.U32(static_cast<uint32_t>(items_.size()));
  uint32_t offset = 0;
  for (const auto& it : items_) {
    out.String16(it.location);
    out.String16(it.type);
    out.U32(offset);
    out.U32(static_cast<uint32_t>(it.payload.size()));
    offset += static_cast<uint32_t>(it.payload.size());
  }
  for (const auto& it : items_) out.Raw(it.payload);
  return out.Take();
}

}  // namespace eng
