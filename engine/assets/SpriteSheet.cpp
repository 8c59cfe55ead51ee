/*
 * Packs sprite sheets into their stored form and decodes them into sprites that share one texture.
 * ParseMeta checks the JSON part and returns the image as a view into the caller's payload;
 * SpriteSheetDecoder holds the payload for that view while it decodes the page, in bands of rows
 * for PNG and whole for other formats. Begin must succeed before Step, and Finish needs Done;
 * SpriteSheet::Decode makes the same three calls in one go. Finish also gives the texture a way to
 * decode its page again.
 */
#include "engine/assets/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

#include "engine/assets/ByteReader.h"
#include "engine/assets/ImageCodec.h"

namespace eng {

using Json = nlohmann::ordered_json;

namespace {

// A missing key counts as success and leaves out untouched, so the caller's initial values serve
// as defaults. A value that is present must be an array of exactly n numbers; on false, out may be
// partly written.
bool ReadFloats(const Json& j, const char* key, size_t n, float* out) {
  auto it = j.find(key);
  if (it == j.end()) return true;  // optional: keep the default
  if (!it->is_array() || it->size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!(*it)[i].is_number()) return false;
    double v = (*it)[i].get<double>();
    if (!(v >= -1e6 && v <= 1e6)) return false;  // also rejects NaN
    out[i] = static_cast<float>(v);
  }
  return true;
}

bool ReadFrame(const Json& j, SpriteFrame& f) {
  if (!j.is_object()) return false;
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) return false;
  f.name = name->get<std::string>();
  float rect[4] = {-1, -1, -1, -1}, pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0}, ppu[1] = {1};
  // ReadFloats accepts a missing key, so the required rect needs its own lookup; a missing pivot
  // means the centre and a missing border means none.
  if (j.find("rect") == j.end() || !ReadFloats(j, "rect", 4, rect) || !ReadFloats(j, "pivot", 2, pivot) ||
      !ReadFloats(j, "border", 4, border))
    return false;
  if (auto p = j.find("ppu"); p != j.end()) {
    if (!p->is_number()) return false;
    ppu[0] = p->get<float>();
  }
  if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || !(ppu[0] > 0 && ppu[0] < 1e6)) return false;
  for (float b : border)
    if (b < 0) return false;
  f.rect = {rect[0], rect[1], rect[2], rect[3]};
  f.pivot = {pivot[0], pivot[1]};
  f.border = {border[0], border[1], border[2], border[3]};
  f.pixelsPerUnit = ppu[0];
  return true;
}

}  // namespace

