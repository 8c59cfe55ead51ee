/*
 * Maintains the node tree and the activity that follows from it. A node with a parent is owned by
 * that parent's child list, so moving it means moving its unique_ptr. Creating, reparenting and
 * switching nodes all end in UpdateActivity, which runs Awake, OnEnable and OnDisable and queues
 * Start. Those callbacks may change or destroy parts of the tree, so objects are re-checked
 * through Ref handles afterwards. Deferred destruction is handed to World.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/detail/SafeCall.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)), rect_(this) {}

Node::~Node() {
  // Children and components go with the node; their callbacks ran in World::DestroyNodeNow.
  children_.clear();
  // Cleared explicitly to come after the children: members are destroyed in reverse order of
  // declaration, which would take components_ first.
  components_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
  if (!parent) parent = SceneManager::ActiveScene().root();
  auto owned = std::make_unique<Node>(std::move(name));
  Node* raw = owned.get();
  raw->parent_ = parent;
  parent->children_.push_back(std::move(owned));
  raw->UpdateActivity(parent->activeInHierarchy_);
  return raw;
}

// For "a/b" the first pass matches "a" and drops two characters, and "b" has no slash, which ends
// the walk. An empty path returns this node. Among siblings of the same name the first is
// followed, with no going back to try the next.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part && !ch->IsDestroyRequested()) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name && !ch->IsDestroyRequested()) return ch.get();
    if (Node* n = ch->FindDeep(name)) return n;
  }
  return nullptr;
}

// The caller receives ownership, so dropping the result destroys the node and its subtree. A node
// without a parent gives null.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> owned = std::move(*it);
  sib.erase(it);
  parent_ = nullptr;
  return owned;
}

void Node::SetParent(Node* newParent, int index, bool keepWorldPosition) {
  if (!newParent) newParent = SceneManager::ActiveScene().root();
  // Such a move would make the subtree own itself and cut it off from the scene.
  if (newParent == this || newParent->IsChildOf(this)) {
    Log::Error(fmt::format("Node '{}' cannot become a child of itself or of its own descendant", name_));
    return;
  }
  if (!parent_) {
    Log::Error(fmt::format("Node '{}' is a scene root and cannot be moved", name_));
    return;
  }
  Vec2 world = rect_.position();
  std::unique_ptr<Node> owned = DetachFromParent();
  auto& sib = newParent->children_;
  // Checked after detaching, so within the same parent the index counts the remaining siblings:
  // moving A to 2 in A, B, C gives B, C, A.
  if (index < 0 || index > static_cast<int>(sib.size())) index = static_cast<int>(sib.size());
  sib.insert(sib.begin() + index, std::move(owned));
  parent_ = newParent;
  RectTransform::Touch();
  if (keepWorldPosition) rect_.setPosition(world);
  // Comes last because it can run callbacks, which must find the node already linked and placed.
  UpdateActivity(newParent->activeInHierarchy_);
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = siblingIndex();
  // Here the node itself is still in the list, so the last valid index is size - 1;
  // SetAsLastSibling relies on -1 ending up there.
  if (index < 0 || index >= static_cast<int>(sib.size())) index = static_cast<int>(sib.size()) - 1;
  if (cur == index) return;
  std::unique_ptr<Node> owned = std::move(sib[cur]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(owned));
  RectTransform::Touch();
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A node without a parent can only be active as the root of a scene.
  UpdateActivity(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  auto* b = dynamic_cast<Behaviour*>(c);
  // On an inactive node nothing runs yet; UpdateActivity calls Awake once the node becomes active.
  if (!b || !activeInHierarchy_) return;
  Ref<Behaviour> alive(b);
  // Set before the call, so that an activity change made inside Awake does not run Awake again.
  b->awoken_ = true;
  detail::SafeCall(b, "Awake", [&] { b->Awake(); });
  if (alive && b->enabled_ && activeInHierarchy_ && !b->enabledState_ && !b->destroyed_) {
    b->enabledState_ = true;
    detail::SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
  }
  if (alive && !b->started_) World::QueueStart(b);
}

void Node::UpdateActivity(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // If the result is unchanged, the subtree needs no update. A child with activeSelf_ false
  // therefore stops the walk when its parent is switched on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Ref<Node> self(this);
  // Components of this node first, then the children; callbacks may change the tree, so walk
  // snapshots and re-check what is still there.
  std::vector<Ref<Behaviour>> behaviours;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
  for (auto& ref : behaviours) {
    Behaviour* b = ref.get();
    // If a callback switched the node back, a nested pass has already dealt with the newer state,
    // and the rest of this one is skipped.
    if (!b || b->destroyed_ || !self || activeInHierarchy_ != now) continue;
    if (now) {
      if (!b->awoken_) {
        b->awoken_ = true;
        detail::SafeCall(b, "Awake", [&] { b->Awake(); });
      }
      if (ref && b->enabled_ && !b->enabledState_ && activeInHierarchy_) {
        b->enabledState_ = true;
        detail::SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
      }
      if (ref && !b->started_ && b->enabledState_) World::QueueStart(b);
    } else if (b->enabledState_) {
      b->enabledState_ = false;
      detail::SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
  }
  if (!self) return;
  std::vector<Ref<Node>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  // A child that a callback moved away was updated by its own SetParent. The others get the
  // current activity, which may differ from now.
  for (auto& k : kids)
    if (Node* ch = k.get(); ch && ch->parent_ == this) ch->UpdateActivity(activeInHierarchy_);
}

void Node::DontDestroyOnLoad() {
  survives_ = true;
  Node* proot = SceneManager::PersistentScene().root();
  if (parent_ != proot) SetParent(proot);
}

// Erasing the entry destroys the component at once, without calling OnDisable or OnDestroy from
// here.
void Node::RemoveComponentNow(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

void Destroy(Node* node) {
  if (node && !node->IsDestroyRequested()) World::QueueDestroy(node);
}

void Destroy(Component* component) {
  if (component && !component->IsDestroyRequested()) World::QueueDestroy(component);
}

void DestroyImmediate(Node* node) {
  if (node) World::DestroyNodeNow(node);
}

}  // namespace eng
