#pragma once
// Carries the chips of a sorted tube to the currency bar: a "+N" label rises from the tube while a
// fan of icons opens above it, then the icons fly one after the other to the counter's icon, each
// one raising FlyRewardEvent with its share so the counter counts up as they arrive. Everything
// runs on real time (panels pause the game). One flyer per game scene; the currency bar registers
// the objects the icons fly to.
//
// RewardFlyer.Scene.cpp fills the game scene's hooks with the flyers of this folder and of the game
// panel (InstallSceneHooks).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "BaseComponents/Toast/ItemPool.h"
#include "Datas/ArchiveData/Enums.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
struct GameSceneNodes;

class RewardFlyer : public ItemPool {
 public:
  static inline RewardFlyer* instance = nullptr;
  // The object the icons of each currency fly to; emptied when a flyer is created.
  static inline std::map<CurrencyType, eng::Ref<eng::Node>> flyTargetPosDict;

  static constexpr float FLY_TIME = 0.5f;        // the rise, and each icon's flight
  static constexpr float spreadAngleDeg = 80;    // the opening of the fan
  static constexpr float speed = 0.4f;           // the fan's opening time
  static constexpr float kFanStart = 0.1f;       // when the fan opens, into the rise
  static constexpr float kIconInterval = 0.05f;  // between two icons leaving
  // The rise is half a scene unit; a scene unit is 100 canvas units, as sprites are drawn.
  static constexpr float kRiseHeight = 50;
  static constexpr eng::Vec2 kIconBox{85, 88};
  static constexpr int kMinSpread = 30, kMaxSpread = 119;

  // Registers the target of a currency unless one is registered (and alive) already.
  static void SetFlyTargetPos(CurrencyType currencyType, eng::Node* target);
  static eng::Node* GetFlyTargetPos(CurrencyType currencyType);
  // A tube-reward flight from startPosition (canvas space). Nothing flies and callback is not
  // called when there is no flyer or no target for the currency (logged).
  static void FlyReward(CurrencyType currencyType, int32_t currencyCount, int32_t factor, eng::Vec3 startPosition,
                        std::function<void()> callback);
  // 5 icons for a plain reward, 10 for a multiplied one.
  static int32_t GetIconCount(int32_t factor) { return factor == 1 ? 5 : 10; }

  // Shared with the extra-reward flights: makes sure `icons` has at least n children (copies of its
  // first child) and hides them all.
  static void EnsureIcons(eng::Node* icons, int n);
  // Puts the currency's icon sprite on the first n icons, fitted into kIconBox (at once when the
  // sprite has been loaded before, else when it arrives).
  static void DressIcons(eng::Node* icons, int n, CurrencyType currencyType);
  // The unit vector `up` turned so that icon i of n sits in a fan of `openingDeg` degrees, the
  // first icon on the left.
  static eng::Vec2 FanDirection(int i, int n, float openingDeg);
  // The label colour of each currency.
  static eng::Color AmountColor(CurrencyType currencyType);

  // Fills GameSceneHooks with the reward flights: the scene build then adds the flyers, and the
  // game controller, the game panel and the prop buttons reach them through the hooks.
  static void InstallSceneHooks();
  // The flyers of one game scene: RewardFlyer and AmountFlyer under the flyer layer, and the
  // extra-reward flights on the game panel's two flight objects.
  static void BuildSceneParts(const GameSceneNodes& nodes);

  void Awake() override;
  void OnDestroy() override;

 protected:
  eng::Node* BuildItem(eng::Node* parent) override;

 private:
  void Fly(CurrencyType currencyType, int32_t currencyCount, int32_t factor, eng::Vec3 startPosition,
           eng::Node* target, std::function<void()> callback);
  void StartIconFlights(eng::Node* item, eng::Node* target, CurrencyType currencyType, int32_t share, int n,
                        std::function<void()> callback);
  // With reduced motion: every share lands at once.
  static void LandAtOnce(CurrencyType currencyType, int n, int32_t share, eng::Node* target,
                         const std::function<void()>& callback);
};
