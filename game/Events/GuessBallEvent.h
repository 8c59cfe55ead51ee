/*
 * Carries only whether a guess-ball game succeeded; Create sets the flag on a new shared event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"

class GuessBallEvent : public GameEventOf<GuessBallEvent> {
 public:
  bool IsSuccess = false;

  static std::shared_ptr<GuessBallEvent> Create(bool issuccess_) {
    auto e = std::make_shared<GuessBallEvent>();
    e->IsSuccess = issuccess_;
    return e;
  }
};
