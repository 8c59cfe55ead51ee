#pragma once
// The stored form of sprite atlases ("SpriteAtlas") and single sprites ("Sprite"): a page image
// with the rectangles of the sprites cut from it.
//
//   u32 meta length M (little-endian), M bytes of JSON meta, then the PNG page to the end.
//   meta: {"sprites": [{"name": "Ball_0_3", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                       "border": [left, right, top, bottom], "ppu": 1}]}
//
// Rectangles are in pixels from the page's top-left corner; a single sprite covers its page.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/PngDecoder.h"
#include "engine/render/Texture.h"

namespace eng {

struct SpriteFrame {
  SpriteFrame() = default;
  SpriteFrame(std::string name_, Rect rect_, Vec2 pivot_ = {0.5f, 0.5f}, SpriteBorder border_ = {}, float ppu = 1)
      : name(std::move(name_)), rect(rect_), pivot(pivot_), border(border_), pixelsPerUnit(ppu) {}

  std::string name;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  float pixelsPerUnit = 1;
};

struct SpriteSheetMeta {
  std::vector<SpriteFrame> frames;
  std::span<const uint8_t> image;  // the encoded page, inside the parsed payload
};

class SpriteSheet {
 public:
  // The most page pixels one step of a SpriteSheetDecoder decodes (2 MiB of RGBA: a few
  // milliseconds on a phone); a page of 1481 x 1844 takes six steps.
  static constexpr int64_t kPixelsPerStep = int64_t{1} << 19;

  static std::vector<uint8_t> Encode(const std::vector<SpriteFrame>& frames, std::span<const uint8_t> png);
  // Reads the meta (not the image); frames must have unique, non-empty names and sane numbers.
  static std::optional<SpriteSheetMeta> ParseMeta(std::span<const uint8_t> payload, std::string& error);
  // Meta and image together: sprites sharing one decoded page; every rect must lie on the page.
  static std::optional<std::vector<std::shared_ptr<Sprite>>> Decode(std::string_view location,
                                                                    std::span<const uint8_t> payload,
                                                                    std::string& error);
};

// A sheet decoded in steps, a band of the page's rows at a time, so that a large page is spread over
// frames: Begin, then Step until Done, then Finish. Decodes exactly what SpriteSheet::Decode does.
class SpriteSheetDecoder {
 public:
  // Takes the payload; false (error set) when the meta or the page's header is bad.
  bool Begin(std::string_view location, std::vector<uint8_t> payload, std::string& error);
  // Decodes up to `pixels` more of the page (at least one row); false (error set) on damage.
  bool Step(int64_t pixels, std::string& error);
  bool Done() const { return begun_ && (reader_.Done() || texture_ != nullptr); }
  // The sprites once Done(); nothing (error set) when a rect lies outside the page.
  std::optional<std::vector<std::shared_ptr<Sprite>>> Finish(std::string& error);

 private:
  std::string location_;
  std::shared_ptr<const std::vector<uint8_t>> payload_;
  SpriteSheetMeta meta_;
  PngRowReader reader_;
  std::shared_ptr<Texture> texture_;  // an image that is not PNG, decoded whole by its codec
  bool begun_ = false;
};

}  // namespace eng
