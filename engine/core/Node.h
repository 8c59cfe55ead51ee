#pragma once
// Node: a scene object. It owns its children and its components and always has a RectTransform.
// Activity follows the parent: a node is active in the hierarchy when it and all its ancestors are
// active. Destroy is deferred to the end of the frame (see World).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Scene;

class Node final : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // Creates a node under parent; a null parent means the root of the active scene.
  static Node* Create(std::string name, Node* parent = nullptr);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Finds a descendant by a path of child names, "a/b/c".
  Node* Find(std::string_view path) const;
  // Finds the first descendant (depth first) with the name.
  Node* FindDeep(std::string_view name) const;
  // Moves this node under newParent (null: the active scene's root) at index (-1: last).
  void SetParent(Node* newParent, int index = -1, bool keepWorldPosition = false);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Node* ancestor) const;
  Scene* scene() const;
  Node* root();

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Kept alive across scene loads (moves the node to the persistent root).
  void DontDestroyOnLoad();
  bool survivesSceneLoad() const { return survives_; }

 private:
  friend class World;
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> component);
  void UpdateActivity(bool parentActive);
  void RemoveComponentNow(Component* c);
  std::unique_ptr<Node> DetachFromParent();

  std::string name_;
  std::string tag_;
  RectTransform rect_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on scene roots only
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool survives_ = false;
};

template <class T>
T* Component::GetComponent() const { return node_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return node_->GetComponentInParent<T>(); }

// Deferred destruction: the object goes away at the end of the current frame.
void Destroy(Node* node);
void Destroy(Component* component);
// Destruction now; never call it on a node whose behaviours are running up the stack.
void DestroyImmediate(Node* node);

}  // namespace eng
