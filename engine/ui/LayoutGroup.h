#pragma once
// A component that places its children; the frame's layout step (before rendering) runs every
// active layout group, parents before children.
#include "engine/core/Component.h"

namespace eng {

class LayoutGroup : public Behaviour {
 public:
  virtual void ApplyLayout() = 0;
};

}  // namespace eng
