#pragma once
// The floating "+N" that rises over a prop button when props are added: it appears 100 units above
// the button, rises 50 units, fades out and goes back to the pool, on real time (it plays while a
// panel holds the game paused). One per game scene.
#include <cstdint>

#include "BaseComponents/Toast/ItemPool.h"
#include "engine/core/Math.h"

class AmountFlyer : public ItemPool {
 public:
  static inline AmountFlyer* instance = nullptr;

  static constexpr float FLY_TIME = 0.35f;
  static constexpr float FADE_TIME = 0.25f;
  static constexpr float kStartHeight = 100;
  static constexpr float kRiseHeight = 50;

  AmountFlyer() { POOL_SIZE = 1; }

  // Shows value over targetPos (canvas space); nothing for 0 or without a flyer.
  static void FlyAmount(eng::Vec3 targetPos, int32_t value);
  static int32_t GetIconCount(int32_t factor) { return factor == 1 ? 5 : 10; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  eng::Node* BuildItem(eng::Node* parent) override;

 private:
  void Fly(eng::Vec3 targetPos, int32_t value);
};
