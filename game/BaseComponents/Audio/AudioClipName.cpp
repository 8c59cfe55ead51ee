/*
 * Converts sound names to text and back through one table that both directions scan from the top,
 * so the two cannot disagree.
 */
#include "BaseComponents/Audio/AudioClipName.h"

#include <utility>

namespace {

// A new enumerator needs a row here as well; without one it turns into "" and its name is not
// recognised.
constexpr std::pair<AudioClipName, std::string_view> kAudioClipNames[] = {
    {AudioClipName::BGM, "BGM"},
    {AudioClipName::UI_BtnClick, "UI_BtnClick"},
    {AudioClipName::UI_ClosePop, "UI_ClosePop"},
    {AudioClipName::UI_Toast, "UI_Toast"},
    {AudioClipName::UI_Push, "UI_Push"},
    {AudioClipName::UI_Unlock, "UI_Unlock"},
    {AudioClipName::UI_BallFall, "UI_BallFall"},
    {AudioClipName::UI_SortDone, "UI_SortDone"},
    {AudioClipName::UI_GetChips, "UI_GetChips"},
    {AudioClipName::UI_CoinsCost, "UI_CoinsCost"},
    {AudioClipName::UI_AdBreak, "UI_AdBreak"},
    {AudioClipName::Result_Complete, "Result_Complete"},
    {AudioClipName::Result_Win, "Result_Win"},
    {AudioClipName::Result_Fail, "Result_Fail"},
    {AudioClipName::Result_Bravo, "Result_Bravo"},
    {AudioClipName::Reward_Coin, "Reward_Coin"},
    {AudioClipName::Reward_Chip, "Reward_Chip"},
    {AudioClipName::Reward_Cash, "Reward_Cash"},
    {AudioClipName::RewardFlyEnd, "RewardFlyEnd"},
    {AudioClipName::GuessBall_Success, "GuessBall_Success"},
    {AudioClipName::GuessBall_Fail, "GuessBall_Fail"},
};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. Value 11, which has no
// row, gives "".
std::string_view ToString(AudioClipName v) {
  for (const auto& [value, name] : kAudioClipNames)
    if (value == v) return name;
  return "";
}

// The match is exact and case-sensitive: "BGM" is found, "bgm" is not.
std::optional<AudioClipName> AudioClipNameFromString(std::string_view name) {
  for (const auto& [value, text] : kAudioClipNames)
    if (text == name) return value;
  return std::nullopt;
}
