/*
 * Walks the persistent scene, then the active one, applying a node's enabled layout groups before
 * going down to its children.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {
namespace {

void Walk(Node* node) {
  // An inactive node ends the walk for its whole subtree.
  if (!node || !node->activeInHierarchy()) return;
  for (auto& c : node->components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled() && !g->IsDestroyRequested())
      g->ApplyLayout();
  for (auto& child : node->children()) Walk(child.get());
}

}  // namespace

void UiLayout::Run() {
  Walk(SceneManager::PersistentScene().root());
  Walk(SceneManager::ActiveScene().root());
}

}  // namespace eng
