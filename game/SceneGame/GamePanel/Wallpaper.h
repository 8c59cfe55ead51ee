#pragma once
// The picture behind the board: the wallpaper of the selected theme, changed with the skin.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}
class SkinChangeEvent;

class Wallpaper : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> wallpaper;

  void SetWallpaper();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSkinChange(const SkinChangeEvent& e);
};
