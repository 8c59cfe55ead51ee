#pragma once
// A text asset (configuration documents and tables): the file's text, and its location as name.
#include <memory>
#include <span>
#include <string>

#include "engine/assets/AssetTraits.h"

namespace eng {

class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

template <>
struct AssetTraits<TextAsset> {
  static constexpr std::string_view kType = "TextAsset";
  static std::shared_ptr<TextAsset> Decode(std::string_view location, std::span<const uint8_t> bytes, std::string&) {
    return std::make_shared<TextAsset>(std::string(location), std::string(bytes.begin(), bytes.end()));
  }
};

}  // namespace eng
