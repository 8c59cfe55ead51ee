#pragma once
// The message box of the wallet and network code: a title ("Error" or "Tips"), an error sign for
// errors, the message and an OK button. Each showing is written to the log as one line.
#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

struct MsgParams;

class DataErrorPanel : public PopPanel {
 public:
  eng::Ref<eng::Text> titleTxt, msgTxt;
  eng::Ref<eng::Node> mark;
  eng::Ref<eng::Button> okBtn;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  // The parameter is a MsgParams; without one the previous texts stay.
  void OnEnter(const std::any& userData) override;

 private:
  void ShowParams(const MsgParams* params);
};
