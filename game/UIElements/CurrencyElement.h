#pragma once
// The currency bar of the game panel: coin and chip counters that count and pulse when currency
// arrives, the landing points of flying rewards, and the chip counter's button that opens the
// wallet (the coin counter opens the test panel in the debug run mode).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CurrencyChangeEvent;
class FlyRewardEvent;
namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

class CurrencyElement : public eng::Behaviour {
 public:
  static constexpr float PulseScale = 1.2f;
  static constexpr float PulseTime = 0.1f;
  static constexpr float CountTime = 0.3f;
  static constexpr float FlyCountTime = 0.1f;

  eng::Ref<eng::Node> coinIcon, chipIcon;
  eng::Ref<eng::Text> coinText, chipText;
  eng::Ref<eng::Button> coinBtn, chipBtn;  // may be unset

  eng::Node* CoinIcon() const { return coinIcon.get(); }
  eng::Node* ChipIcon() const { return chipIcon.get(); }

  // The bar's layout, named "CurrencyElement", under parent (the game panel's top bar).
  static eng::Node* Build(eng::Node* parent);

  void OnInit();
  void OnShow();
  void OnHide();
  void OnDestroy() override;

  void OnCurrencyChange(const CurrencyChangeEvent& e);
  void OnFlyReward(const FlyRewardEvent& e);

 private:
  void Pulse(eng::Node* icon);
  // The number a counter text shows now.
  static int Shown(const eng::Text* text);
};
