/*
 * Forwards component lookups to the node and turns enable changes into lifecycle calls, Awake
 * first and once.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace eng {

RectTransform& Component::rect() const { return node_->rect(); }
const std::string& Component::name() const { return node_->name(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && node() && node()->activeInHierarchy(); }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive node only the flag changes.
  if (!node() || !node()->activeInHierarchy() || destroyed_) return;
  if (on) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may have disabled the behaviour again, so the flag is reread.
    if (enabled_ && !enabledState_) {
      enabledState_ = true;
      OnEnable();
      if (!started_) World::QueueStart(this);
    }
  } else if (enabledState_) {
    enabledState_ = false;
    OnDisable();
  }
}

}  // namespace eng
