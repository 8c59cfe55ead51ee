#pragma once
// The warning shown while the device has no internet: a check button (closes the warning once the
// network is back, else waits three seconds before it can be pressed again) and an exit button.
#include "BaseComponents/Panel/PanelBase.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace eng {
class Button;
class Node;
}

class NetworkErrorPanel : public PanelBase {
 public:
  static constexpr float RecheckDelay = 3.0f;  // seconds, real time
  eng::Ref<eng::Button> checkBtn, exitBtn;
  // Turns beside the check button while a check waits to be tried again.
  eng::Ref<eng::Node> checkingSpinner;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnCheckClick();

 private:
  static eng::Task<void> EnableLater(eng::Ref<NetworkErrorPanel> self);
  eng::TaskHandle enableTask_;
  // The check button takes taps (green, no spinner) or waits (grey, the spinner turns).
  void SetCheckable(bool on);
};
