#pragma once
// Whether a toast with exactly this message is on screen (scene tests read what the player reads).
#include <string>

#include "BaseComponents/Toast/ToastComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

inline bool ToastShowing(const std::string& message) {
  ToastComponent* toasts = ToastComponent::instance;
  if (!toasts) return false;
  for (auto& item : toasts->activeItems) {
    eng::Node* n = item.get();
    if (!n || !n->activeInHierarchy()) continue;
    if (auto* t = n->GetComponentInChildren<eng::Text>(true); t && t->text() == message) return true;
  }
  return false;
}
