#pragma once
// The warning shown while the device has no internet: a check button (closes the warning once the
// network is back, else waits three seconds before it can be pressed again) and an exit button.
#include "BaseComponents/Panel/PanelBase.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace eng {
class Button;
}

class NetworkErrorPanel : public PanelBase {
 public:
  static constexpr float RecheckDelay = 3.0f;  // seconds, real time
  eng::Ref<eng::Button> checkBtn, exitBtn;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnCheckClick();

 private:
  static eng::Task<void> EnableLater(eng::Ref<NetworkErrorPanel> self);
  eng::TaskHandle enableTask_;
};
