#pragma once
// Confirms the Replay prop: "no" closes the panel, "yes" plays a rewarded ad and, once it has been
// watched, restarts the level from its layout. A replay costs an ad, never a prop.
#include "BaseComponents/Panel/PopPanel.h"

class ReStartPanel : public PopPanel {
 public:
  static constexpr const char* kReplayDesc = "重玩关卡";

  eng::Ref<eng::Button> noBtn, yesBtn;

  // Registers the panel's layout under "ReStartPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnYesClick();
};
