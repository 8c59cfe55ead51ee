#include "PopPanels/NetworkErrorPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Network/NetworkStateChecker.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void NetworkErrorPanel::RegisterTemplate() { PanelTemplates::Register("NetworkErrorPanel", &NetworkErrorPanel::Build); }

eng::Node* NetworkErrorPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "NetworkErrorPanel");
  // A screen panel, not a pop-up: the backdrop's dimming is set here.
  PanelKit::AddBackdrop(panel)->setAlpha(0.8f);
  eng::Node* window = PanelKit::AddWindow(panel, {860, 760}, "No Network");
  eng::Text* msg = WalletKit::TextAt(window, "MsgTxt",
                                     "The network is unavailable. Please check your connection and try again.", 42,
                                     {740, 260}, {0, 70}, PanelKit::kTextDark);
  msg->setWrap(true);
  ScaleButton* exit = PanelKit::AddButton(window, "ExitBtn", "Exit", PanelKit::ButtonStyle::Secondary, {320, 130},
                                          {-190, -230});
  ScaleButton* check = PanelKit::AddButton(window, "CheckBtn", "Check", PanelKit::ButtonStyle::Primary, {320, 130},
                                           {190, -230});
  auto* self = panel->AddComponent<NetworkErrorPanel>();
  self->checkBtn = check;
  self->exitBtn = exit;
  return panel;
}

void NetworkErrorPanel::OnCreate() {
  Utils::AddClickEvent(checkBtn.get(), [this] { OnCheckClick(); });
  Utils::AddClickEvent(exitBtn.get(), [this] { OnExitClick(); });
}

void NetworkErrorPanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  if (eng::Button* b = checkBtn.get()) b->setInteractable(true);
}

void NetworkErrorPanel::OnExit() {
  enableTask_.Cancel();
  PanelBase::OnExit();
}

void NetworkErrorPanel::OnCheckClick() {
  if (eng::Button* b = checkBtn.get()) b->setInteractable(false);
  if (NetworkStateChecker::IsLinkNetWork()) {
    Close();
    return;
  }
  enableTask_ = eng::Tasks::Start(EnableLater(this), this, "NetworkErrorPanel.Recheck");
}

eng::Task<void> NetworkErrorPanel::EnableLater(eng::Ref<NetworkErrorPanel> self) {
  co_await eng::DelayRealtime(RecheckDelay);
  if (!self) co_return;
  if (eng::Button* b = self->checkBtn.get()) b->setInteractable(true);
}
