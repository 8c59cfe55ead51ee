/*
 * Builds a two-button dialog and rebinds its texts and actions to the parameters of each opening.
 * Build leaves the texts blank or at their defaults, and OnEnter fills them and replaces the click
 * handlers. OnCloseClick uses the parameters stored in dialogParams, so the close button acts like
 * the cancel button.
 */
#include "PopPanels/DialogPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void DialogPanel::RegisterTemplate() { PanelTemplates::Register("DialogPanel", &DialogPanel::Build); }

eng::Node* DialogPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "DialogPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 700}, "");
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Text* msg = PanelKit::AddLabel(window, "MsgTxt", "", 44, PanelKit::kTextDark);
  msg->node()->rect().SetCentered({780, 320}, {0, 60});
  msg->setWrap(true);
  ScaleButton* cancel =
      PanelKit::AddButton(window, "CancelBtn", "Cancel", PanelKit::ButtonStyle::Secondary, {340, 130}, {-190, -230});
  ScaleButton* confirm =
      PanelKit::AddButton(window, "ConfirmBtn", "Confirm", PanelKit::ButtonStyle::Primary, {340, 130}, {190, -230});

  auto* self = panel->AddComponent<DialogPanel>();
  self->m_CloseBtn = close;
  self->titleTxt = window->FindDeep("Title")->GetComponent<eng::Text>();
  self->msgTxt = msg;
  self->confirmBtn = confirm;
  self->cancelBtn = cancel;
  // The label is looked up by the child name "Text" that PanelKit gives it; the result is used
  // unchecked, so renaming that child breaks this line and the next.
  self->confirmTxt = confirm->node()->Find("Text")->GetComponent<eng::Text>();
  self->cancelTxt = cancel->node()->Find("Text")->GetComponent<eng::Text>();
  return panel;
}

void DialogPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  // A DialogParams passed by value is copied to the heap, because the handlers below need it long
  // after userData is gone. A DialogParamsPtr is shared with the caller instead.
  DialogParamsPtr params;
  if (auto* p = std::any_cast<DialogParamsPtr>(&userData))
    params = *p;
  else if (auto* v = std::any_cast<DialogParams>(&userData))
    params = std::make_shared<DialogParams>(*v);
  if (!params) return;
  dialogParams = params;

  if (eng::Text* t = titleTxt.get()) t->setText(params->titleStr);
  if (eng::Text* t = msgTxt.get()) t->setText(params->msgStr);
  if (eng::Text* t = confirmTxt.get()) t->setText(params->confirmStr.empty() ? "Confirm" : params->confirmStr);
  if (eng::Text* t = cancelTxt.get()) t->setText(params->cancelStr.empty() ? "Cancel" : params->cancelStr);

  if (eng::Button* b = confirmBtn.get()) {
    // The old handlers hold the parameters of the previous opening; left in place, one click would
    // run both the old and the new callback.
    Utils::RemoveAllClickEvent(b);
    Utils::AddClickEvent(b, [this, params] {
      Close();
      if (params->confirmCallback) params->confirmCallback();
    });
  }
  if (eng::Button* b = cancelBtn.get()) {
    Utils::RemoveAllClickEvent(b);
    Utils::AddClickListener(b, [this, params] {
      Close();
      if (params->cancelCallback) params->cancelCallback();
    });
  }
}

void DialogPanel::OnCloseClick() {
  // The local copy keeps the parameters alive through Close, so the callback does not depend on
  // the member afterwards.
  DialogParamsPtr params = dialogParams;
  Close();
  if (params && params->cancelCallback) params->cancelCallback();
}
