/*
 * Adapts the resource component's asset loads to the two loader functions the configuration
 * expects, turning text assets into plain strings.
 */
#include "BaseComponents/Resource/PackageConfigSource.h"

#include "BaseComponents/Resource/ResourceComponent.h"
#include "engine/assets/TextAsset.h"

namespace {

// The location is taken by value so that the coroutine owns it while suspended.
eng::Task<std::optional<std::string>> LoadText(std::string location) {
  auto asset = co_await ResourceComponent::LoadAssetAsync<eng::TextAsset>(std::move(location));
  if (!asset) co_return std::nullopt;
  co_return asset->text();
}

eng::Task<std::optional<std::vector<ConfigText>>> LoadGroup(std::string location) {
  auto assets = co_await ResourceComponent::LoadAllAssetsAsync<eng::TextAsset>(std::move(location));
  // One failed asset fails the whole group, so a partial list is not returned.
  if (!assets) co_return std::nullopt;
  std::vector<ConfigText> texts;
  for (const auto& a : *assets) texts.push_back({a->name(), a->text()});
  co_return texts;
}

}  // namespace

ConfigAssetSource PackageConfigSource::Make() { return {&LoadText, &LoadGroup}; }

void PackageConfigSource::InstallIfUnset() {
  const auto& current = ConfigComponent::AssetSource();
  // A source with just one of its two loaders set counts as set and is kept.
  if (!current.loadText && !current.loadGroup) ConfigComponent::SetAssetSource(Make());
}
