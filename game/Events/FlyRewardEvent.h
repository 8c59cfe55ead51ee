/*
 * Carries a currency type and an amount for a flying reward. The amount is an integer, so it is
 * not rounded as the float in CurrencyChangeEvent can be.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"
#include "Datas/ArchiveData/Enums.h"

class FlyRewardEvent : public GameEventOf<FlyRewardEvent> {
 public:
  CurrencyType currencyType = CurrencyType::None;
  int32_t addValue = 0;

  static std::shared_ptr<FlyRewardEvent> Create(CurrencyType currencyType_, int32_t addValue_) {
    auto e = std::make_shared<FlyRewardEvent>();
    e->currencyType = currencyType_;
    e->addValue = addValue_;
    return e;
  }
};
