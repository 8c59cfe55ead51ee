/*
 * Shows the balance and the bound e-mail, then pays the balance out on confirmation. One window
 * holds two views, the confirmation and the success message, plus a loading node, and the code
 * switches between them by showing and hiding. OnConfirmClick checks the amount held in
 * NetworkTempData and starts a detached payout; the result returns as a PayoutEvent to OnPayout,
 * which picks the view to leave on screen. The event is heard only between OnEnter and OnExit.
 */
#include "PopPanels/Wallet/CashoutPanel.h"

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "Events/AppNetwork/PayoutEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkTempData.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace {

// Gives an empty string when there is no network data or no bound account. The text on the panel
// and the payout request both read the account here, so they use the same source.
std::string BoundAccount() {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  return net && net->m_account ? *net->m_account : std::string();
}

}  // namespace

void CashoutPanel::RegisterTemplate() { PanelTemplates::Register("CashoutPanel", &CashoutPanel::Build); }

eng::Node* CashoutPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "CashoutPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 1000}, "Cash Out", WalletKit::kGreen);
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Node* confirmView = WalletKit::Group(window, "Cashout");
  WalletKit::TextAt(confirmView, "AmountLabel", "Amount", 40, {780, 60}, {0, 300}, PanelKit::kTextDark);
  eng::Text* amount = WalletKit::TextAt(confirmView, "CashoutAmountTxt", "", 140, {780, 180}, {0, 170},
                                        WalletKit::kGreen, true);
  WalletKit::TextAt(confirmView, "AccountLabel", "To account", 36, {780, 60}, {0, 20}, PanelKit::kTextDark);
  eng::Text* account = WalletKit::TextAt(confirmView, "CashoutAccountTxt", "", 42, {780, 70}, {0, -50},
                                         PanelKit::kTextDark, true);
  ScaleButton* edit = PanelKit::AddButton(confirmView, "EditBtn", "Edit", PanelKit::ButtonStyle::Secondary,
                                          {340, 130}, {-200, -300});
  ScaleButton* confirm = PanelKit::AddButton(confirmView, "ConfirmBtn", "Confirm", PanelKit::ButtonStyle::Primary,
                                             {340, 130}, {200, -300});
  // Placed over the same window area as the confirmation view, so just one of the two may be shown
  // at a time; OnEnter and OnPayout see to that.
  eng::Node* successView = WalletKit::Group(window, "Success");
  WalletKit::TextAt(successView, "Mark", "✓", 220, {300, 260}, {0, 170}, WalletKit::kGreen, true);
  eng::Text* done = WalletKit::TextAt(successView, "SuccessTxt",
                                      "Withdrawal submitted! Follow it in the records.", 40, {780, 140}, {0, -40},
                                      PanelKit::kTextDark);
  done->setWrap(true);
  ScaleButton* ok = PanelKit::AddButton(successView, "OkBtn", "OK", PanelKit::ButtonStyle::Primary, {440, 130},
                                        {0, -300});
  eng::Node* loading = WalletKit::Loading(window);

  auto* self = panel->AddComponent<CashoutPanel>();
  self->m_CloseBtn = close;
  self->cashout = confirmView;
  self->success = successView;
  self->Loading = loading;
  self->cashoutAmountTxt = amount;
  self->cashoutAccountTxt = account;
  self->editBtn = edit;
  self->confirmBtn = confirm;
  self->okBtn = ok;
  return panel;
}

void CashoutPanel::OnCreate() {
  PopPanel::OnCreate();
  // Leads back here in the end: the bind panel opens this one again once an address is bound.
  Utils::AddClickEvent(editBtn.get(), [this] {
    Close();
    PanelComponent::ShowPanel(PanelName::BindAccountPanel);
  });
  Utils::AddClickEvent(okBtn.get(), [this] { Close(); });
  Utils::AddClickEvent(confirmBtn.get(), [this] { OnConfirmClick(); });
}

// Puts the confirmation view back each time, because the last visit may have ended on the success
// view. Amount and account are read again too, as both may have changed since.
void CashoutPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  CustomExpand::Show(cashout.get());
  CustomExpand::Hide(success.get());
  CustomExpand::Hide(Loading.get());
  if (eng::Text* t = cashoutAmountTxt.get()) t->setText(AppNetworkManager::GetAmountStr(0.7f));
  if (eng::Text* t = cashoutAccountTxt.get()) t->setText(BoundAccount());
  EventComponent::Subscribe<PayoutEvent>(this, &CashoutPanel::OnPayout);
}

void CashoutPanel::OnExit() {
  EventComponent::Unsubscribe<PayoutEvent>(this, &CashoutPanel::OnPayout);
  PopPanel::OnExit();
}

void CashoutPanel::OnConfirmClick() {
  const std::shared_ptr<AmountApiData> amount = NetworkTempData::amountData;
  const double balance = amount ? amount->amount : 0;
  const double limit = amount ? amount->limitAmount : 0;
  // A balance equal to the limit passes: with a limit of 10, a balance of 10 goes on and 9.99
  // shows the message. Without amount data the click stops here as well.
  if (!amount || balance < limit) {
    AppNetworkManager::ShowMsg("Minimum withdrawal amount is $" + Utils::GeneralNumberText(limit), MsgType::Normal);
    return;
  }
  // Keeps the player from closing the panel with this button while the payout runs, since OnExit
  // would drop the subscription and the result would not be shown. OnPayout enables it again.
  if (eng::Button* b = m_CloseBtn.get()) b->setInteractable(false);
  CustomExpand::Show(Loading.get());
  AppNetworkManager::StartDetached(AppNetworkManager::Payout(balance, BoundAccount()), "CashoutPanel.Payout");
}

void CashoutPanel::OnPayout(const PayoutEvent& e) {
  CustomExpand::Hide(Loading.get());
  if (e.IsSuccess) {
    CustomExpand::Hide(cashout.get());
    CustomExpand::Show(success.get());
    // Only the first successful payout sets the chip count to 0; later ones find the flag set and
    // leave the count alone.
    if (!ArchiveDataHelper::FirstCashoutSuccess()) {
      ArchiveDataHelper::SetFirstCashoutSuccess(true);
      ArchiveDataHelper::SetChipCountAfterCashout(0);
    }
    // Asks for the rating prompt after each successful payout until the player has rated.
    if (!ArchiveDataHelper::HaveRatedAfterCashout()) ArchiveDataHelper::SetNeedRateUsAfterCashout(true);
  } else {
    // The confirmation view was not hidden, so the player can confirm again after reading the
    // message.
    AppNetworkManager::ShowMsg(e.Msg, MsgType::Error);
  }
  // Must run on success and on failure, or the close button would stay disabled.
  if (eng::Button* b = m_CloseBtn.get()) b->setInteractable(true);
}
