#pragma once
// The chip reward of a sorted chip tube: the base amount, and a random multiplier (7 to 10) that
// the player takes with a rewarded ad, or for free the very first time. The close button, which
// takes the plain amount, appears only after the multiplier has been shown for 2 s, and never on
// the first chip panel of a save. However the panel is left, its claim callback runs exactly once,
// when the panel's object goes inactive after its pop-out.
#include <cstdint>
#include <functional>

#include "BaseComponents/Panel/PopPanel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
class Node;
class ParticleSystem;
class Text;
}  // namespace eng

class GetChipsPanel : public PopPanel {
 public:
  static constexpr const char* kDoubleClaimDesc = "翻倍领取筹码";
  static constexpr const char* kSingleClaimDesc = "单倍领取筹码";
  static constexpr float kButtonPopTime = 0.3f;
  static constexpr float kFactorCountTime = 0.5f;
  static constexpr float kFactorPulseTime = 0.25f;
  static constexpr float kFactorPulseScale = 1.2f;
  static constexpr float kCloseDelay = 2.0f;
  static constexpr float kConfettiDelay = 0.1f;
  static constexpr int kInterstitialChance = 50;  // in 100

  eng::Ref<eng::Text> baseChipCountTxt;
  eng::Ref<eng::Button> doubleClaimBtn;
  eng::Ref<eng::Node> adIcon;
  eng::Ref<eng::Text> doubleClaimBtnTxt;
  eng::Ref<eng::Text> factorText;
  eng::Ref<eng::Node> rewardEffect;
  eng::Ref<eng::Node> confetti;

  int32_t baseChipCount = 0;
  std::function<void(int32_t count, int32_t factor)> claimCallback;
  int32_t randomFactor = 1;
  int32_t factor = 1;

  // Registers the panel's layout under "GetChipsPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  // Shared effects of the reward panels: a burst of confetti from the top of the screen (played
  // with PlayConfetti), and the turning rays behind a reward.
  static eng::Node* BuildConfetti(eng::Node* parent);
  static void PlayConfetti(eng::Node* confetti);
  static eng::Node* BuildRays(eng::Node* parent, float size);
  // The multiplier as the badge shows it, "×8", before, during and after its count.
  static std::string FactorLabel(int32_t factor);
  static std::string FactorCountLabel(int32_t factor);
  // The multiplier counting from 1 to `to` (each value as "×N") while its label pulses.
  static eng::Sequence FactorCount(eng::Text* text, int32_t to);
  // A scale of the node to `to` (x and y), linked to the node.
  static eng::Tween ScaleTo(eng::Node* node, float to, float time, eng::Ease ease);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void PlayPopShowAnim() override;
  void OnPopShowAnimEnd() override;
  void OnCloseClick() override;
  void OnDoubleClaimClick();
  void OnDisable() override;

 private:
  void Claim(int32_t claimedFactor, bool hideEffect);
  // The badge jumps to the multiplier on offer (a choice made while it still counts).
  void SettleFactor();
  eng::Sequence factorCount_;
  bool factorSettled_ = false;
  bool claimPending_ = false;  // opened and not called back yet
  bool closing_ = false;       // a choice was made in this opening
};
