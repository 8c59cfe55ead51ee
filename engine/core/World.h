#pragma once
// World runs the lifecycle of every node: pending Starts, Updates in tree order, deferred
// destruction, scene loads and the application calls. The App calls these at fixed points of the
// frame; tests may call them directly.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Behaviour;
class Component;
class Node;
class Scene;
struct SceneLoadOperation;

class World {
 public:
  // Step 4 of the frame: Start of behaviours not yet started, then Update of every active one.
  static void RunStartsAndUpdates();
  // Step 7 of the frame: objects destroyed this frame go away, then pending scene loads happen.
  static void EndOfFrame();
  // Calls fn on every enabled behaviour of an active node, in tree order (persistent scene first).
  static void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);
  // Destroys every scene and node now (OnDisable and OnDestroy run); used at shutdown and by tests.
  static void Reset();
  // Nodes currently alive in all scenes (for diagnostics and tests).
  static int NodeCount();

 private:
  friend class Node;
  friend class Behaviour;
  friend class SceneManager;
  friend void Destroy(Node*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(Node*);

  static void QueueStart(Behaviour* b);
  static void MarkRequested(Object* o) { o->MarkDestroyRequested(); }
  static void MarkSubtree(Node* node);
  static void QueueDestroy(Object* object);
  static void FlushDestroys();
  static void DestroyNodeNow(Node* node);
  static void DestroyComponentNow(Component* c);
  static void RunDestroyCallbacks(Node* node);
  static void ProcessSceneLoads();
  static void CollectBehaviours(Node* node, std::vector<Ref<Behaviour>>& out);
};

}  // namespace eng
