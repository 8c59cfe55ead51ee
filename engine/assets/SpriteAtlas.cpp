/*
 * Turns decoded sprite sheets into two kinds of asset: an atlas indexed by sprite name, or one
 * sprite. Whole-buffer decoding goes through SpriteSheet::Decode and stepped decoding through the
 * sheet decoder's Finish, and both end in the same helpers. An empty optional means decoding
 * failed with error already set, and the helpers turn it into a null pointer.
 */
#include "engine/assets/SpriteAtlas.h"

#include <optional>
#include <string>

#include "engine/assets/SpriteSheet.h"

namespace eng {

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites) : name_(std::move(name)) {
  // emplace keeps the first sprite of a name and drops a later one; sheets that passed ParseMeta
  // hold no duplicates.
  for (auto& s : sprites) sprites_.emplace(s->name, std::move(s));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted, not in sheet order.
  for (const auto& [n, s] : sprites_) names.push_back(n);
  return names;
}

namespace {

std::shared_ptr<SpriteAtlas> AtlasOf(std::string_view location,
                                     std::optional<std::vector<std::shared_ptr<Sprite>>> sprites) {
  if (!sprites) return nullptr;
  return std::make_shared<SpriteAtlas>(std::string(location), std::move(*sprites));
}

std::shared_ptr<Sprite> SingleOf(std::optional<std::vector<std::shared_ptr<Sprite>>> sprites, std::string& error) {
  if (!sprites) return nullptr;
  // ParseMeta refuses an empty sprite list, so this catches sheets of two or more.
  if (sprites->size() != 1) {
    error = "a single sprite asset holds " + std::to_string(sprites->size()) + " sprites";
    return nullptr;
  }
  return sprites->front();
}

}  // namespace

std::shared_ptr<SpriteAtlas> AssetTraits<SpriteAtlas>::Decode(std::string_view location,
                                                              std::span<const uint8_t> bytes, std::string& error) {
  return AtlasOf(location, SpriteSheet::Decode(location, bytes, error));
}

std::shared_ptr<SpriteAtlas> AssetTraits<SpriteAtlas>::Decoder::Finish(std::string& error) {
  return AtlasOf(location_, sheet_.Finish(error));
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::Decode(std::string_view location, std::span<const uint8_t> bytes,
                                                    std::string& error) {
  return SingleOf(SpriteSheet::Decode(location, bytes, error), error);
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::Decoder::Finish(std::string& error) {
  return SingleOf(sheet_.Finish(error), error);
}

}  // namespace eng
