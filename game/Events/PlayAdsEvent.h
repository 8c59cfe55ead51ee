/*
 * Carries the kind of ad, whether it succeeded and its description.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"
#include "Events/AdType.h"

class PlayAdsEvent : public GameEventOf<PlayAdsEvent> {
 public:
  ::AdType AdType = ::AdType::None;
  bool IsSuccess = false;
  std::string AdDesc = "";

  /* The leading :: is needed because the member AdType hides the enumeration of the same name
     inside this class. */
  static std::shared_ptr<PlayAdsEvent> Create(::AdType adtype_, bool issuccess_, std::string addesc_) {
    auto e = std::make_shared<PlayAdsEvent>();
    e->AdType = adtype_;
    e->IsSuccess = issuccess_;
    e->AdDesc = std::move(addesc_);
    return e;
  }
};
