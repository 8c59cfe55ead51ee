#pragma once
// A button that shows one picture while it can be pressed and another while it cannot, and
// recolours its label to match (instead of the usual colour tint).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

namespace eng {
class Text;
}

class SpriteSwapButton : public eng::Button {
 public:
  std::shared_ptr<eng::Sprite> NormalStateSprite;
  std::shared_ptr<eng::Sprite> DisableStateSprite;
  eng::Color NormalTextColor = eng::Color(8 / 255.f, 120 / 255.f, 32 / 255.f, 1);
  eng::Color DisableTextColor = eng::Color(66 / 255.f, 69 / 255.f, 72 / 255.f, 1);
  eng::Ref<eng::Text> btnText;

  void Awake() override;
  void OnEnable() override;
  void RefreshSprite(bool interactable);
};
