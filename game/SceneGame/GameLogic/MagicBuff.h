#pragma once
// The burst over a freshly sorted tube: its own particle system and four children (dust, glow,
// silk, chips), tinted to the tube's colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng

class MagicBuff : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleSystem> root, dust, glow, silk, chips;

  // root, dust and silk fade from white to the colour over their life; glow and silk start in it.
  void SetBuffColor(eng::Color color);
  // One burst of chips at time 0: 10 for a plain reward, 20 for a multiplied one.
  void SetEmission(int factor);
  void Play();

  void Awake() override;

  // The effect object with its particle systems under parent.
  static eng::Node* Build(eng::Node* parent);
};
