#pragma once
// Guide, terms, rate-us, advertising and guess-ball state.
#include <cstdint>
#include <vector>

#include "Datas/ArchiveData/Enums.h"

struct OthersData {
  std::vector<GuideStep> CompletedGuideStepList;
  bool NeedShowTerms = true;
  bool NeedShowWithdrawGuide = true;
  bool NeedRateUs = false;
  bool HaveRated = false;
  bool AdAvaliable = true;
  int32_t AdPlaySuccessTimes = 0;  // completed ad plays since the last guess-ball check
  int32_t GuessBallTimes = 0;
  int32_t GuessBallSuccessTimes = 0;
  int32_t GuessBallFailTimes = 0;
  OrganicUserStatus UserStatus = OrganicUserStatus::unknown;
  // UTC time before which no guess-ball game is offered, in .NET ticks (100 ns since
  // 0001-01-01T00:00:00); 0 is the smallest date.
  int64_t NextGuessBallDate = 0;
  bool FirstGetChips = true;
  bool NeedRateUsAfterCashout = false;
  bool HaveRatedAfterCashout = false;
  bool FirstCashoutSuccess = false;
  int32_t ChipCountAfterCashout = 0;  // chips gained while the after-cash-out prompt is pending
  bool NeedRateUsAfterLevelClear = false;
  bool HaveRatedAfterLevelClear = false;
};
