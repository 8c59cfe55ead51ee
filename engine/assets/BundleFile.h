#pragma once
// The bundle file format of our asset packages (written by tools/assetbake, read here).
//
// All integers are little-endian. A bundle file is:
//
//   offset  size  field
//   0       4     magic "TVBN"
//   4       4     format version, currently 1
//   8       4     entry count N
//   12      ...   N entries, each:
//                   u16 location length L, L bytes of location (UTF-8),
//                   u16 type length T, T bytes of type name ("TextAsset", "SpriteAtlas", ...),
//                   u32 payload offset (from the start of the payload area), u32 payload size
//   ...     ...   the payload area: every entry's bytes, in any order, to the end of the file
//
// Every location is unique within a bundle, and every payload lies inside the payload area. The
// reader checks all of that and never reads outside the buffer; a bundle scrambled on disk is
// unscrambled before it reaches this parser (see AssetBundle and the decryption services).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct BundleEntry {
  std::string location;
  std::string type;
  uint32_t offset = 0;  // into the payload area
  uint32_t size = 0;
};

class BundleFile {
 public:
  static constexpr char kMagic[4] = {'T', 'V', 'B', 'N'};
  static constexpr uint32_t kFormatVersion = 1;

  // Parses a whole bundle held in memory. On failure returns nothing and sets error.
  static std::optional<BundleFile> Parse(std::vector<uint8_t> bytes, std::string& error);

  const std::vector<BundleEntry>& Entries() const { return entries_; }
  const BundleEntry* Find(std::string_view location) const;
  // The payload of an entry of this bundle.
  std::span<const uint8_t> Payload(const BundleEntry& entry) const;

 private:
  std::vector<uint8_t> bytes_;
  size_t payloadStart_ = 0;
  std::vector<BundleEntry> entries_;
};

// Builds a bundle file in memory (the baker's half of the format above).
class BundleWriter {
 public:
  // False when the location is already in the bundle or a field does not fit the format.
  bool Add(std::string location, std::string type, std::vector<uint8_t> payload);
  std::vector<uint8_t> Finish() const;
  size_t Count() const { return items_.size(); }

 private:
  struct Item {
    std::string location, type;
    std::vector<uint8_t> payload;
  };
  std::vector<Item> items_;
};

}  // namespace eng
