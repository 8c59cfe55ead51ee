/*
 * Shows the chip balance, its cash display and the time left in the current exchange period, and
 * opens the wallet when tapped. UpdateAmount is the centre: it runs on show and after every
 * successful amount reply, refreshes the labels and replaces the Countdown task. Countdown
 * rewrites the clock and the progress bar each second until the period ends, then asks for a new
 * amount, whose reply leads back to UpdateAmount. Chip changes take the shorter path through
 * UpdateChips. OnHide stops the task and the events, so OnShow has to start both again.
 */
#include "UIElements/ExchangeElement.h"

#include <algorithm>

#include <fmt/format.h>

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Events/AppNetwork/GetAmountEvent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Guide/GuideManager.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/GuideHelper.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/ChipConversion.h"
#include "Network/NetworkTempData.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Stands in the clock whenever no countdown is running.
constexpr const char* kNoTime = "--:--:--";

void Set(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.get()) t->setText(value);
}

}  // namespace

// The button sits on the root with the background as its graphic, so the whole element takes the
// tap. The two amounts are each 190 wide and meet at the centre, filling -190 to 190 of the 420
// width.
eng::Node* ExchangeElement::Build(eng::Node* parent) {
  eng::Node* root = eng::Node::Create("ExchangeElement", parent);
  root->rect().SetCentered({420, 170});
  PanelKit::UseSprite(PanelKit::AddImage(root), "Exchange_Bg", eng::Color(0, 0, 0, 0.35f), true, {}, true);
  eng::Text* chips = WalletKit::TextAt(root, "ChipAmountTxt", "0", 40, {190, 60}, {-95, 45}, WalletKit::kGold, true);
  chips->setOutline(true, eng::Color(0, 0, 0, 0.6f), 2);
  eng::Text* cash = WalletKit::TextAt(root, "DisplayAmountTxt", "$0", 44, {190, 60}, {95, 45}, eng::Color::White(), true);
  cash->setOutline(true, eng::Color(0, 0, 0, 0.6f), 2);
  eng::Image* fill = WalletKit::ProgressBar(root, "Progress", {380, 26}, {0, -5});
  eng::Text* time = WalletKit::TextAt(root, "NextExchangeTimeTxt", kNoTime, 34, {380, 50}, {0, -50},
                                      eng::Color::White(), true);
  time->setOutline(true, eng::Color(0, 0, 0, 0.6f), 2);
  auto* button = root->AddComponent<ScaleButton>();
  button->setTargetGraphic(root->GetComponent<eng::Image>());
  auto* self = root->AddComponent<ExchangeElement>();
  self->chipAmountTxt = chips;
  self->displayAmountTxt = cash;
  self->nextExchangeTimeTxt = time;
  self->progressFill = fill;
  self->elementBtn = button;
  return root;
}

// The bar fills as time passes: with a quarter of the period left it is at 0.75. The clamp keeps
// it at 0 when more than a full period remains and at 1 once time has run out. The casts prevent
// an integer division.
float ExchangeElement::PeriodFill(int64_t remainingSeconds) {
  return std::clamp(1.0f - static_cast<float>(remainingSeconds) / static_cast<float>(PeriodSeconds), 0.0f, 1.0f);
}

void ExchangeElement::OnInit() {
  Utils::AddClickEvent(elementBtn.get(), [] {
    // The guide step is completed before the wallet opens, and only if the guide is at that step.
    if (GuideManager::IsGuidingStep(GuideStep::GuideCashout)) GuideHelper::CompleteNowGuideStep();
    PanelComponent::ShowPanel(PanelName::WalletPanel);
  });
}

void ExchangeElement::OnShow() {
  // Must be set before UpdateAmount, so that the first chip number is written directly instead of
  // counted up.
  firstFill_ = true;
  UpdateAmount();
  EventComponent::Subscribe<CurrencyChangeEvent>(this, &ExchangeElement::OnCurrencyChange);
  EventComponent::Subscribe<GetAmountEvent>(this, &ExchangeElement::OnGetAmount);
}

void ExchangeElement::OnHide() {
  EventComponent::Unsubscribe<CurrencyChangeEvent>(this, &ExchangeElement::OnCurrencyChange);
  EventComponent::Unsubscribe<GetAmountEvent>(this, &ExchangeElement::OnGetAmount);
  countdown_.Cancel();
  // Cleared along with the cancel because it is also the loop condition of Countdown.
  leftTimeActive = false;
}

