#pragma once
// One ball on the board: its colour number and the sprite of the selected ball skin (the chip ball
// always uses skin 0). It follows SkinChangeEvent of the ball skin while enabled.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Node;
}  // namespace eng
class SkinChangeEvent;

class Ball : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> mBallImg;
  int32_t Color = 0;
  int32_t skinIndex = 0;

  void InitBall(int32_t colorIndex);
  // Fetches the sprite of (skinIndex, Color); the ball keeps its old sprite until it arrives.
  void SetBallSprite();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A new ball node (75 x 75, anchored at the bottom centre of parent).
  static Ball* Create(eng::Node* parent);

 private:
  void OnSkinChange(const SkinChangeEvent& e);
  int spriteRequest_ = 0;
};
