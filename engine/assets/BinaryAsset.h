#pragma once
// An asset's stored bytes as they are, whatever its type: fonts ("Font"), sounds ("AudioClip")
// and anything the reader decodes itself.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetTraits.h"

namespace eng {

class BinaryAsset {
 public:
  BinaryAsset(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
  const std::string& name() const { return name_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::vector<uint8_t> bytes_;
};

template <>
struct AssetTraits<BinaryAsset> {
  static constexpr std::string_view kType = "";  // any stored type
  static std::shared_ptr<BinaryAsset> Decode(std::string_view location, std::span<const uint8_t> bytes,
                                             std::string&) {
    return std::make_shared<BinaryAsset>(std::string(location), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
};

}  // namespace eng
