#pragma once
// The chip notice: a small banner that slides towards the HUD's exchange element, says how many
// chips the player now has and shows the progress towards the chip goal, then slides back. A pool
// of banners, so several notices can be on screen at once.
#include "BaseComponents/Toast/ItemPool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Node;
}

class PushManager : public ItemPool {
 public:
  static inline PushManager* instance = nullptr;

  static constexpr float MOVE_TIME = 0.5f;
  static constexpr float STAY_TIME = 1.5f;

  // The banner template; hidden when the manager is created. Its local position is where a banner
  // rests. A banner has a text "Tips" and an image "Progress/Fill".
  eng::Ref<eng::Node> item;
  // The HUD's exchange element (the object named "ExchangeElement"), found on the first notice.
  eng::Ref<eng::Node> exchange;
  eng::Vec2 basePos;
  eng::Vec2 destPos;

  // Shows one notice; nothing without a live manager.
  static void Push(int chipsCount, int goalCount);
  // The notice text for a chip count.
  static std::string TipsText(int chipsCount);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  eng::Node* BuildItem(eng::Node* parent) override;

 private:
  void ShowNotice(int chipsCount, int goalCount);
  void FindExchange();
  bool exchangeLooked_ = false;
};