void ExchangeElement::OnCurrencyChange(const CurrencyChangeEvent& e) {
  if (e.currencyType == CurrencyType::Chip) UpdateChips();
}

void ExchangeElement::OnGetAmount(const GetAmountEvent& e) {
  // After a failed reply the last amounts and the running countdown stay as they are.
  if (e.IsSuccess) UpdateAmount();
}

void ExchangeElement::UpdateAmount() {
  // The local shared pointer keeps this amount alive to the end of the method, even if the shared
  // one is replaced meanwhile.
  const std::shared_ptr<AmountApiData> amount = NetworkTempData::amountData;
  if (amount && AppNetwork::Enable()) {
    Set(displayAmountTxt, AppNetworkManager::GetAmountStr(1));
    leftTimeActive = true;
  } else {
    leftTimeActive = false;
    if (eng::Image* fill = progressFill.get()) fill->setFillAmount(0);
    Set(displayAmountTxt, "$0");
  }
  UpdateChips();
  // Chips a new period turned into cash are told, not just counted away.
  if (ChipConversion::HasNotice()) ToastComponent::Toast(ChipConversion::TakeNotice());
  // The old countdown goes first so that two tasks never write to the same clock; the placeholder
  // then stays if no new one starts.
  countdown_.Cancel();
  Set(nextExchangeTimeTxt, kNoTime);
  // Also guards the next line: the flag is true here only if amount was found non-null above.
  if (!leftTimeActive) return;
  countdown_ = eng::Tasks::Start(Countdown(this, amount->endTime), this, "ExchangeElement.Countdown");
}

void ExchangeElement::UpdateChips() {
  const int chips = ArchiveDataHelper::Chip();
  eng::Text* text = chipAmountTxt.get();
  if (!text) return;
  if (firstFill_) {
    text->setText(Utils::FormatGoldText(chips));
    firstFill_ = false;
  } else {
    // From what the label shows now: a count still running from the last change goes on from where
    // it is instead of jumping back to that change's start.
    int from = shownChips_;
    // Only a label that parses to exactly one number is used; otherwise the count starts from
    // shownChips_, the target of the previous update.
    if (auto shown = Utils::FormatStrToIntArray(text->text(), ','); shown && shown->size() == 1) from = (*shown)[0];
    // Without this, the earlier count would keep writing to the label alongside the new one.
    eng::Tweens::Kill(text);
    Utils::DoGoldCounter(text, from, chips, 0.3f);
  }
  shownChips_ = chips;
}

// Asks at most once in a row for the same end time. If the reply still carried the old period,
// UpdateAmount would start a countdown that ends at once, and without this check it would send
// request after request. With the network disabled the end time is not recorded, so a later call
// can still ask.
void ExchangeElement::RefreshAfterPeriodEnd(int64_t endTimeMs) {
  if (refreshedPeriodEnd_ == endTimeMs || !AppNetwork::Enable()) return;
  refreshedPeriodEnd_ = endTimeMs;
  // The reply raises GetAmountEvent (the new period, its countdown and the chips left after the
  // exchange) and tells the chips that became cash.
  AppNetworkManager::StartDetached(AppNetworkManager::GetAmount(), "ExchangeElement.PeriodEnd");
}

eng::Task<void> ExchangeElement::Countdown(eng::Ref<ExchangeElement> self, int64_t endTimeMs) {
  // The reference is tested again after every wait, since the element may have been destroyed or
  // hidden in the meantime.
  while (self && self->leftTimeActive) {
    const int64_t leftMs = endTimeMs - WalletKit::NowMs();
    // Exactly 0 ms left still counts as running and shows 00:00:00; the period ends only below
    // that.
    if (leftMs < 0) {
      Set(self->nextExchangeTimeTxt, kNoTime);
      // Set before the request and regardless of whether RefreshAfterPeriodEnd sends one, so the
      // need for fresh data stays marked.
      NetworkTempData::need_refresh_amount = true;
      self->RefreshAfterPeriodEnd(endTimeMs);
      co_return;
    }
    // Partial seconds are dropped: 3,725,400 ms becomes 3,725 s and shows as 01:02:05. Hours do
    // not wrap at a day, so 90,000 s shows as 25:00:00.
    const int64_t seconds = leftMs / 1000;
    Set(self->nextExchangeTimeTxt, fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
    if (eng::Image* fill = self->progressFill.get()) fill->setFillAmount(PeriodFill(seconds));
    // The time left is worked out from the clock on every pass, so a late wake-up does not add up
    // to an error.
    co_await eng::DelayRealtime(1.0);
  }
}
