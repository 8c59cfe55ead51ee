#pragma once
// The bundle file format of our asset packages (written by tools/assetbake, read here).
//
// All integers are little-endian. A bundle file is:
//
//   offset  size  field
//   0       4     magic "TVBN"
//   4       4     format version, currently 2 (version 1 is still read: its entries are all stored)
//   8       4     entry count N
//   12      ...   N entries, each:
//                   u16 location length L, L bytes of location (UTF-8),
//                   u16 type length T, T bytes of type name ("TextAsset", "SpriteAtlas", ...),
//                   u32 payload offset (from the start of the payload area), u32 stored size,
//                   and from version 2 on:
//                   u8 compression (0 stored as is, 1 a zlib stream), u32 plain size (the entry's
//                   size once inflated; equal to the stored size for a stored entry)
//   ...     ...   the payload area: every entry's stored bytes, in any order, to the end of the file
//
// Every location is unique within a bundle, and every payload lies inside the payload area. The
// reader checks all of that and never reads outside the buffer; a bundle scrambled on disk is
// unscrambled before it reaches this parser (see AssetBundle and the decryption services), and the
// bundle's CRC covers the entries as stored, so damage is found before anything is inflated.
//
// A compressed entry is inflated only when it is read, and only to its recorded plain size: a
// stream that gives any other size is refused. The plain size itself is bounded when the index is
// parsed, by kMaxPlainSize and by what deflate can expand the stored bytes to at all
// (kMaxDeflateRatio), so a forged index cannot make a read allocate without limit.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class BundleCompression : uint8_t { Stored = 0, Zlib = 1 };

struct BundleEntry {
  std::string location;
  std::string type;
  uint32_t offset = 0;  // into the payload area
  uint32_t size = 0;    // stored bytes
  BundleCompression compression = BundleCompression::Stored;
  uint32_t plainSize = 0;  // bytes once inflated
};

class BundleFile {
 public:
  static constexpr char kMagic[4] = {'T', 'V', 'B', 'N'};
  static constexpr uint32_t kFormatVersion = 2;
  // The largest plain size an entry may record (the largest asset, a CJK font, is about 5 MB).
  static constexpr uint32_t kMaxPlainSize = 256u << 20;
  // Deflate cannot expand data more than 1032-fold; an entry claiming more is malformed.
  static constexpr uint64_t kMaxDeflateRatio = 1032;

  // Parses a whole bundle held in memory. On failure returns nothing and sets error.
  static std::optional<BundleFile> Parse(std::vector<uint8_t> bytes, std::string& error);

  const std::vector<BundleEntry>& Entries() const { return entries_; }
  const BundleEntry* Find(std::string_view location) const;
  // The bytes of an entry of this bundle as stored (compressed, if it is).
  std::span<const uint8_t> StoredBytes(const BundleEntry& entry) const;
  // The plain content of an entry of this bundle, inflated if it is compressed; nothing (error
  // set) when the compressed bytes are damaged or do not inflate to the recorded size.
  std::optional<std::vector<uint8_t>> Read(const BundleEntry& entry, std::string& error) const;

 private:
  static bool CheckEntry(const BundleEntry& e, uint64_t payloadSize, std::string& error);

  std::vector<uint8_t> bytes_;
  size_t payloadStart_ = 0;
  std::vector<BundleEntry> entries_;
};

// Builds a bundle file in memory (the baker's half of the format above).
class BundleWriter {
 public:
  // False when the location is already in the bundle or a field does not fit the format. With
  // BundleCompression::Zlib the payload is compressed, and kept stored when that gains nothing.
  bool Add(std::string location, std::string type, std::vector<uint8_t> payload,
           BundleCompression compression = BundleCompression::Stored);
  std::vector<uint8_t> Finish() const;
  size_t Count() const { return items_.size(); }

 private:
  struct Item {
    std::string location, type;
    std::vector<uint8_t> stored;
    BundleCompression compression;
    uint32_t plainSize;
  };
  std::vector<Item> items_;
};

}  // namespace eng
