#pragma once
// A spinner: turns once a second, clockwise, forever, on real time, while enabled.
#include "engine/core/Component.h"

class LoadingCircle : public eng::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