std::vector<uint8_t> SpriteSheet::Encode(const std::vector<SpriteFrame>& frames, std::span<const uint8_t> png) {
  Json meta;
  meta["sprites"] = Json::array();
  for (const auto& f : frames) {
    meta["sprites"].push_back({{"name", f.name},
                               {"rect", {f.rect.x, f.rect.y, f.rect.w, f.rect.h}},
                               {"pivot", {f.pivot.x, f.pivot.y}},
                               {"border", {f.border.left, f.border.right, f.border.top, f.border.bottom}},
                               {"ppu", f.pixelsPerUnit}});
  }
  const std::string text = meta.dump();
  ByteWriter out;
  out.U32(static_cast<uint32_t>(text.size()));
  out.Raw({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  out.Raw(png);
  return out.Take();
}

std::optional<SpriteSheetMeta> SpriteSheet::ParseMeta(std::span<const uint8_t> payload, std::string& error) {
  ByteReader in(payload);
  uint32_t metaLength = 0;
  // Compared with what is left after the prefix: a 10-byte payload has 6 bytes left, so a length
  // of 7 is refused.
  if (!in.U32(metaLength) || metaLength > in.Remaining()) {
    error = "sprite sheet meta is truncated";
    return std::nullopt;
  }
  auto text = in.Bytes(metaLength);
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
  // and so ends in the error below.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  auto sprites = j.is_object() ? j.find("sprites") : j.end();
  if (!j.is_object() || sprites == j.end() || !sprites->is_array() || sprites->empty()) {
    error = "sprite sheet meta has no sprite list";
    return std::nullopt;
  }
  SpriteSheetMeta meta;
  std::unordered_set<std::string> names;
  for (const auto& js : *sprites) {
    SpriteFrame f;
    if (!ReadFrame(js, f)) {
      error = "sprite sheet meta has a bad sprite entry";
      return std::nullopt;
    }
    if (!names.insert(f.name).second) {
      error = "sprite sheet names '" + f.name + "' twice";
      return std::nullopt;
    }
    meta.frames.push_back(std::move(f));
  }
  meta.image = payload.subspan(in.Position());
  return meta;
}

std::optional<std::vector<std::shared_ptr<Sprite>>> SpriteSheet::Decode(std::string_view location,
                                                                        std::span<const uint8_t> payload,
                                                                        std::string& error) {
  SpriteSheetDecoder decoder;
  if (!decoder.Begin(location, std::vector<uint8_t>(payload.begin(), payload.end()), error) ||
      !decoder.Step(INT64_MAX, error))
    return std::nullopt;
  return decoder.Finish(error);
}

bool SpriteSheetDecoder::Begin(std::string_view location, std::vector<uint8_t> payload, std::string& error) {
  location_ = std::string(location);
  // meta_.image will point into this buffer, so it has to be held until Finish has copied the
  // image out.
  payload_ = std::make_shared<const std::vector<uint8_t>>(std::move(payload));
  texture_.reset();
  // Stays false until the meta and the page's start have both succeeded, so after a failed Begin,
  // Step and Finish refuse to run.
  begun_ = false;
  auto meta = SpriteSheet::ParseMeta(*payload_, error);
  if (!meta) return false;
  meta_ = std::move(*meta);
  if (PngDecoder::IsPng(meta_.image)) {
    if (!reader_.Begin(meta_.image, error)) return false;
  } else {
    // Another format: its codec decodes it whole.
    texture_ = ImageCodec::DecodeRgba(meta_.image, location_, error);
    if (!texture_) return false;
  }
  begun_ = true;
  return true;
}

bool SpriteSheetDecoder::Step(int64_t pixels, std::string& error) {
  if (!begun_) {
    error = "sprite sheet decoding was not begun";
    return false;
  }
  if (Done()) return true;
  const int64_t width = std::max(1, reader_.Width());
  // Whole rows, and at least one so that a small budget still asks for progress: 524288 pixels on
  // a page 1481 wide give 354 rows, while a page wider than the budget gives 0, raised to 1.
  const int64_t rows = std::clamp<int64_t>(pixels / width, 1, INT32_MAX);
  return reader_.Step(static_cast<int>(rows), error);
}

std::optional<std::vector<std::shared_ptr<Sprite>>> SpriteSheetDecoder::Finish(std::string& error) {
  if (!Done()) {
    error = "sprite sheet page is not decoded yet";
    return std::nullopt;
  }
  std::shared_ptr<Texture> texture = texture_;
  if (!texture) texture = std::make_shared<Texture>(reader_.Width(), reader_.Height(), std::move(reader_.Pixels()), location_);
  // The page can be decoded again from its stored bytes (a small part of its decoded size), so
  // the decoded pixels need not outlive their upload.
  auto encoded = std::make_shared<const std::vector<uint8_t>>(meta_.image.begin(), meta_.image.end());
  // The closure owns the encoded copy and the name, since it can run after the decoder and its
  // payload are gone. A failed decode yields an empty vector.
  texture->SetPixelSource([encoded, name = location_] {
    std::string error;
    auto again = ImageCodec::DecodeRgba(*encoded, name, error);
    return again ? std::move(again->MutablePixels()) : std::vector<uint8_t>();
  });
  std::vector<std::shared_ptr<Sprite>> sprites;
  if (!meta_.frames.empty()) {
    // The first frame's value stands if all agree. Once set to 0 it stays 0, because ReadFrame
    // admits only positive values: with 1, 2, 1 the second frame sets 0 and the third differs from
    // 0 again.
    texture->pixelsPerUnit = meta_.frames.front().pixelsPerUnit;
    for (const auto& f : meta_.frames)
      if (f.pixelsPerUnit != texture->pixelsPerUnit) texture->pixelsPerUnit = 0;  // mixed: unknown
  }
  for (const auto& f : meta_.frames) {
    // Ending exactly on the edge is allowed: on a page 100 wide, x 90 with width 10 passes and
    // width 11 fails.
    if (f.rect.x + f.rect.w > texture->Width() || f.rect.y + f.rect.h > texture->Height()) {
      error = "sprite '" + f.name + "' lies outside its page";
      return std::nullopt;
    }
    auto s = std::make_shared<Sprite>();
    s->name = f.name;
    s->texture = texture;
    s->rect = f.rect;
    s->pivot = f.pivot;
    s->border = f.border;
    s->pixelsPerUnit = f.pixelsPerUnit;
    sprites.push_back(std::move(s));
  }
  // Taken in by the renderer before its first draw (the decoded pixels go then).
  Texture::Decoded(texture);
  // Done with the payload: the page keeps only its encoded bytes.
  meta_ = {};
  payload_.reset();
  return sprites;
}

}  // namespace eng
