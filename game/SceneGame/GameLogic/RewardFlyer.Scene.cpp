// The reward flights of the game scene: the scene build adds the flyers (BuildSceneParts) and the
// controller, the game panel and the prop buttons reach them through GameSceneHooks.
#include "BaseComponents/Panel/CanvasLayer.h"
#include "SceneGame/GameLogic/AmountFlyer.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "SceneGame/GamePanel/FlyExtraChipsRewards.h"
#include "SceneGame/GamePanel/FlyExtraCoinsRewards.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {
// A full-screen layer drawn on the effect sorting layer, above the tubes' own drawing order.
eng::Node* Layer(const char* name, eng::Node* parent) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetStretched();
  n->AddComponent<CanvasLayer>()->SetCanvas(SortingLayer::Effect, 10);
  return n;
}
}  // namespace

void RewardFlyer::InstallSceneHooks() {
  GameSceneHooks::BuildRewardParts = &RewardFlyer::BuildSceneParts;
  GameSceneHooks::FlyReward = [](CurrencyType type, int32_t count, int32_t factor, eng::Vec3 start,
                                 GameSceneHooks::Done done) { FlyReward(type, count, factor, start, std::move(done)); };
  GameSceneHooks::FlyExtraRewards = [](eng::Node* flyObject, CurrencyType type, int32_t count, int32_t factor,
                                       GameSceneHooks::Done done) {
    auto* flight = flyObject ? flyObject->GetComponent<FlyExtraCoinsRewards>() : nullptr;
    if (!flight) {
      eng::Log::Error("The extra-reward flight object has no flight component.");
      return;
    }
    flight->FlyRewards(count, factor, GetFlyTargetPos(type), std::move(done));
  };
  GameSceneHooks::FlyAmount = [](eng::Vec3 target, int32_t value) { AmountFlyer::FlyAmount(target, value); };
}

void RewardFlyer::BuildSceneParts(const GameSceneNodes& nodes) {
  if (eng::Node* root = nodes.flyerRoot) {
    // The chips' flyer first: it forgets the targets of the last scene before the currency bar
    // of this one registers its icons.
    Layer("RewardFlyer", root)->AddComponent<RewardFlyer>();
    Layer("AmountFlyer", root)->AddComponent<AmountFlyer>();
  }
  if (nodes.flyCoins && !nodes.flyCoins->GetComponent<FlyExtraCoinsRewards>())
    nodes.flyCoins->AddComponent<FlyExtraCoinsRewards>();
  if (nodes.flyChips && !nodes.flyChips->GetComponent<FlyExtraCoinsRewards>())
    nodes.flyChips->AddComponent<FlyExtraChipsRewards>();
}
