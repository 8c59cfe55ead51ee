#pragma once
// The flight of a won level's extra coins: the icons burst out in a ring around the amount, the
// amount counts up, and the icons fly one by one to the coin counter, each raising FlyRewardEvent
// with its share. The game is paused while it plays (everything runs on real time) and resumed
// 0.5 s after the last icon, unless a panel is open. It sits on the game panel's FlyCoins object:
// child 0 "Icons" (with a canvas group and at least one icon), child 1 the amount text.
//
// FlyExtraChipsRewards is the same flight for chips; it only names another currency.
#include <cstdint>
#include <functional>

#include "Datas/ArchiveData/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class CanvasGroup;
class Node;
class Text;
}  // namespace eng

class FlyExtraCoinsRewards : public eng::Behaviour {
 public:
  static constexpr float FLY_TIME = 0.5f;
  static constexpr float kCountTime = 0.5f;
  static constexpr float kIconInterval = 0.08f;
  static constexpr float kEndPause = 0.5f;
  static constexpr float kRingDeg = 360;  // icons all round the amount

  eng::Ref<eng::Node> icons;
  eng::Ref<eng::CanvasGroup> iconsGroup;
  eng::Ref<eng::Text> amountText;

  virtual CurrencyType Currency() const { return CurrencyType::Coin; }
  static int32_t GetIconCount(int32_t factor) { return factor == 1 ? 5 : 10; }

  // Flies currencyCount x factor to targetPos (the currency bar's icon). Logged, and callback not
  // called, when targetPos is none.
  void FlyRewards(int32_t currencyCount, int32_t factor, eng::Node* targetPos, std::function<void()> callback);

  void Awake() override;

 private:
  void Finish(std::function<void()> callback);
};
