/*
 * Runs a wallet visit as a polled state machine: each Act call looks at the panel on top, makes at
 * most one tap and returns the seconds to wait before the next call. Start leads from Idle to
 * Opening, and a good visit goes on through InWallet, Confirming, Claiming and Closing back to
 * Idle, with a detour from Confirming to Binding and back when an account has to be bound. Act
 * deals with foreign panels, timeouts and message boxes before OnStage runs the stage's own step.
 * Timeouts and message boxes both lead to Closing, where CloseTop takes down the panels until none
 * shows.
 */
#include "Autoplay/WalletVisit.h"

#include <fmt/format.h>

#include "Autoplay/Autoplay.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Network/NetworkTempData.h"
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/Wallet/BindAccountPanel.h"
#include "PopPanels/Wallet/CashoutPanel.h"
#include "PopPanels/Wallet/WalletPanel.h"
#include "UIElements/ExchangeElement.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

double Now() { return eng::Time::unscaledTime(); }

eng::Node* TopPanel() {
  if (PanelComponent::ShowingPanelCount() == 0) return nullptr;
  return PanelComponent::ShowingPanelStack.back().get();
}

// A null reference counts as not shown: a missing Content keeps the visit waiting, while a missing
// Loading holds nothing up.
bool Shown(const eng::Ref<eng::Node>& node) { return node && node->activeSelf(); }

bool IsWalletsOwn(eng::Node* panel) {
  return panel->GetComponent<WalletPanel>() || panel->GetComponent<BindAccountPanel>() ||
         panel->GetComponent<CashoutPanel>() || panel->GetComponent<DataErrorPanel>();
}

ExchangeElement* FindExchangeElement() {
  return eng::SceneManager::ActiveScene().root()->GetComponentInChildren<ExchangeElement>();
}

}  // namespace

void WalletVisit::Start() {
  if (active()) return;
  ++visits_;
  eng::Log::Info(fmt::format("Autoplay: wallet visit {}", visits_));
  lastOpenTap_ = -1;
  Enter(Stage::Opening);
}

// Restarts the stage clock on every change, so Confirming gets its full time again after Binding.
void WalletVisit::Enter(Stage stage) {
  stage_ = stage;
  stageSince_ = Now();
}

// False means nothing was tapped, a null button included; most callers then stay in their stage
// and try again at the next step.
bool WalletVisit::TapButton(eng::Button* button, const TapFn& tap) {
  if (!button || !Autoplay::Tappable(button)) return false;
  tap(button->rect().position());
  return true;
}

double WalletVisit::Act(const TapFn& tap) {
  if (stage_ == Stage::Idle) return -1;
  eng::Node* top = TopPanel();
  // Tested before the timeout, so a visit never gives up under a foreign panel. The stage clock
  // runs on meanwhile: after 100 seconds under one, the next step finds more than 90 and closes
  // the wallet.
  if (top && !IsWalletsOwn(top)) return -1;
  // Closing has no limit, as it is where a timeout leads; it repeats until no panel is left.
  if (stage_ != Stage::Closing && Now() - stageSince_ > kStageSeconds) {
    eng::Log::Warning(fmt::format("Autoplay: wallet visit {} gave up waiting and closes the wallet", visits_));
    Enter(Stage::Closing);
  }
  if (top) {
    if (auto* box = top->GetComponent<DataErrorPanel>()) {
      if (!TapButton(box->okBtn.get(), tap)) return 0.1;
      eng::Log::Info(fmt::format("Autoplay: wallet message: {}", box->msgTxt ? box->msgTxt->text() : std::string()));
      // Whatever it said, this visit is over; the next one tries again.
      Enter(Stage::Closing);
      return 0.8;
    }
  }
  return OnStage(top, tap);
}

