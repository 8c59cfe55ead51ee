/*
 * Reads and changes the level part of the save archive: level number, start layout, saved board
 * and settle counter. Reads go through LevelRead and give null, 0 or an empty list when the board
 * or layout they need is absent. Changes to single board fields pass through BoardToChange, which
 * refuses them once the level is won; replacing the whole board does not.
 */
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Utils/Utils.h"

int32_t ArchiveDataHelper::GameLevelId() { return LevelRead().GameLevelId; }
void ArchiveDataHelper::SetGameLevelId(int32_t id) {
  if (GameLevelData* d = LevelWrite()) d->GameLevelId = id;
}

std::shared_ptr<PresetLevelData> ArchiveDataHelper::PresetLevelData() { return LevelRead().presetLevelData; }
void ArchiveDataHelper::SetPresetLevelData(std::shared_ptr<::PresetLevelData> data) {
  if (GameLevelData* d = LevelWrite()) d->presetLevelData = std::move(data);
}
void ArchiveDataHelper::ClearPresetLevelData() { SetPresetLevelData(nullptr); }

std::shared_ptr<GameLevelRevertData> ArchiveDataHelper::GameLevelRevertData() { return LevelRead().gameLevelRevertData; }
// Has no win check, so ClearLevelRevertData can still drop the board of a won level.
void ArchiveDataHelper::SetGameLevelRevertData(std::shared_ptr<::GameLevelRevertData> data) {
  if (GameLevelData* d = LevelWrite()) d->gameLevelRevertData = std::move(data);
}
void ArchiveDataHelper::ClearLevelRevertData() { SetGameLevelRevertData(nullptr); }

std::shared_ptr<MoveHistoryList> ArchiveDataHelper::MoveHistory() {
  const auto& board = LevelRead().gameLevelRevertData;
  return board ? board->moveHistory : nullptr;
}

namespace {
// The saved board to change; none once the level is won (its board must not change any more).
GameLevelRevertData* BoardToChange(GameLevelData* level) {
  if (!level || ArchiveDataHooks::LevelWon()) return nullptr;
  // A board made here has no tubes yet, just an empty move list and zero rewards.
  if (!level->gameLevelRevertData) level->gameLevelRevertData = std::make_shared<GameLevelRevertData>();
  return level->gameLevelRevertData.get();
}
}  // namespace

void ArchiveDataHelper::SetMoveHistory(std::shared_ptr<MoveHistoryList> moves) {
  // Tested before LevelWrite runs, because that call makes a missing level record even if
  // BoardToChange then refuses the change.
  if (ArchiveDataHooks::LevelWon()) return;
  if (auto* board = BoardToChange(LevelWrite())) board->moveHistory = std::move(moves);
}

int32_t ArchiveDataHelper::ChipRewardTimes() {
  const auto& board = LevelRead().gameLevelRevertData;
  return board ? board->ChipRewardTimes : 0;
}

void ArchiveDataHelper::SetChipRewardTimes(int32_t times) {
  if (ArchiveDataHooks::LevelWon()) return;
  if (auto* board = BoardToChange(LevelWrite())) board->ChipRewardTimes = times;
}

// Returns a copy, so changing the result leaves the archive as it was; new entries go through
// AddRewardedTubeColor.
std::vector<int32_t> ArchiveDataHelper::RewardedTubeColors() {
  const auto& board = LevelRead().gameLevelRevertData;
  return board ? board->RewardedTubeColors : std::vector<int32_t>{};
}

void ArchiveDataHelper::AddRewardedTubeColor(int32_t color) {
  if (ArchiveDataHooks::LevelWon()) return;
  // Duplicates are kept: adding 3, 5 and 3 to an empty list stores {3, 5, 3}.
  if (auto* board = BoardToChange(LevelWrite())) board->RewardedTubeColors.push_back(color);
}

// After ClearPresetLevelData this is 0, which makes JsonConfigHelper::GetTubeRewardCount log an
// error and return 0.
int32_t ArchiveDataHelper::ChipRewardCount() {
  const auto& preset = LevelRead().presetLevelData;
  return preset ? preset->ColorCount : 0;
}

int32_t ArchiveDataHelper::SettleLeftLevels() { return LevelRead().SettleLeftLevels; }
void ArchiveDataHelper::SetSettleLeftLevels(int32_t levels) {
  if (GameLevelData* d = LevelWrite()) d->SettleLeftLevels = levels;
}
int32_t ArchiveDataHelper::GetSettleLeftLevels() { return Utils::GetRandomValue(2, 3); }
