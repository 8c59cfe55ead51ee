#pragma once
// A pool of inactive copies of one template, so short-lived UI pieces (toasts, chip notices,
// flying icons) are reused instead of made and destroyed each time. The template is a builder
// function (or an override of BuildItem) that makes one copy under a parent. POOL_SIZE copies are
// made when the pool wakes; an empty queue makes a new copy on the spot.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Node;
}

class ItemPool : public eng::Behaviour {
 public:
  using ItemBuilder = std::function<eng::Node*(eng::Node* parent)>;

  // Parent of every copy; the pool's own object when unset.
  eng::Ref<eng::Node> root;
  // The template; set before the pool wakes (or override BuildItem).
  ItemBuilder itemTemplate;
  int POOL_SIZE = 5;
  std::deque<eng::Ref<eng::Node>> itemPool;
  // Copies handed out and not returned yet, as recorded by the pool's user.
  std::vector<eng::Ref<eng::Node>> activeItems;

  // A copy from the queue (made on the spot when it is empty), inactive: the caller activates it
  // and records it in activeItems.
  eng::Node* GetItem();
  // Deactivates the copy, queues it and forgets it in activeItems.
  void ReturnItem(eng::Node* item);
  // Makes POOL_SIZE more copies.
  void InitializePool();
  // One inactive copy under root, queued.
  eng::Node* CreateNewItem();

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual eng::Node* BuildItem(eng::Node* parent);
};
