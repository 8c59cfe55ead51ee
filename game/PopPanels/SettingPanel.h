#pragma once
// The settings: three switches that mute the sound effects, mute the music and turn vibration off
// (a switch that is on means muted, or no vibration). They show the stored settings every time the
// panel is shown.
#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class Toggle;
}

class SettingPanel : public PopPanel {
 public:
  eng::Ref<eng::Toggle> soundTog, musicTog, vibrateTog;

  // Registers the layout under "SettingPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnable() override;
};
