#pragma once
// The game's sounds. The member name is also the name of the sound asset that the clip table
// points at.
#include <cstdint>
#include <optional>
#include <string_view>

enum class AudioClipName : int32_t {
  BGM = 0,
  UI_BtnClick = 1,
  UI_ClosePop = 2,
  UI_Toast = 3,
  UI_Push = 4,
  UI_Unlock = 5,
  UI_BallFall = 6,
  UI_SortDone = 7,
  UI_GetChips = 8,
  UI_CoinsCost = 9,
  UI_AdBreak = 10,
  Result_Complete = 200,
  Result_Win = 201,
  Result_Fail = 202,
  Result_Bravo = 203,
  Reward_Coin = 300,
  Reward_Chip = 301,
  Reward_Cash = 302,
  RewardFlyEnd = 303,
  GuessBall_Success = 400,
  GuessBall_Fail = 401,
};

// Member name; "" for a value that is no member.
std::string_view ToString(AudioClipName v);
// The member of that name; none for any other text.
std::optional<AudioClipName> AudioClipNameFromString(std::string_view name);
