#pragma once
// The pool of sorted-tube bursts, and the colour of a tube's top ball as the effects show it
// (one list of ten colours per ball skin; the chip ball is always green).
#include <array>
#include <functional>
#include <vector>

#include "BaseComponents/Toast/ItemPool.h"
#include "engine/core/Math.h"

class Tube;
class TubeModel;

class TubeEffectPool : public ItemPool {
 public:
  static inline TubeEffectPool* instance = nullptr;
  // Seconds of real time the burst plays before the cork drops.
  static constexpr float kBurstTime = 0.8f;

  std::vector<eng::Color> effectColors0, effectColors1, effectColors2, effectColors3, effectColors4;
  std::array<const std::vector<eng::Color>*, 5> list{};

  // Plays the burst over the tube, then drops its cork; onCorked runs when the cork is in.
  // The burst, then the cork drops (unless it is in already) and onCorked runs.
  void ShowEffect(Tube& tube, int factor, std::function<void()> onCorked, bool dropCork = true);
  static eng::Color GetTubeTopColor(const TubeModel& tube);

  void Awake() override;
  void OnDestroy() override;

 protected:
  eng::Node* BuildItem(eng::Node* parent) override;
};
