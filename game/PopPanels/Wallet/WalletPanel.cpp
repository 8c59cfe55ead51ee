/*
 * Shows the wallet from the shared amount data and keeps its countdown running. Entering the panel
 * hides the content behind a loading mark, then reuses the stored amount or requests a new one,
 * whose result comes in as a GetAmountEvent. UpdateContent fills the texts, starts the countdown
 * and reveals the content after a short delay. When the countdown runs out, it requests the amount
 * again. Both timed tasks are held in handles, so that leaving the panel or filling it again can
 * cancel them.
 */
#include "PopPanels/Wallet/WalletPanel.h"

#include <algorithm>
#include <chrono>

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "Events/AppNetwork/GetAmountEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkTempData.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kTips = "Cash out to your account through {0}. Chips convert to cash every three hours.";

void Set(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.get()) t->setText(value);
}

}  // namespace

void WalletPanel::RegisterTemplate() { PanelTemplates::Register("WalletPanel", &WalletPanel::Build); }

// Content and Loading are sibling groups, so one can be hidden while the other shows. The close
// button hangs on the window itself and therefore stays visible while the content is hidden.
eng::Node* WalletPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "WalletPanel");
  // A screen panel, not a pop-up: the backdrop's dimming is set here.
  PanelKit::AddBackdrop(panel)->setAlpha(0.8f);
  eng::Node* window = PanelKit::AddWindow(panel, {960, 1500}, "Wallet", WalletKit::kGreen);
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Node* content = WalletKit::Group(window, "Content");
  eng::Text* uid = WalletKit::TextAt(content, "UidTxt", "", 34, {820, 60}, {0, 600}, WalletKit::kMuted);
  WalletKit::TextAt(content, "BalanceLabel", "Balance", 40, {820, 60}, {0, 500}, PanelKit::kTextDark);
  eng::Text* balance = WalletKit::TextAt(content, "BalanceTxt", "", 150, {820, 190}, {0, 370}, WalletKit::kGreen, true);
  WalletKit::TextAt(content, "ChipLabel", "My chips", 38, {400, 60}, {-200, 200}, PanelKit::kTextDark);
  eng::Text* chips = WalletKit::TextAt(content, "ChipCountTxt", "0", 64, {400, 90}, {-200, 125}, WalletKit::kGold, true);
  WalletKit::TextAt(content, "TimeLabel", "Next exchange", 38, {400, 60}, {200, 200}, PanelKit::kTextDark);
  eng::Text* left = WalletKit::TextAt(content, "LeftTimeTxt", "--:--:--", 64, {400, 90}, {200, 125}, PanelKit::kTextDark, true);
  WalletKit::TextAt(content, "GoalLabel", "Chip goal", 36, {820, 60}, {0, 10}, PanelKit::kTextDark);
  eng::Image* fill = WalletKit::ProgressBar(content, "Progress", {800, 56}, {0, -60});
  // The caption's parent is the bar, reached through the fill, so its box is centred on the bar
  // and matches its size.
  eng::Text* progress = WalletKit::TextAt(fill->node()->parent(), "ProgressTxt", "0/0", 32, {800, 56}, {0, 0},
                                          PanelKit::kTextDark, true);
  ScaleButton* cashout = PanelKit::AddButton(content, "CashoutBtn", "Cash Out", PanelKit::ButtonStyle::Primary,
                                             {600, 150}, {0, -260});
  ScaleButton* record = PanelKit::AddButton(content, "RecordBtn", "Records", PanelKit::ButtonStyle::Secondary,
                                            {360, 120}, {-200, -440});
  ScaleButton* help = PanelKit::AddButton(content, "HelpBtn", "Help", PanelKit::ButtonStyle::Secondary, {360, 120},
                                          {200, -440});
  // The text still holds its {0} mark at this point; OnCreate replaces it.
  eng::Text* tips = WalletKit::TextAt(content, "TipsTxt", kTips, 30, {820, 120}, {0, -600}, WalletKit::kMuted);
  tips->setWrap(true);
  eng::Node* loading = WalletKit::Loading(window);

  auto* self = panel->AddComponent<WalletPanel>();
  self->closeBtn = close;
  self->recordBtn = record;
  self->helpBtn = help;
  self->cashoutBtn = cashout;
  self->Content = content;
  self->Loading = loading;
  self->chipCountTxt = chips;
  self->leftTimeTxt = left;
  self->progressTxt = progress;
  self->balanceTxt = balance;
  self->uidTxt = uid;
  self->tipsTxt = tips;
  self->progressFill = fill;
  return panel;
}

