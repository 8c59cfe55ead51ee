#pragma once
// The HUD's exchange element: the chip count, the cash amount and the countdown to the end of the
// current chip period with a small progress fill; tapping it opens the wallet (and completes the
// cash-out guide step when the guide is at it). When the period ends the element asks for the
// new balance itself, so the next period and the chips left after the exchange show without the
// wallet being opened.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

class CurrencyChangeEvent;
class GetAmountEvent;
namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

class ExchangeElement : public eng::Behaviour {
 public:
  static constexpr int64_t PeriodSeconds = 10800;  // three hours

  eng::Ref<eng::Text> chipAmountTxt, displayAmountTxt, nextExchangeTimeTxt;
  eng::Ref<eng::Image> progressFill;  // may be unset
  eng::Ref<eng::Button> elementBtn;
  bool leftTimeActive = false;

  // The element's layout, named "ExchangeElement", under parent (the game panel's top bar).
  static eng::Node* Build(eng::Node* parent);
  // The fill for the remaining seconds of a period.
  static float PeriodFill(int64_t remainingSeconds);

  // Called by the game panel: once when created, then on every enable and disable.
  void OnInit();
  void OnShow();
  void OnHide();

  void OnCurrencyChange(const CurrencyChangeEvent& e);
  void OnGetAmount(const GetAmountEvent& e);

 private:
  void UpdateAmount();
  void UpdateChips();
  static eng::Task<void> Countdown(eng::Ref<ExchangeElement> self, int64_t endTimeMs);
  // Once per period end: a balance whose period has ended already is not asked for again.
  void RefreshAfterPeriodEnd(int64_t endTimeMs);
  int64_t refreshedPeriodEnd_ = 0;
  bool firstFill_ = true;
  int shownChips_ = 0;
  eng::TaskHandle countdown_;
};