double WalletVisit::OnStage(eng::Node* top, const TapFn& tap) {
  switch (stage_) {
    case Stage::Idle:
      return -1;
    case Stage::Opening: {
      if (top && top->GetComponent<WalletPanel>()) {
        Enter(Stage::InWallet);
        return 0.2;
      }
      ExchangeElement* element = FindExchangeElement();
      // A tap at second 10 bars the next until second 13, which gives the wallet time to appear.
      // The -1 set by Start lets the first tap go at once.
      if (!element || (lastOpenTap_ >= 0 && Now() - lastOpenTap_ < 3)) return 0.2;
      if (TapButton(element->elementBtn.get(), tap)) lastOpenTap_ = Now();
      return 0.5;
    }
    case Stage::InWallet: {
      auto* wallet = top ? top->GetComponent<WalletPanel>() : nullptr;
      if (!wallet) return 0.2;
      if (!Shown(wallet->Content) || Shown(wallet->Loading)) return 0.2;
      if (!TapButton(wallet->cashoutBtn.get(), tap)) return 0.1;
      Enter(Stage::Confirming);
      return 0.8;
    }
    case Stage::Confirming: {
      if (auto* bind = top ? top->GetComponent<BindAccountPanel>() : nullptr) {
        // Tested before typing, so the fields are filled only once the panel can take the tap.
        if (!Autoplay::Tappable(bind->confirmBtn.get())) return 0.1;
        // Typed as a player types: the e-mail in both fields, the privacy box ticked.
        if (bind->accountInput) bind->accountInput->setText(email_);
        if (bind->accountInputConfirm) bind->accountInputConfirm->setText(email_);
        if (bind->privacyTog) bind->privacyTog->setIsOn(true);
        TapButton(bind->confirmBtn.get(), tap);
        Enter(Stage::Binding);
        return 0.8;
      }
      if (auto* cashout = top ? top->GetComponent<CashoutPanel>() : nullptr) {
        if (!Shown(cashout->cashout) || Shown(cashout->Loading)) return 0.2;
        if (!TapButton(cashout->confirmBtn.get(), tap)) return 0.1;
        // What is asked for: a successful claim refreshes the balance before its view shows.
        claimed_ = NetworkTempData::amountData ? NetworkTempData::amountData->amount : 0;
        Enter(Stage::Claiming);
        return 0.8;
      }
      return 0.2;  // the next panel is on its way
    }
    case Stage::Binding:
      if (top && top->GetComponent<CashoutPanel>()) {
        eng::Log::Info(fmt::format("Autoplay: wallet: account {} bound", email_));
        Enter(Stage::Confirming);
      }
      return 0.2;
    case Stage::Claiming: {
      auto* cashout = top ? top->GetComponent<CashoutPanel>() : nullptr;
      // Only the success view ends this stage here; a refusal shown in a message box is handled in
      // Act.
      if (!cashout || !Shown(cashout->success)) return 0.2;
      eng::Log::Info(fmt::format("Autoplay: wallet: cashed out {}", Utils::FormatCashText(claimed_)));
      Enter(Stage::Closing);
      return 0.2;
    }
    case Stage::Closing:
      return CloseTop(top, tap);
  }
  return -1;
}

double WalletVisit::CloseTop(eng::Node* top, const TapFn& tap) {
  // The only way back to Idle: the visit counts as done once no panel shows at all.
  if (!top) {
    eng::Log::Info(fmt::format("Autoplay: wallet visit {} done", visits_));
    Enter(Stage::Idle);
    return 0.3;
  }
  eng::Button* close = nullptr;
  if (auto* wallet = top->GetComponent<WalletPanel>()) {
    close = wallet->closeBtn.get();
  } else if (auto* cashout = top->GetComponent<CashoutPanel>(); cashout && Shown(cashout->success)) {
    close = cashout->okBtn.get();
  } else if (auto* pop = top->GetComponent<PopPanel>()) {
    close = pop->m_CloseBtn.get();
  }
  // When no branch found a button, close is still null and the step is simply repeated.
  if (!TapButton(close, tap)) return 0.2;
  return 0.8;
}