// Hours are not wrapped at a day, while minutes and seconds are taken modulo 60. For example, 7325
// gives 02:02:05 and 90000 gives 25:00:00; a negative input gives 00:00:00.
std::string WalletPanel::FormatLeftTime(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void WalletPanel::OnCreate() {
  Utils::AddClickEvent(closeBtn.get(), [this] { Close(); });
  Utils::AddClickEvent(helpBtn.get(), [] { PanelComponent::ShowPanel(PanelName::WalletHelpPanel); });
  Utils::AddClickEvent(recordBtn.get(), [] { PanelComponent::ShowPanel(PanelName::CashoutRecordPanel); });
  Utils::AddClickEvent(cashoutBtn.get(), [] {
    // The account is looked up at the moment of the click, so one bound while the wallet is open
    // counts at once. Missing data, a missing account and an empty one all lead to the binding
    // panel.
    std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
    const bool bound = net && net->m_account && !net->m_account->empty();
    PanelComponent::ShowPanel(bound ? PanelName::CashoutPanel : PanelName::BindAccountPanel);
  });
  if (eng::Text* t = tipsTxt.get()) {
    std::string text = t->text();
    const size_t at = text.find("{0}");
    // The 3 is the length of the mark. A text without the mark is left as it is.
    if (at != std::string::npos) text.replace(at, 3, "Google");
    t->setText(text);
  }
}

void WalletPanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  // Subscribing comes before FillContent, so the handler is already in place when the request goes
  // out. OnExit removes the same subscription.
  EventComponent::Subscribe<GetAmountEvent>(this, &WalletPanel::OnGetAmount);
  FillContent();
}

void WalletPanel::OnExit() {
  StopTasks();
  EventComponent::Unsubscribe<GetAmountEvent>(this, &WalletPanel::OnGetAmount);
  PanelBase::OnExit();
}

// Cancels both the countdown and the pending reveal or failure message, so neither goes on working
// on a panel that has been left.
void WalletPanel::StopTasks() {
  leftTimer.Cancel();
  revealTask_.Cancel();
  leftTimeActive = false;
}

// Picks one of three ways: a delayed error when there is no token or the network is not enabled,
// an immediate fill from stored data, or a new request. The content is hidden first, so old values
// do not show in the meantime.
void WalletPanel::FillContent() {
  CustomExpand::Hide(Content.get());
  CustomExpand::Show(Loading.get());
  if (AppNetwork::m_token().empty() || !AppNetwork::Enable()) {
    revealTask_ = eng::Tasks::Start(FailLater(this), this, "WalletPanel.Fail");
    return;
  }
  // Stored data is reused under three conditions together: caching is on, an amount exists, and no
  // refresh has been asked for. If one fails, the amount is requested.
  if (AppNetwork::m_quota_use_cache && NetworkTempData::amountData && !NetworkTempData::need_refresh_amount) {
    UpdateContent();
    return;
  }
  AppNetworkManager::StartDetached(AppNetworkManager::GetAmount(), "WalletPanel.GetAmount");
}

// Waits half a second, so the loading mark is seen before the error replaces it. The reference is
// tested after the wait because the panel may be gone by then.
eng::Task<void> WalletPanel::FailLater(eng::Ref<WalletPanel> self) {
  co_await eng::DelayRealtime(0.5);
  if (!self) co_return;
  AppNetworkManager::ShowMsg(std::string(AppNetwork::DefaultErrorMsg), MsgType::Error);
  CustomExpand::Hide(self->Loading.get());
}

