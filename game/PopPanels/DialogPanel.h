#pragma once
// A general confirm dialog: a title, a message and two buttons whose texts and actions come from
// the DialogParams it is opened with (see DialogParamsHelper). Either button, and the close button,
// close the dialog first and then run their action.
#include "BaseComponents/Panel/PopPanel.h"
#include "Datas/PanelParams/DialogParams.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class DialogPanel : public PopPanel {
 public:
  eng::Ref<eng::Text> titleTxt, msgTxt;
  eng::Ref<eng::Button> confirmBtn, cancelBtn;
  eng::Ref<eng::Text> confirmTxt, cancelTxt;
  // The last parameter received (none when the dialog was opened without one).
  DialogParamsPtr dialogParams;

  // Registers the layout under "DialogPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  // The parameter is a DialogParamsPtr (or a DialogParams).
  void OnEnter(const std::any& userData) override;
  void OnCloseClick() override;
};
