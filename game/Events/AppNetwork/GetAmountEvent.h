/*
 * Carries a success flag and a message about an amount request, but not the amount itself; Create
 * fills in both.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"

class GetAmountEvent : public GameEventOf<GetAmountEvent> {
 public:
  bool IsSuccess = false;
  std::string Msg = "";

  static std::shared_ptr<GetAmountEvent> Create(bool issuccess_, std::string msg_) {
    auto e = std::make_shared<GetAmountEvent>();
    e->IsSuccess = issuccess_;
    e->Msg = std::move(msg_);
    return e;
  }
};
