#pragma once
// Look-ups in the skin tables: an entry by skin index, and the unlock level of the next skin for
// the victory panel's progress bar. The tables are taken from the configuration on first use.
#include <cstdint>
#include <vector>

#include "Configs/SkinConfig.h"

class SkinConfigHelper {
 public:
  // The first entry with that index; none (logged) when the table has none.
  static const SkinItemConfig* GetWallpaperItemConfig(int32_t index);
  static const SkinItemConfig* GetTubeSkinItemConfig(int32_t index);
  static const SkinItemConfig* GetBallSkinItemConfig(int32_t index);

  // The unlockLv of the first entry, in table order, whose unlockLv is at least currentLv; the last
  // entry's unlockLv when there is none (0, logged, for an empty table).
  static int32_t GetNextUnlockWallpaperLv(int32_t currentLv);
  static int32_t GetNextUnlockTubeSkinLv(int32_t currentLv);
  static int32_t GetNextUnlockBallSkinLv(int32_t currentLv);

  // The same rules over any list.
  static const SkinItemConfig* FindByIndex(const std::vector<SkinItemConfig>& list, int32_t index);
  static int32_t NextUnlockLv(const std::vector<SkinItemConfig>& list, int32_t currentLv);

  // Forgets the kept tables, so the next look-up takes them from the configuration again.
  static void ResetCache();
};
