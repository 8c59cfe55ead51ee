/*
 * Builds sprite names from numbers and passes them on to the loaders. Each getter pairs one name
 * function with one atlas, so a change to a name format must be matched by the sprite names in
 * that atlas. Wallpapers are the exception: their name is an asset location and goes to
 * ResourceComponent. Indexes are formatted as given, with no range check.
 */
#include "Helpers/SpriteAtlasHelper.h"

#include <fmt/format.h>

#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"

std::string SpriteAtlasHelper::BallSpriteName(int index, int num) { return fmt::format("Ball_{}_{}", index, num); }

// An empty part drops the second underscore too: index 3 gives "Tube_3", and with part "x" it
// gives "Tube_3_x".
std::string SpriteAtlasHelper::TubeSpriteName(int index, const std::string& part) {
  return part.empty() ? fmt::format("Tube_{}", index) : fmt::format("Tube_{}_{}", index, part);
}

std::string SpriteAtlasHelper::BallSkinIconName(int index) { return fmt::format("BallSkin_{}_icon", index); }
std::string SpriteAtlasHelper::TubeSkinIconName(int index) { return fmt::format("TubeSkin_{}_icon", index); }
std::string SpriteAtlasHelper::WallpaperIconName(int index) { return fmt::format("Wallpaper_{}_icon", index); }
// The name is the text ToString gives for the enum value, so changing that text also changes which
// sprite is requested.
std::string SpriteAtlasHelper::PropSpriteName(PropType propType) { return std::string(ToString(propType)); }
// Carries one number where BallSpriteName has two; the names are looked up in different atlases,
// GuessBalls and Ball.
std::string SpriteAtlasHelper::GuessBallSpriteName(int index) { return fmt::format("Ball_{}", index); }
std::string SpriteAtlasHelper::WallpaperLocation(int index) { return fmt::format("Wallpaper_{}", index); }

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetBallSprite(int index, int num) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::Ball, BallSpriteName(index, num));
}

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetTubeSprite(int index, std::string part) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::Tube, TubeSpriteName(index, part));
}

// The three icon getters share the SkinIcons atlas, so the prefix alone keeps equal indexes apart:
// 1 gives "BallSkin_1_icon", "TubeSkin_1_icon" or "Wallpaper_1_icon".
SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetBallSkinIconSprite(int index) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::SkinIcons, BallSkinIconName(index));
}

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetTubeSkinIconSprite(int index) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::SkinIcons, TubeSkinIconName(index));
}

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetWallpaperIconSprite(int index) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::SkinIcons, WallpaperIconName(index));
}

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetPropSprite(PropType propType) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::PropIcons, PropSpriteName(propType));
}

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetGuessBallSprite(int index) {
  return SpriteAtlasComponent::GetSprite(SpriteAtlasName::GuessBalls, GuessBallSpriteName(index));
}

SpriteAtlasHelper::SpriteTask SpriteAtlasHelper::GetWallpaperSprite(int index) {
  return ResourceComponent::LoadAssetAsync<eng::Sprite>(WallpaperLocation(index));
}
