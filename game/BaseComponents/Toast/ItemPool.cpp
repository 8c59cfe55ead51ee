/*
 * Keeps a queue of inactive node copies: GetItem takes from the front, ReturnItem appends at the
 * back, and copies are built when the pool wakes or the queue runs dry. Users record what they
 * took in activeItems, so that OnDestroy can reach the copies still in use as well as the queued
 * ones.
 */
#include "BaseComponents/Toast/ItemPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

eng::Node* ItemPool::BuildItem(eng::Node* parent) {
  if (!itemTemplate) {
    eng::Log::Error("ItemPool on " + node()->name() + " has no template to copy.");
    return nullptr;
  }
  return itemTemplate(parent);
}

eng::Node* ItemPool::CreateNewItem() {
  eng::Node* parent = root.get() ? root.get() : node();
  eng::Node* item = BuildItem(parent);
  if (!item) return nullptr;
  item->SetActive(false);
  itemPool.emplace_back(item);
  return item;
}

void ItemPool::InitializePool() {
  for (int i = 0; i < POOL_SIZE; ++i)
    if (!CreateNewItem()) return;  // logged once; GetItem will say it again
}

eng::Node* ItemPool::GetItem() {
  while (!itemPool.empty()) {
    eng::Ref<eng::Node> item = itemPool.front();
    itemPool.pop_front();
    if (item.IsUsable()) return item.get();  // a copy destroyed from outside is skipped
  }
  // The queue is empty here, so the copy that CreateNewItem appends is the one at the back.
  if (!CreateNewItem()) return nullptr;
  eng::Node* item = itemPool.back().get();
  itemPool.pop_back();
  return item;
}

void ItemPool::ReturnItem(eng::Node* item) {
  if (!item) return;
  item->SetActive(false);
  // References whose node is already gone are swept out along with the returned copy.
  std::erase_if(activeItems, [item](const eng::Ref<eng::Node>& r) { return !r || r.get() == item; });
  // Returning a copy twice must not queue it twice, or two users would later hold the same node.
  bool queued = std::any_of(itemPool.begin(), itemPool.end(), [item](const eng::Ref<eng::Node>& r) { return r.get() == item; });
  if (!queued) itemPool.emplace_back(item);
}

void ItemPool::Awake() {
  if (!root.get()) root = node();
  InitializePool();
}

void ItemPool::OnDestroy() {
  auto drop = [](eng::Ref<eng::Node>& ref) {
    if (eng::Node* item = ref.get()) {
      eng::Tweens::Kill(item);
      eng::Destroy(item);
    }
  };
  for (auto& ref : activeItems) drop(ref);
  for (auto& ref : itemPool) drop(ref);
  activeItems.clear();
  itemPool.clear();
}
