/*
 * Carries a currency type and the amount it changed by, set together by Create.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"
#include "Datas/ArchiveData/Enums.h"

class CurrencyChangeEvent : public GameEventOf<CurrencyChangeEvent> {
 public:
  CurrencyType currencyType = CurrencyType::None;
  /* The change, not the new balance: AddCoins sends its count here. A float holds whole numbers
     exactly up to 16777216; larger ones may be rounded. */
  float addValue = 0;

  static std::shared_ptr<CurrencyChangeEvent> Create(CurrencyType currencyType_, float addValue_) {
    auto e = std::make_shared<CurrencyChangeEvent>();
    e->currencyType = currencyType_;
    e->addValue = addValue_;
    return e;
  }
};
