/*
 * Takes an e-mail address typed twice, checks it and asks the network layer to bind it. Build
 * makes the nodes and hands them to the component, OnCreate wires the confirm button, and OnEnter
 * resets the form and starts listening for the result until OnExit. A click that passes the checks
 * in OnConfirmClick starts a detached request, whose answer comes back as a BindAccountEvent to
 * OnBindAccount.
 */
#include "PopPanels/Wallet/BindAccountPanel.h"

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Events/AppNetwork/BindAccountEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetworkManager.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void BindAccountPanel::RegisterTemplate() { PanelTemplates::Register("BindAccountPanel", &BindAccountPanel::Build); }

eng::Node* BindAccountPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "BindAccountPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 1000}, "Bind Account", WalletKit::kGreen);
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Text* intro = WalletKit::TextAt(window, "IntroTxt", "Enter the e-mail of the account that receives your cash.",
                                       36, {780, 120}, {0, 300}, PanelKit::kTextDark);
  intro->setWrap(true);
  eng::InputField* first = WalletKit::EmailField(window, "AccountInput", "E-mail", {0, 140});
  eng::InputField* second = WalletKit::EmailField(window, "AccountInputConfirm", "Confirm e-mail", {0, -10});
  eng::Toggle* privacy = WalletKit::CheckBox(window, "PrivacyTog", "I agree to the Privacy Policy", {0, -150});
  ScaleButton* confirm =
      PanelKit::AddButton(window, "ConfirmBtn", "Confirm", PanelKit::ButtonStyle::Primary, {520, 140}, {0, -330});
  auto* self = panel->AddComponent<BindAccountPanel>();
  self->m_CloseBtn = close;
  self->accountInput = first;
  self->accountInputConfirm = second;
  self->privacyTog = privacy;
  self->confirmBtn = confirm;
  return panel;
}

void BindAccountPanel::OnCreate() {
  PopPanel::OnCreate();
  Utils::AddClickEvent(confirmBtn.get(), [this] { OnConfirmClick(); });
}

void BindAccountPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  if (eng::Toggle* t = privacyTog.get()) t->SetIsOnWithoutNotify(true);
  if (eng::InputField* f = accountInput.get()) f->SetTextWithoutNotify("");
  if (eng::InputField* f = accountInputConfirm.get()) f->SetTextWithoutNotify("");
  // A request still running when the panel was last left never got its answer to OnBindAccount, so
  // the button may still be disabled from that visit.
  if (eng::Button* b = confirmBtn.get()) b->setInteractable(true);
  EventComponent::Subscribe<BindAccountEvent>(this, &BindAccountPanel::OnBindAccount);
}

// Undoes the subscription of OnEnter: an answer that arrives later neither shows a message nor
// opens the cash-out panel.
void BindAccountPanel::OnExit() {
  EventComponent::Unsubscribe<BindAccountEvent>(this, &BindAccountPanel::OnBindAccount);
  PopPanel::OnExit();
}

// The checks run in order and the first one that fails shows its toast and stops, so no request
// starts with an unticked box, a rejected address or two different entries. A missing input field
// reads as empty text.
void BindAccountPanel::OnConfirmClick() {
  const std::string account = accountInput ? accountInput->text() : "";
  const std::string again = accountInputConfirm ? accountInputConfirm->text() : "";
  if (!privacyTog || !privacyTog->isOn()) {
    ToastComponent::Toast("Please check the box to agree to the Privacy Policy.");
    return;
  }
  if (!Utils::IsValidEmail(account)) {
    ToastComponent::Toast("Please enter the correct account email.");
    return;
  }
  if (again.empty() || again != account) {
    ToastComponent::Toast("The account email entered twice do not match.");
    return;
  }
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  // The address that is already stored needs no request and goes straight on as if just bound. The
  // comparison is exact, so a difference in letter case counts as another address.
  if (net && net->m_account && *net->m_account == account) {
    Succeed();
    return;
  }
  // Stays disabled until OnBindAccount, so a second click cannot start another request while this
  // one runs.
  if (eng::Button* b = confirmBtn.get()) b->setInteractable(false);
  AppNetworkManager::StartDetached(AppNetworkManager::BindAccount(account), "BindAccountPanel.BindAccount");
}

void BindAccountPanel::OnBindAccount(const BindAccountEvent& e) {
  if (e.IsSuccess) {
    Succeed();
  } else {
    AppNetworkManager::ShowMsg(e.Msg, MsgType::Error);
  }
  // Runs after both outcomes; after a failure it lets the player correct the address and try
  // again.
  if (eng::Button* b = confirmBtn.get()) b->setInteractable(true);
}

void BindAccountPanel::Succeed() {
  Close();
  PanelComponent::ShowPanel(PanelName::CashoutPanel);
}
