/*
 * Carries a success flag and a message about binding an account; Create fills both into a new
 * shared event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"

class BindAccountEvent : public GameEventOf<BindAccountEvent> {
 public:
  bool IsSuccess = false;
  std::string Msg = "";

  static std::shared_ptr<BindAccountEvent> Create(bool issuccess_, std::string msg_) {
    auto e = std::make_shared<BindAccountEvent>();
    e->IsSuccess = issuccess_;
    e->Msg = std::move(msg_);
    return e;
  }
};
