#pragma once
// Bends its label along a circle whose centre lies `radius` below the text's line: each character
// turns to follow the arc. The label is drawn one character per quad and bent as it is drawn.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"

#include <span>

namespace eng {
class Text;
}

class TMPCircleText : public eng::Behaviour {
 public:
  float radius = 100;
  float spaceCoff = 1;
  eng::Ref<eng::Text> text;
  bool hasChanged = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Bends quads given in the text's own space (four vertices per character: bottom-left, top-left,
  // top-right, bottom-right).
  static void BendQuads(std::span<eng::Vec2> points, float radius, float spaceCoff);
};
