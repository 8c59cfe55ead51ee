#pragma once
// Binds the withdrawal e-mail: typed twice, with the privacy policy agreed, then "link"; success
// opens the cash-out confirmation.
#include "BaseComponents/Panel/PopPanel.h"

class BindAccountEvent;
namespace eng {
class Button;
class InputField;
class Toggle;
}  // namespace eng

class BindAccountPanel : public PopPanel {
 public:
  eng::Ref<eng::InputField> accountInput, accountInputConfirm;
  eng::Ref<eng::Toggle> privacyTog;
  eng::Ref<eng::Button> confirmBtn;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnConfirmClick();
  void OnBindAccount(const BindAccountEvent& e);

 private:
  void Succeed();
};
