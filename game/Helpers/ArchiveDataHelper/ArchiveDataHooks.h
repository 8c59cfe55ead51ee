#pragma once
// Where the save-data operations reach services that are filled in by their owners: the level
// controller (win flag, copying the board before a save), the panel manager (the rate-us panel)
// and the ad manager (the user classification). An empty hook means the service is not there: the
// level counts as not won, nothing is copied, no panel opens, no classification runs.
#include <functional>

#include "Datas/ArchiveData/Enums.h"

struct ArchiveDataHooks {
  // The level controller's win flag for the current level.
  static inline std::function<bool()> IsLevelWon;
  // The level controller copies the board of the level in progress into the archive.
  static inline std::function<void()> SaveGameLevelData;
  // Opens the rate-us panel with its reason as the open parameter.
  static inline std::function<void(RateReason)> OpenRateUsPanel;
  // The ad manager's UpdateUserStatus(success) after a guess-ball result.
  static inline std::function<void(bool)> UpdateUserStatus;

  static bool LevelWon() { return IsLevelWon && IsLevelWon(); }
  static void Reset() {
    IsLevelWon = nullptr;
    SaveGameLevelData = nullptr;
    OpenRateUsPanel = nullptr;
    UpdateUserStatus = nullptr;
  }
};
