#pragma once
// The victory panel of every second or third won level: the extra coins and chips of the level,
// the progress towards the next tube skin, wallpaper and ball skin, and a random multiplier (7 to
// 10) for the extra rewards that the player takes with a rewarded ad. The close button takes the
// plain rewards after an interstitial. Either way the rewards fly to the currency bar and the end
// of the chip flight loads the next level.
//
// Split by concern: .cpp (layout), .Flow.cpp (values, animation, claims).
#include <cstdint>

#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class VictoryPanel : public PopPanel {
 public:
  static constexpr const char* kAdClaimDesc = "结算翻倍奖励";
  static constexpr const char* kCloseDesc = "结算单倍奖励";
  static constexpr const char* kAllUnlocked = "All Unlocked";
  static constexpr float kTopStartY = 200;
  static constexpr float kTopEndY = 560;
  static constexpr float kStep = 0.3f;
  static constexpr float kTopPopTime = 0.6f;
  static constexpr float kTopHold = 1.0f;
  static constexpr float kCloseDelay = 2.0f;

  eng::Ref<eng::Node> top, confetti;
  // The white card behind the three progress rows; it stays clear while the title holds in
  // front of it, so the title is never hidden behind an empty card.
  eng::Ref<eng::Node> progressCard;
  eng::Ref<eng::Node> item1, item2, item3;
  eng::Ref<eng::Image> progress1, progress2, progress3;
  eng::Ref<eng::Text> progress1Txt, progress2Txt, progress3Txt;
  eng::Ref<eng::Image> item1Icon, item2Icon, item3Icon;
  eng::Ref<eng::Node> extraCoins, coinRewardEffect, extraChips, chipRewardEffect;
  eng::Ref<eng::Text> coinText, chipText;
  eng::Ref<eng::Node> buttons;
  eng::Ref<eng::Button> adClaimBtn;
  eng::Ref<eng::Text> factorText;

  int32_t extraCoinsCount = 0, extraChipsCount = 0, factor = 1, curLv = 0;
  int32_t nextUnlockTubeSkinLv = 0, nextUnlockBallSkinLv = 0, nextUnlockWallpaperLv = 0;
  float tubeSkinUnlockProgress = 0, wallpaperUnlockProgress = 0, ballSkinUnlockProgress = 0;

  // Registers the panel's layout under "VictoryPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  // What a skin kind's row shows: its text and where its bar starts.
  static std::string ProgressText(int32_t curLv, int32_t nextLv);
  static float ProgressStart(int32_t curLv, int32_t nextLv);
  static float ProgressEnd(int32_t curLv, int32_t nextLv);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  // Replaces the standard pop-in with the panel's own display reset and animation.
  void PlayPopShowAnim() override;
  void OnAdClaimClick();
  void OnCloseClick() override;
  void GetExtraRewards(int32_t claimedFactor);

 private:
  void PrepareValues();
  void ResetDisplay();
  void PlayAnimation();
  void LoadItemIcons();
  bool claimed_ = false;
};
