/*
 * Climbs from a node to the root, asking the active groups on the way whether it may take input.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace eng {

bool CanvasGroup::AllowsInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->parent()) {
    for (auto* g : n->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups_, so a group that ignores its parents can still refuse.
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

}  // namespace eng
