#pragma once
// Removes a finished particle effect: every half second of game time it checks whether the system
// on its object, or any system below it, is still alive; once none is, the object is deactivated
// (OnlyDeactivate) or destroyed.
#include "engine/core/Component.h"
#include "engine/task/TaskHandle.h"

class AutoDestroyParticle : public eng::Behaviour {
 public:
  bool OnlyDeactivate = false;
  static constexpr float kCheckInterval = 0.5f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::TaskHandle check_;
};
