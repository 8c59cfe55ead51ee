/*
 * Builds a sample window of one text and three buttons and wires the buttons to closing or to
 * toasts. Build stores the widgets in the component, OnCreate attaches the click handlers, and
 * OnEnter chooses the message for this opening.
 */
#include "PopPanels/DemoPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Constants/Constant.Toast.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void DemoPanel::RegisterTemplate() { PanelTemplates::Register(kBuilderName, &DemoPanel::Build); }

eng::Node* DemoPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, kBuilderName);
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {PanelKit::kWindowWidth, 780}, "Welcome");
  auto* close = PanelKit::AddCloseButton(window);
  eng::Text* message = PanelKit::AddLabel(window, "Message", kDefaultMessage, PanelKit::kBodySize, PanelKit::kTextDark);
  message->setWrap(true);
  // The rows go down from here around the window's centre: the last button at y -300 and 130 high
  // ends at -365, inside the half height of 390. A further row needs a taller window.
  message->node()->rect().SetCentered({760, 200}, {0, 200});
  auto* ok = PanelKit::AddButton(window, "OkBtn", "OK", PanelKit::ButtonStyle::Primary, {600, 130}, {0, 10});
  auto* ad = PanelKit::AddButton(window, "AdBtn", "Free coins", PanelKit::ButtonStyle::Ad, {600, 130}, {0, -150});
  auto* toast = PanelKit::AddButton(window, "ToastBtn", "Show a toast", PanelKit::ButtonStyle::Secondary, {600, 130},
                                    {0, -300});

  auto* demo = panel->AddComponent<DemoPanel>();
  demo->m_CloseBtn = close;
  demo->messageText = message;
  demo->okButton = ok;
  demo->adButton = ad;
  demo->toastButton = toast;
  return panel;
}

void DemoPanel::OnCreate() {
  PopPanel::OnCreate();
  if (auto* ok = okButton.get()) Utils::AddClickEvent(ok, [this] { Close(); });
  if (auto* ad = adButton.get())
    Utils::AddClickEvent(ad, [] { ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg)); });
  if (auto* toast = toastButton.get()) Utils::AddClickEvent(toast, [] { ToastComponent::Toast("Unlock success!"); });
}

void DemoPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  const auto* text = std::any_cast<std::string>(&userData);
  // Only an exact std::string is accepted; a parameter holding a string literal is a const char*
  // and falls back to the default. The text is set at every opening, so an earlier message never
  // stays.
  if (eng::Text* message = messageText.get()) message->setText(text ? *text : kDefaultMessage);
}
