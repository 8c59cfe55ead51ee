/*
 * Carries a success flag and a message about a payout; Create moves the text into a new shared
 * event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"

class PayoutEvent : public GameEventOf<PayoutEvent> {
 public:
  bool IsSuccess = false;
  std::string Msg = "";

  static std::shared_ptr<PayoutEvent> Create(bool issuccess_, std::string msg_) {
    auto e = std::make_shared<PayoutEvent>();
    e->IsSuccess = issuccess_;
    e->Msg = std::move(msg_);
    return e;
  }
};
