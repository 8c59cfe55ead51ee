/*
 * Carries a prop type and an integer amount; Create sets both, and an event made without it stands
 * for PropType::None and 0.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"
#include "Datas/ArchiveData/Enums.h"

class PropCountChangeEvent : public GameEventOf<PropCountChangeEvent> {
 public:
  PropType propType = PropType::None;
  int32_t addValue = 0;

  static std::shared_ptr<PropCountChangeEvent> Create(PropType propType_, int32_t addValue_) {
    auto e = std::make_shared<PropCountChangeEvent>();
    e->propType = propType_;
    e->addValue = addValue_;
    return e;
  }
};
