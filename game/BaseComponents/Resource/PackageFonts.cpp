#include "BaseComponents/Resource/PackageFonts.h"

#include <memory>
#include <vector>

#include "BaseComponents/Resource/ResourceComponent.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"

namespace {

struct LoadedFont {
  const char* name;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
};

// The asset's bytes, shared with the asset itself: the registry keeps it alive, nothing is copied.
std::shared_ptr<const std::vector<uint8_t>> BytesOf(const std::shared_ptr<eng::BinaryAsset>& asset) {
  return std::shared_ptr<const std::vector<uint8_t>>(asset, &asset->bytes());
}

// The fallback is fetched the first time a label needs a character the regular faces lack; the
// bundle was checked whole when the regular faces were read from it.
eng::Fonts::FontLoader FallbackLoader(std::weak_ptr<eng::ResourcePackage> package) {
  return [package]() -> std::shared_ptr<const std::vector<uint8_t>> {
    auto pkg = package.lock();
    if (!pkg) return nullptr;
    std::string error;
    auto asset = pkg->LoadAssetNow<eng::BinaryAsset>(PackageFonts::kFallback, error);
    pkg->ReleaseBundleOf(PackageFonts::kFallback);
    return asset ? BytesOf(asset) : nullptr;
  };
}

}  // namespace

eng::Task<std::string> PackageFonts::Register() {
  auto pkg = ResourceComponent::GetPackage();
  if (!pkg) co_return std::string("the asset package is not open");
  if (!pkg->CheckLocationValid(kRegular)) {
    eng::Log::Warning("The package holds no fonts; the system's fonts are used");
    co_return std::string();
  }
  std::vector<LoadedFont> loaded;
  for (const char* name : {kRegular, kBold}) {
    auto handle = pkg->LoadAssetAsync<eng::BinaryAsset>(name);
    const bool ok = co_await ResourceComponent::WaitFor(handle);
    if (!ok) co_return handle->Error();
    loaded.push_back({name, BytesOf(handle->AssetObject())});
  }
  // The faces hold their bytes now: the bundle's own copy is let go.
  pkg->ReleaseBundleOf(kRegular);
  // Every face is read before the registry changes, so a damaged one leaves the screen's fonts as
  // they were (the message box that reports it must still be readable).
  eng::Fonts::Clear();
  for (const LoadedFont& font : loaded)
    if (!eng::Fonts::Register(font.name, font.bytes)) {
      eng::Fonts::Clear();
      eng::Fonts::RegisterSystemFonts();
      co_return std::string("the font ") + font.name + " in the package is no font";
    }
  eng::Fonts::RegisterDeferred(kFallback, FallbackLoader(pkg));
  eng::Fonts::SetDefault(kRegular);
  eng::Fonts::SetBoldVariant(kRegular, kBold);
  eng::Fonts::SetFallback(kRegular, kFallback);
  eng::Fonts::SetFallback(kBold, kFallback);
  eng::Log::Info("Fonts from the package: DejaVuSans, DejaVuSans-Bold, wqy-microhei (when first needed)");
  co_return std::string();
}
