#pragma once
// Components live on nodes. A Behaviour is a component with the lifecycle calls; each hook says
// when the engine calls it.
#include <string>

#include "engine/core/Object.h"

namespace eng {

class Node;
class RectTransform;

class Component : public Object {
 public:
  ~Component() override = default;

  Node* node() const { return node_; }
  RectTransform& rect() const;
  const std::string& name() const;
  // Convenience lookups on the owning node.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

 protected:
  Component() = default;

 private:
  friend class Node;
  friend class World;
  Node* node_ = nullptr;
};

class Behaviour : public Component {
 public:
  // Called once, when the component first lives on an active node (at once if the node is active
  // when the component is added, otherwise when the node first becomes active).
  virtual void Awake() {}
  // Called whenever the component becomes enabled and its node active in the hierarchy.
  virtual void OnEnable() {}
  // Called once, in the frame after the component was enabled for the first time, before its
  // first Update.
  virtual void Start() {}
  // Called every frame while enabled and active, in tree order.
  virtual void Update() {}
  // Called whenever the component stops being enabled and active (also before OnDestroy).
  virtual void OnDisable() {}
  // Called once when the component or its node is destroyed, if Awake ran.
  virtual void OnDestroy() {}
  // Application calls, delivered to every awake behaviour (active or not, as the platform does
  // for enabled scripts only: we deliver to enabled and active ones).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Node;
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // whether OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
};

}  // namespace eng
