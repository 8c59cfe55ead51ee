/*
 * Drives behaviours through Start, Update, OnDisable and OnDestroy, and replaces the active scene.
 * A frame first calls RunStartsAndUpdates, then EndOfFrame, which frees what was queued for
 * destruction and performs the queued loads. Both work on the queues in WorldState. User callbacks
 * can destroy objects or queue more work at nearly any point, so the code iterates over snapshots
 * of Ref handles, checks them before use and sets state flags before making the call.
 */
#include "engine/core/World.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/SafeCall.h"
#include "engine/core/detail/WorldState.h"

namespace eng {

using detail::WorldState;

void World::QueueStart(Behaviour* b) { WorldState::Get().pendingStart.emplace_back(b); }

void World::CollectBehaviours(Node* node, std::vector<Ref<Behaviour>>& out) {
  // An inactive node hides its whole subtree, so the children need no check from here.
  if (!node->activeInHierarchy()) return;
  for (auto& c : node->components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled_) out.emplace_back(b);
  for (auto& ch : node->children_) CollectBehaviours(ch.get(), out);
}

void World::RunStartsAndUpdates() {
  auto& w = WorldState::Get();
  // Starts first; behaviours enabled during these Starts start next frame.
  std::vector<Ref<Behaviour>> starting;
  // Swapping empties the shared queue first, so a Start that queues more behaviours cannot disturb
  // this loop.
  starting.swap(w.pendingStart);
  for (auto& ref : starting) {
    Behaviour* b = ref.get();
    if (!b || b->started_ || b->destroyed_ || !b->enabledState_ || b->IsDestroyRequested()) continue;
    b->started_ = true;
    detail::SafeCall(b, "Start", [&] { b->Start(); });
  }
  // Updates over a snapshot: nodes created during the walk are not visited this frame.
  std::vector<Ref<Behaviour>>& walk = w.walk;
  walk.clear();
  if (w.persistent) CollectBehaviours(w.persistent->root(), walk);
  if (w.active) CollectBehaviours(w.active->root(), walk);
  for (auto& ref : walk) {
    Behaviour* b = ref.get();
    // A behaviour enabled during the Starts above is in the walk but not started, so its first
    // Update waits until its Start has run. The flags are read again here because an earlier
    // Update may have changed them.
    if (!b || !b->started_ || !b->enabledState_ || b->IsDestroyRequested()) continue;
    detail::SafeCall(b, "Update", [&] { b->Update(); });
  }
  walk.clear();
}

void World::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
  auto& w = WorldState::Get();
  // A local list, unlike the shared walk buffer, lets fn start another walk without overwriting
  // this one.
  std::vector<Ref<Behaviour>> list;
  if (w.persistent) CollectBehaviours(w.persistent->root(), list);
  if (w.active) CollectBehaviours(w.active->root(), list);
  for (auto& ref : list)
    if (Behaviour* b = ref.get(); b && b->enabledState_) fn(*b);
}

void World::MarkSubtree(Node* node) {
  // Handles report "destroy requested" for the whole subtree at once.
  World::MarkRequested(node);
  for (auto& c : node->components()) World::MarkRequested(c.get());
  for (auto& ch : node->children()) MarkSubtree(ch.get());
}

// Marks the object now but leaves it in memory until FlushDestroys, so code still running on it
// this frame can finish.
void World::QueueDestroy(Object* object) {
  if (auto* n = dynamic_cast<Node*>(object)) {
    if (!n->parent()) {
      Log::Error(fmt::format("Scene root '{}' cannot be destroyed", n->name()));
      return;
    }
    MarkSubtree(n);
  } else {
    MarkRequested(object);
  }
  WorldState::Get().destroyQueue.emplace_back(object);
}

