#pragma once
// Four dots that take turns: every 0.25 s of real time the fourth child moves to the front.
#include "engine/core/Component.h"
#include "engine/task/TaskHandle.h"

class LoadingBalls : public eng::Behaviour {
 public:
  static constexpr float kStep = 0.25f;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::TaskHandle loop_;
};
