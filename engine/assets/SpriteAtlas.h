#pragma once
// A sprite atlas: one packed page and the sprites cut from it, found by sprite name. Also the
// loader of single sprites (a sheet with one sprite covering its page).
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetTraits.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites);

  const std::string& name() const { return name_; }
  // The sprite of that name, or null. The same object is returned on every call.
  std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  std::vector<std::string> SpriteNames() const;

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

template <>
struct AssetTraits<SpriteAtlas> {
  static constexpr std::string_view kType = "SpriteAtlas";
  static constexpr bool kSlowDecode = true;  // a PNG page
  static std::shared_ptr<SpriteAtlas> Decode(std::string_view location, std::span<const uint8_t> bytes,
                                             std::string& error);
  // The page a band of rows a step (SpriteSheet::kPixelsPerStep).
  class Decoder {
   public:
    bool Begin(std::string_view location, std::vector<uint8_t> bytes, std::string& error) {
      location_ = std::string(location);
      return sheet_.Begin(location, std::move(bytes), error);
    }
    bool Step(std::string& error) { return sheet_.Step(SpriteSheet::kPixelsPerStep, error); }
    bool Done() const { return sheet_.Done(); }
    std::shared_ptr<SpriteAtlas> Finish(std::string& error);

   private:
    std::string location_;
    SpriteSheetDecoder sheet_;
  };
};

template <>
struct AssetTraits<Sprite> {
  static constexpr std::string_view kType = "Sprite";
  static constexpr bool kSlowDecode = true;  // a PNG page
  static std::shared_ptr<Sprite> Decode(std::string_view location, std::span<const uint8_t> bytes,
                                        std::string& error);
  class Decoder {
   public:
    bool Begin(std::string_view location, std::vector<uint8_t> bytes, std::string& error) {
      return sheet_.Begin(location, std::move(bytes), error);
    }
    bool Step(std::string& error) { return sheet_.Step(SpriteSheet::kPixelsPerStep, error); }
    bool Done() const { return sheet_.Done(); }
    std::shared_ptr<Sprite> Finish(std::string& error);

   private:
    SpriteSheetDecoder sheet_;
  };
};

}  // namespace eng
