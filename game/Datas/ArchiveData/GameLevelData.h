#pragma once
// The current level and, while it is being played, its start layout and its board.
#include <cstdint>
#include <memory>

#include "Datas/GameLevel/GameLevelRevertData.h"
#include "Datas/GameLevel/PresetLevelData.h"

struct GameLevelData {
  int32_t GameLevelId = 0;  // 0 until the first level starts
  std::shared_ptr<PresetLevelData> presetLevelData;          // none until a layout is made
  std::shared_ptr<GameLevelRevertData> gameLevelRevertData;  // none without a level in progress
  int32_t SettleLeftLevels = 2;  // won levels left before the next victory panel
};
