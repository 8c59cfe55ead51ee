#pragma once
// The board of a level in progress, saved so that a restart resumes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "Datas/GameLevel/MoveRecord.h"
#include "Datas/GameLevel/TubeData.h"

struct GameLevelRevertData {
  std::vector<TubeData> tubeDatas;  // board order, a tube added by the AddEmptyTube prop included
  int32_t AddedEmptyTubeCount = 0;  // 0 or 1
  // Shared with the board: pours recorded during play extend this very list.
  std::shared_ptr<MoveHistoryList> moveHistory = std::make_shared<MoveHistoryList>();
  int32_t ChipRewardTimes = 0;      // ordinary tube rewards paid in this level
  // The colour of every tube paid in this level, one entry per paid tube (chip tubes included):
  // a tube sorted again after an undo finds its colour here and pays nothing more. Boards saved
  // before this list existed read it empty, and the sorted tubes of a resumed board are added.
  std::vector<int32_t> RewardedTubeColors;
};
