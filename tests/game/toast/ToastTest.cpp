/*
 * Drives the toast service and the item pool beneath it by stepping frames and counting nodes.
 * ToastComponent::Toast reaches the component through its static instance, takes a node from
 * itemPool or makes one, and keeps it in activeItems until its slide, hold and drift are over,
 * when it goes back to the pool. The Pools tests use ItemPool directly and must set its template
 * and size before its node becomes active, because activation fills the queue.
 */
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/CoreFixture.h"

namespace {

class Toasts : public CoreFixture {
 protected:
  Toasts() {
    // Game speed is static and outlives the fixture, so it is set to 1 here and again in the
    // destructor; one test pauses the game.
    BaseComponent::SetGameSpeed(1);
    eng::Node* node = eng::Node::Create("ToastRoot", Root());
    node->rect().SetStretched();
    toasts_ = node->AddComponent<ToastComponent>();
  }
  ~Toasts() override { BaseComponent::SetGameSpeed(1); }
  ToastComponent* toasts_;
};

TEST_F(Toasts, SixAtOnceTakeFiveFromThePoolAndOneNewAndAllComeBack) {
  ASSERT_EQ(ToastComponent::instance, toasts_);
  EXPECT_EQ(toasts_->itemPool.size(), 5u) << "made in advance";
  for (int i = 0; i < 6; ++i) ToastComponent::Toast("Toast " + std::to_string(i));
  EXPECT_TRUE(toasts_->itemPool.empty());
  EXPECT_EQ(toasts_->activeItems.size(), 6u);
  EXPECT_EQ(toasts_->node()->childCount(), 6);
  for (auto& item : toasts_->activeItems) EXPECT_TRUE(item->activeSelf());
  // 140 frames at 60 a second are about 2.33 s, against 2.1 s for a whole toast.
  Step(60 * 2 + 20);  // 0.3 + 1.5 + 0.3 s and a little
  EXPECT_TRUE(toasts_->activeItems.empty());
  EXPECT_EQ(toasts_->itemPool.size(), 6u);
  for (auto& item : toasts_->itemPool) EXPECT_FALSE(item->activeSelf());
}

TEST_F(Toasts, SlidesUpHoldsAndDriftsAwayOnRealTime) {
  BaseComponent::PauseGame();  // toasts show while a panel has paused the game
  ToastComponent::Toast("Not enough coins!");
  ASSERT_EQ(toasts_->activeItems.size(), 1u);
  eng::Node* toast = toasts_->activeItems.front().get();
  auto* group = toast->GetComponent<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<eng::Text>(true)->text(), "Not enough coins!");
  EXPECT_FLOAT_EQ(toast->rect().anchoredPosition().y, -0.3f * eng::Screen::canvasHeight());
  EXPECT_EQ(group->alpha(), 0);
  Step(1 + 18);  // 0.3 s after the first (zero-length) frame
  EXPECT_NEAR(toast->rect().anchoredPosition().y, 0, 0.01f);
  EXPECT_NEAR(group->alpha(), 1, 0.001f);
  Step(60);  // holding
  EXPECT_NEAR(toast->rect().anchoredPosition().y, 0, 0.01f);
  // The hold lasts 90 frames: 60 have passed, 30 remain, then 18 frames (0.3 s) of drifting.
  Step(30 + 18);
  EXPECT_NEAR(toast->rect().anchoredPosition().y, ToastComponent::MOVE_DISTANCE, 0.01f);
  Step(2);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_TRUE(toasts_->activeItems.empty());
}

TEST_F(Toasts, NothingHappensWithoutAToastService) {
  eng::Destroy(toasts_->node());
  Step();
  EXPECT_EQ(ToastComponent::instance, nullptr);
  eng::LogCapture log;
  ToastComponent::Toast("nobody listens");
  EXPECT_TRUE(log.Lines().empty());
}

class Pools : public CoreFixture {};

TEST_F(Pools, ReturningTwiceQueuesOnceAndAnEmptyQueueMakesACopy) {
  eng::Node* node = eng::Node::Create("Pool", Root());
  // Kept inactive while the size and template are set; SetActive(true) then makes the two items.
  node->SetActive(false);
  auto* pool = node->AddComponent<ItemPool>();
  pool->POOL_SIZE = 2;
  int made = 0;
  pool->itemTemplate = [&made](eng::Node* parent) { return eng::Node::Create("Item" + std::to_string(made++), parent); };
  node->SetActive(true);
  EXPECT_EQ(made, 2);
  eng::Node* a = pool->GetItem();
  eng::Node* b = pool->GetItem();
  eng::Node* c = pool->GetItem();
  EXPECT_EQ(made, 3);
  EXPECT_FALSE(c->activeSelf()) << "handed out inactive";
  // The test enters the items in activeItems itself, so ReturnItem has something to remove.
  pool->activeItems = {a, b, c};
  pool->ReturnItem(a);
  pool->ReturnItem(a);
  EXPECT_EQ(pool->itemPool.size(), 1u);
  EXPECT_EQ(pool->activeItems.size(), 2u);
  EXPECT_EQ(pool->GetItem(), a) << "first in, first out";
  // Had the double return queued a twice, this call would hand it out again.
  EXPECT_NE(pool->GetItem(), a);
}

TEST_F(Pools, TearDownDestroysCopiesUnderAnotherRoot) {
  eng::Node* holder = eng::Node::Create("Holder", Root());
  eng::Node* node = eng::Node::Create("Pool", Root());
  node->SetActive(false);
  auto* pool = node->AddComponent<ItemPool>();
  pool->root = holder;
  pool->itemTemplate = [](eng::Node* parent) { return eng::Node::Create("Item", parent); };
  node->SetActive(true);
  eng::Node* item = pool->GetItem();
  item->SetActive(true);
  pool->activeItems.emplace_back(item);
  // Five items were made under the holder; the one taken is among them.
  EXPECT_EQ(holder->childCount(), 5);
  eng::Destroy(node);
  Step();
  // The four queued items and the active one go with the pool, though their parent is not
  // destroyed.
  EXPECT_EQ(holder->childCount(), 0);
}

TEST_F(Pools, APoolWithoutATemplateSaysSo) {
  eng::LogCapture log;
  eng::Node* node = eng::Node::Create("Pool", Root());
  auto* pool = node->AddComponent<ItemPool>();
  EXPECT_TRUE(pool->itemPool.empty());
  EXPECT_EQ(pool->GetItem(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "has no template"));
}

}  // namespace
