#include <algorithm>

#include "BaseComponents/Event/EventComponent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Helpers/JsonConfigHelper.h"

namespace {

// Balances are int32 in the archive; a sum past the range stops at its end instead of wrapping.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void RaiseCurrencyChange(CurrencyType type, int32_t value) {
  EventComponent::SendEvent(CurrencyChangeEvent::Create(type, static_cast<float>(value)));
}

}  // namespace

// Read through the floor too, so no record filled around the setter shows a debt.
int32_t ArchiveDataHelper::Coin() { return std::max(CurrencyRead().Coin, 0); }

void ArchiveDataHelper::SetCoin(int32_t value) {
  if (CurrencyData* d = CurrencyWrite()) d->Coin = std::max(value, 0);
}

int32_t ArchiveDataHelper::Chip() { return CurrencyRead().Chip; }

void ArchiveDataHelper::SetChip(int32_t value) {
  if (CurrencyData* d = CurrencyWrite()) d->Chip = std::max(value, 0);
}

void ArchiveDataHelper::AddCurrency(CurrencyType type, int32_t count, bool sendEvent) {
  if (type == CurrencyType::Chip) {
    AddChips(count, sendEvent);
  } else if (type == CurrencyType::Coin) {
    AddCoins(count, sendEvent);
  }
}

void ArchiveDataHelper::AddCoins(int32_t count, bool sendEvent) {
  SetCoin(SaturatingAdd(Coin(), count));
  if (sendEvent) RaiseCurrencyChange(CurrencyType::Coin, count);
}

void ArchiveDataHelper::AddChips(int32_t count, bool sendEvent) {
  if (CurrencyData* d = CurrencyWrite()) d->Chip = SaturatingAdd(d->Chip, count);
  OnAddChips(count);
  if (sendEvent) RaiseCurrencyChange(CurrencyType::Chip, count);
}

// Chips gained after the first cash-out count towards the rate-us prompt; it opens once they
// reach the threshold, unless the level has just been won (it then waits for the next level start).
void ArchiveDataHelper::OnAddChips(int32_t count) {
  if (!FirstCashoutSuccess() || !NeedRateUsAfterCashout()) return;
  SetChipCountAfterCashout(SaturatingAdd(ChipCountAfterCashout(), count));
  if (ChipCountAfterCashout() >= JsonConfigHelper::RATE_AFTER_CASHOUT_COUNT() && !ArchiveDataHooks::LevelWon()) {
    if (ArchiveDataHooks::OpenRateUsPanel) ArchiveDataHooks::OpenRateUsPanel(RateReason::AfterCashout);
  }
}

void ArchiveDataHelper::ClearCurrency(CurrencyType type, bool sendEvent) {
  if (type == CurrencyType::Chip) {
    SetChip(0);
  } else if (type == CurrencyType::Coin) {
    SetCoin(0);
  }
  if (sendEvent) RaiseCurrencyChange(type, 0);
}
