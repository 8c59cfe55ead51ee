#pragma once
// The settings: three switches that mute the sound effects, mute the music and turn vibration off
// (a switch that is on means muted, or no vibration), then "Tell me when I'm stuck" and "Reduce
// motion". Every row reads the same way: its switch shows green while the thing it names is
// active. They show the stored settings every time the panel is shown.
#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class Toggle;
}

class SettingPanel : public PopPanel {
 public:
  eng::Ref<eng::Toggle> soundTog, musicTog, vibrateTog;
  eng::Ref<eng::Toggle> stuckTog, motionTog;

  // Registers the layout under "SettingPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnable() override;
};
