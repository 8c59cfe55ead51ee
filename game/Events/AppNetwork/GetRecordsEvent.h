/*
 * Carries a success flag and a message about a records request; the records themselves are not
 * part of the event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"

class GetRecordsEvent : public GameEventOf<GetRecordsEvent> {
 public:
  bool IsSuccess = false;
  std::string Msg = "";

  static std::shared_ptr<GetRecordsEvent> Create(bool issuccess_, std::string msg_) {
    auto e = std::make_shared<GetRecordsEvent>();
    e->IsSuccess = issuccess_;
    e->Msg = std::move(msg_);
    return e;
  }
};
