#pragma once
// The cash-out confirmation: the amount and the bound e-mail; confirming withdraws the whole
// balance ("claim") when it reaches the minimum, then shows the success view.
#include "BaseComponents/Panel/PopPanel.h"

class PayoutEvent;
namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

class CashoutPanel : public PopPanel {
 public:
  eng::Ref<eng::Node> cashout, success, Loading;
  eng::Ref<eng::Text> cashoutAmountTxt, cashoutAccountTxt;
  eng::Ref<eng::Button> editBtn, confirmBtn, okBtn;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnConfirmClick();
  void OnPayout(const PayoutEvent& e);
};
