#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, linearly blended between keys and held
// beyond the first and last.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Gradient {
 public:
  struct ColorKey {
    float time;
    Color color;  // alpha ignored
  };
  struct AlphaKey {
    float time;
    float alpha;
  };
  Gradient() = default;
  Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  // From `a` at 0 to `b` at 1, colour and alpha.
  static Gradient Between(Color a, Color b);

  Color Evaluate(float t) const;
  const std::vector<ColorKey>& colorKeys() const { return colors_; }
  const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<ColorKey> colors_{{0, Color::White()}, {1, Color::White()}};
  std::vector<AlphaKey> alphas_{{0, 1}, {1, 1}};
};

}  // namespace eng
