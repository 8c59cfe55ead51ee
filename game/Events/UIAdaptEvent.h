/*
 * Carries a reference to the panel concerned.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"
#include "engine/core/Object.h"

/* Only declared here, so code that uses the panel's members must include its definition. */
class PanelBase;

class UIAdaptEvent : public GameEventOf<UIAdaptEvent> {
 public:
  eng::Ref<PanelBase> panel = {};

  static std::shared_ptr<UIAdaptEvent> Create(eng::Ref<PanelBase> panel_) {
    auto e = std::make_shared<UIAdaptEvent>();
    e->panel = std::move(panel_);
    return e;
  }
};