void World::RunDestroyCallbacks(Node* node) {
  Ref<Node> self(node);
  // Disable callbacks for the whole subtree first (as a deactivation would), then OnDestroy.
  std::vector<Ref<Behaviour>> list;
  std::function<void(Node*)> gather = [&](Node* n) {
    for (auto& c : n->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& ch : n->children_) gather(ch.get());
  };
  gather(node);
  // Two passes: each OnDisable in the subtree runs before the first OnDestroy, so OnDestroy never
  // meets a sibling still enabled from before.
  for (auto& ref : list)
    if (Behaviour* b = ref.get(); b && b->enabledState_) {
      b->enabledState_ = false;
      detail::SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
  for (auto& ref : list)
    if (Behaviour* b = ref.get(); b && !b->destroyed_) {
      // Set before the call, so a nested destroy from inside OnDestroy does not run it twice. A
      // behaviour that never awoke gets no OnDestroy.
      b->destroyed_ = true;
      if (b->awoken_) detail::SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
}

void World::DestroyNodeNow(Node* node) {
  if (!node->parent()) {
    Log::Error(fmt::format("Scene root '{}' cannot be destroyed", node->name()));
    return;
  }
  MarkSubtree(node);
  Ref<Node> alive(node);
  RunDestroyCallbacks(node);
  // A callback may already have deleted or detached the node; alive must be tested first, as node
  // may dangle.
  if (!alive || !node->parent()) return;
  std::unique_ptr<Node> owned = node->DetachFromParent();
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  // Read before the callbacks, because c may be gone after them.
  Node* n = c->node();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    Ref<Behaviour> alive(b);
    if (b->enabledState_) {
      b->enabledState_ = false;
      detail::SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
    if (alive && !b->destroyed_) {
      b->destroyed_ = true;
      if (b->awoken_) detail::SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    if (!alive) return;
  }
  n->RemoveComponentNow(c);
}

void World::FlushDestroys() {
  auto& w = WorldState::Get();
  // OnDestroy may destroy more; keep going until the queue stays empty.
  while (!w.destroyQueue.empty()) {
    // Callbacks append to destroyQueue, which would invalidate iterators if the loop ran over it
    // directly.
    std::vector<Ref<Object>> batch;
    batch.swap(w.destroyQueue);
    for (auto& ref : batch) {
      Object* o = ref.get();
      // Empty when the object went earlier, for example a child queued together with its parent.
      if (!o) continue;
      if (auto* n = dynamic_cast<Node*>(o)) {
        if (n->parent()) DestroyNodeNow(n);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
      }
    }
  }
}

void World::ProcessSceneLoads() {
  auto& w = WorldState::Get();
  while (!w.pendingLoads.empty()) {
    auto op = w.pendingLoads.front();
    // Removed before the builder runs, so a load queued by a builder or callback joins the end and
    // is handled in this same loop. With A and B queued, A is built, then torn down, and B stays
    // active.
    w.pendingLoads.erase(w.pendingLoads.begin());
    auto it = w.builders.find(op->sceneName);
    if (it == w.builders.end()) {
      Log::Error(fmt::format("Scene '{}' is not registered; the load is ignored", op->sceneName));
      op->isDone = true;
      op->progress = 1;
      if (op->completed) op->completed(false);
      continue;
    }
    // Single mode: every node of the current scene goes, except those marked to survive (they
    // already live in the persistent scene).
    if (w.active) {
      Node* root = w.active->root();
      while (root->childCount() > 0) DestroyNodeNow(root->child(root->childCount() - 1));
      // Clears what the old scene's callbacks queued before its root is replaced.
      FlushDestroys();
    }
    // Installed before building, so ActiveScene() inside the builder returns the new scene.
    w.active = std::make_unique<Scene>(op->sceneName);
    op->progress = 0.9f;
    // A copy, so the builder may register its own name again without destroying the function being
    // run.
    auto builder = it->second;
    builder(*w.active);
    op->isDone = true;
    op->succeeded = true;
    op->progress = 1;
    if (op->completed) op->completed(true);
#if defined(__GLIBC__)
    // The old scene's memory goes back to the system rather than staying with the allocator.
    malloc_trim(0);
#endif
  }
}

void World::EndOfFrame() {
  FlushDestroys();
  ProcessSceneLoads();
  // Catches objects that builders or completion callbacks asked to destroy.
  FlushDestroys();
}

// Registered builders are kept, so scenes can be loaded again afterwards; queued loads are dropped
// without calling completed.
void World::Reset() {
  auto& w = WorldState::Get();
  for (Scene* s : {w.active.get(), w.persistent.get()}) {
    if (!s) continue;
    Node* root = s->root();
    while (root->childCount() > 0) DestroyNodeNow(root->child(root->childCount() - 1));
  }
  w.destroyQueue.clear();
  w.pendingLoads.clear();
  w.pendingStart.clear();
  w.active.reset();
  w.persistent.reset();
}

static int CountNodes(Node* n) {
  int c = 1;
  for (auto& ch : n->children()) c += CountNodes(ch.get());
  return c;
}

// Scene roots are not counted: a root with two children, one of which has a child, gives 4 - 1 =
// 3.
int World::NodeCount() {
  auto& w = WorldState::Get();
  int n = 0;
  if (w.active) n += CountNodes(w.active->root()) - 1;
  if (w.persistent) n += CountNodes(w.persistent->root()) - 1;
  return n;
}

}  // namespace eng
