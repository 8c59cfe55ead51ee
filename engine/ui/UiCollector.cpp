/*
 * Flattens the two scene trees into one list of graphics, then finds pointer hits by reading that
 * list backwards. The walk passes a context down the tree, holding opacity, hit blocking, clip,
 * layer and order, and each graphic is stored with a snapshot of it. A stable sort by layer and
 * order then leaves equal entries in tree order.
 */
#include "engine/ui/UiCollector.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace eng {
namespace {

// Rectangles that do not meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
// give x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void UiCollector::Collect(std::vector<UiItem>& out) {
  out.clear();
  // Walked first, so at equal layer and order the active scene draws over the persistent one.
  Walk(SceneManager::PersistentScene().root(), {}, out);
  Walk(SceneManager::ActiveScene().root(), {}, out);
  // Records the tree position before the sort changes the order.
  for (size_t i = 0; i < out.size(); ++i) out[i].sequence = static_cast<int>(i);
  std::stable_sort(out.begin(), out.end(), [](const UiItem& a, const UiItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
}

// The context is taken by value: changes made here reach this node and its subtree, but not its
// siblings.
void UiCollector::Walk(Node* node, Context ctx, std::vector<UiItem>& out) {
  if (!node || !node->activeInHierarchy()) return;
  // A separate pass before the graphics, so a canvas or group affects its own node's graphics
  // whatever the component order.
  for (auto& comp : node->components()) {
    Component* c = comp.get();
    if (c->IsDestroyRequested()) continue;
    if (auto* canvas = dynamic_cast<Canvas*>(c)) {
      if (canvas->enabled() && canvas->overrideSorting()) {
        ctx.layer = canvas->sortingLayerIndex();
        ctx.order = canvas->sortingOrder();
      }
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      if (!group->enabled()) continue;
      // Opacity 0.5 under a parent's 0.5 gives 0.25; a group that ignores its parents stays at
      // 0.5.
      if (group->ignoreParentGroups()) {
        ctx.state.alpha = group->alpha();
        ctx.blocksRaycasts = group->blocksRaycasts();
      } else {
        ctx.state.alpha *= group->alpha();
        ctx.blocksRaycasts = ctx.blocksRaycasts && group->blocksRaycasts();
      }
    }
  }
  for (auto& comp : node->components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
    out.push_back({g, ctx.state, ctx.blocksRaycasts, ctx.layer, ctx.order, 0});
  }
  // A mask clips what lies below it, not its own graphic.
  for (auto& comp : node->components()) {
    auto* mask = dynamic_cast<RectMask*>(comp.get());
    if (!mask || !mask->enabled() || mask->IsDestroyRequested()) continue;
    Rect r = mask->CanvasRect();
    // The first mask sets the clip and nested ones can only shrink it.
    ctx.state.clip = ctx.state.clipped ? Intersect(ctx.state.clip, r) : r;
    ctx.state.clipped = true;
  }
  for (auto& child : node->children()) Walk(child.get(), ctx, out);
}

Graphic* UiCollector::TopHit(const std::vector<UiItem>& items, Vec2 p) {
  // From the back of the list, as the last drawn is on top; a rejected item lets the ones beneath
  // it be tried.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const UiItem& item = *it;
    if (!item.blocksRaycasts || !item.graphic->raycastTarget()) continue;
    if (item.state.clipped && !item.state.clip.Contains(p)) continue;
    if (item.graphic->HitTest(p)) return item.graphic;
  }
  return nullptr;
}

}  // namespace eng
