#include "BaseComponents/Resource/PackageCheck.h"

#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "engine/core/Log.h"

namespace {

// The bundle that holds a location the game always uses: "" when it opens whole, else why not.
std::string BundleProblem(const char* location) {
  auto pkg = ResourceComponent::GetPackage();
  if (!pkg) return "the asset package is not open";
  std::string error;
  return pkg->CheckBundleOf(location, error) ? std::string() : error;
}

// The panels' atlas and the tubes' and wallpapers' pictures (Tube_0 and Wallpaper_0 are the
// default skins, in the same bundle as every other skin's).
constexpr const char* kUiAtlas = "UI";
constexpr const char* kSkinPictures = "Wallpaper_0";
constexpr const char* kEffectsAtlas = "Effects";
constexpr const char* kMusic = "BGM";

}  // namespace

eng::Task<std::string> PackageCheck::CheckDrawnParts() {
  auto ui = co_await SpriteAtlasComponent::LoadAtlas(kUiAtlas);
  if (!ui) co_return std::string("the sprite atlas UI cannot be loaded");
  std::string problem = BundleProblem(kSkinPictures);
  if (!problem.empty()) co_return "the skins' pictures cannot be loaded (" + problem + ")";
  co_return std::string();
}

eng::Task<void> PackageCheck::CheckPlayedParts() {
  if (std::string problem = BundleProblem(kMusic); !problem.empty())
    eng::Log::Warning("The game's sounds cannot be loaded (" + problem + "); the game plays on without them");
  auto effects = co_await SpriteAtlasComponent::LoadAtlas(kEffectsAtlas);
  if (!effects)
    eng::Log::Warning("The effects atlas cannot be loaded; the game plays on without its particle effects");
}