// Handles the first request as well as the one the countdown sends at its end. On failure the
// content group is left as it was: hidden on a first load, still visible after a failed refresh.
void WalletPanel::OnGetAmount(const GetAmountEvent& e) {
  if (e.IsSuccess) {
    UpdateContent();
  } else {
    AppNetworkManager::ShowMsg(e.Msg, MsgType::Error);
    CustomExpand::Hide(Loading.get());
  }
}

void WalletPanel::UpdateContent() {
  const std::shared_ptr<AmountApiData> amount = NetworkTempData::amountData;
  if (!amount) {
    eng::Log::Error("数据未获取");
    return;
  }
  // The archive, the uid and its text are checked in that order before use; without a uid the line
  // is blank.
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  const bool hasUid = net && net->m_uid && !net->m_uid->empty();
  Set(uidTxt, hasUid ? "UID:" + *net->m_uid : "");
  const int32_t chips = ArchiveDataHelper::Chip();
  Set(chipCountTxt, Utils::FormatGoldText(chips));
  StartCountdown();
  Set(progressTxt, fmt::format("{}/{}", chips, amount->target));
  if (eng::Image* fill = progressFill.get()) {
    // With 250 chips and a target of 1000 the bar is a quarter full. A target of zero or less
    // gives an empty bar and avoids the division.
    fill->setFillAmount(amount->target > 0 ? static_cast<float>(chips) / static_cast<float>(amount->target) : 0.0f);
  }
  Set(balanceTxt, AppNetworkManager::GetAmountStr(0.7f));
  // The handle is shared with FailLater. Cancelling first means a second update restarts the half
  // second instead of leaving two reveals pending.
  revealTask_.Cancel();
  revealTask_ = eng::Tasks::Start(RevealContent(this), this, "WalletPanel.Reveal");
}

eng::Task<void> WalletPanel::RevealContent(eng::Ref<WalletPanel> self) {
  co_await eng::DelayRealtime(0.5);
  if (!self) co_return;
  CustomExpand::Hide(self->Loading.get());
  CustomExpand::Show(self->Content.get());
  // Asked after the content is shown, so the guide opens over a filled wallet.
  if (ArchiveDataHelper::NeedShowWithdrawGuide()) PanelComponent::ShowPanel(PanelName::WalletGuidePanel);
}

// Needs amountData to be set, since it is dereferenced here; UpdateContent has checked that. The
// old timer is cancelled first, so two countdowns never write to the same text.
void WalletPanel::StartCountdown() {
  leftTimer.Cancel();
  leftTimeActive = true;
  leftTimer = eng::Tasks::Start(Countdown(this, NetworkTempData::amountData->endTime), this, "WalletPanel.Countdown");
}

// The end time is passed by value, so a newly fetched period takes effect through a new
// StartCountdown, not in a running loop.
eng::Task<void> WalletPanel::Countdown(eng::Ref<WalletPanel> self, int64_t endTimeMs) {
  for (;;) {
    if (!self) co_return;
    // The remainder is worked out from the clock on each pass, so late wake-ups do not add up to
    // an error. With 61500 ms left the text is 00:01:01.
    const int64_t leftMs = endTimeMs - WalletKit::NowMs();
    // The last partial second and exactly zero both display 00:00:00 and wait once more; the
    // period counts as over below zero.
    if (leftMs < 0) {
      Set(self->leftTimeTxt, "00:00:00");
      self->leftTimeActive = false;
      AppNetworkManager::StartDetached(AppNetworkManager::GetAmount(), "WalletPanel.GetAmount");
      co_return;
    }
    Set(self->leftTimeTxt, FormatLeftTime(leftMs / 1000));
    co_await eng::DelayRealtime(1.0);
  }
}
