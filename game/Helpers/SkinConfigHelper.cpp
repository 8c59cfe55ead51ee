/*
 * Answers skin look-ups with linear scans over three lists held in one shared table object. The
 * per-skin getters only choose a list; FindByIndex and NextUnlockLv hold the rules. Entries are
 * returned as pointers into the kept tables, so they should not be held across ResetCache, which
 * drops this class's share of them.
 */
#include "Helpers/SkinConfigHelper.h"

#include <memory>

#include "BaseComponents/Config/ConfigComponent.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<const SkinConfig>& KeptTables() {
  static std::shared_ptr<const SkinConfig> kept;
  return kept;
}

const SkinConfig& Tables() {
  static const SkinConfig empty;
  auto& kept = KeptTables();
  // A null configuration is not kept: look-ups then see empty lists, and the next call tries
  // again.
  if (!kept) kept = ConfigComponent::skinConfig;
  return kept ? *kept : empty;
}

}  // namespace

const SkinItemConfig* SkinConfigHelper::FindByIndex(const std::vector<SkinItemConfig>& list, int32_t index) {
  for (const SkinItemConfig& item : list)
    if (item.index == index) return &item;
  eng::Log::Error("该页面没有在SkinConfig进行配置！！！");
  return nullptr;
}

int32_t SkinConfigHelper::NextUnlockLv(const std::vector<SkinItemConfig>& list, int32_t currentLv) {
  if (list.empty()) {
    eng::Log::Error("SkinConfig 中没有皮肤配置");
    return 0;
  }
  // Table order decides, not the smallest level: for levels 5, 10, 20, currentLv 6 gives 10, while
  // 20, 10 would give 20.
  for (const SkinItemConfig& item : list)
    if (item.unlockLv >= currentLv) return item.unlockLv;
  return list.back().unlockLv;
}

const SkinItemConfig* SkinConfigHelper::GetWallpaperItemConfig(int32_t index) {
  return FindByIndex(Tables().WallpaperConfigs, index);
}
const SkinItemConfig* SkinConfigHelper::GetTubeSkinItemConfig(int32_t index) {
  return FindByIndex(Tables().TubeSkinConfigs, index);
}
const SkinItemConfig* SkinConfigHelper::GetBallSkinItemConfig(int32_t index) {
  return FindByIndex(Tables().BallSkinConfigs, index);
}

int32_t SkinConfigHelper::GetNextUnlockWallpaperLv(int32_t currentLv) {
  return NextUnlockLv(Tables().WallpaperConfigs, currentLv);
}
int32_t SkinConfigHelper::GetNextUnlockTubeSkinLv(int32_t currentLv) {
  return NextUnlockLv(Tables().TubeSkinConfigs, currentLv);
}
int32_t SkinConfigHelper::GetNextUnlockBallSkinLv(int32_t currentLv) {
  return NextUnlockLv(Tables().BallSkinConfigs, currentLv);
}

void SkinConfigHelper::ResetCache() { KeptTables().reset(); }
