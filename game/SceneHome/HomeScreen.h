#pragma once
// The behaviour of the home screen: its Play button loads the scene "Game".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class HomeScreen : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> playBtn;
  eng::Ref<eng::Text> levelTxt;

  void OnPlayClick();
  void Awake() override;
  void Start() override;

 private:
  bool loading_ = false;
};
