#pragma once
// Where the game scene reaches services that other parts of the game fill in: the reward flights
// (RewardFlyer, FlyExtraCoinsRewards / FlyExtraChipsRewards, AmountFlyer), the ad manager, and the
// HUD parts of the wallet (currency bar, exchange element). An empty hook means the service is not
// there yet: the scene then does the plain thing (credits at once, reports "no ad") so a level
// always goes on. See game/SceneGame/README.md for who fills which hook.
#include <cstdint>
#include <functional>
#include <string>

#include "Datas/ArchiveData/Enums.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

// The nodes of the game scene that other parts hang their pieces on.
struct GameSceneNodes {
  eng::Node* sceneRoot = nullptr;     // the scene's canvas root
  eng::Node* gamePanel = nullptr;     // GamePanel
  eng::Node* topBar = nullptr;        // the top bar of the game panel
  eng::Node* currencySlot = nullptr;  // where the currency bar goes (left of the top bar)
  eng::Node* exchangeSlot = nullptr;  // where the exchange element goes (right of the top bar)
  eng::Node* extraRewards = nullptr;  // GamePanel's ExtraRewards container
  eng::Node* flyCoins = nullptr;      // the coin flight object (text child, "Icons" child)
  eng::Node* flyChips = nullptr;      // the chip flight object
  eng::Node* flyerRoot = nullptr;     // a full-screen layer above the board for the flyers' pools
};

struct GameSceneHooks {
  using Done = std::function<void()>;

  // RewardFlyer::FlyReward(currency, count, factor, startPosition (world), callback).
  static inline std::function<void(CurrencyType, int32_t, int32_t, eng::Vec3, Done)> FlyReward;
  // FlyRewards(count, factor, targetPos, callback) of the flight component on flyObject
  // (GamePanel's FlyCoins or FlyChips); the hook finds the target of the currency itself.
  static inline std::function<void(eng::Node* flyObject, CurrencyType, int32_t, int32_t, Done)> FlyExtraRewards;
  // AmountFlyer::FlyAmount(targetPos (world), value).
  static inline std::function<void(eng::Vec3, int32_t)> FlyAmount;

  // Overrides of AdsManager::PlayRewardedAds(callback, desc) and PlayInterstitialAds(callback,
  // desc, adBreak) (tests); unset, the ad manager plays the ad.
  static inline std::function<void(std::function<void(bool)>, const std::string&)> PlayRewardedAds;
  static inline std::function<void(std::function<void(bool)>, const std::string&, bool)> PlayInterstitialAds;

  // GuideManager: starts the cash-out guide pointing at the exchange element (the guide closes it
  // and resumes the game). Unset: the level does not wait for a guide.
  static inline std::function<void(eng::Node* exchangeElement)> StartCashoutGuide;

  // Called once while the scene "Game" is built, after its own nodes exist: the reward flyers add
  // themselves here. BuildHudParts, when set, replaces the scene's own currency bar and exchange
  // element (CurrencyElement::Build, ExchangeElement::Build under the two slots).
  static inline std::function<void(const GameSceneNodes&)> BuildRewardParts;
  static inline std::function<void(const GameSceneNodes&)> BuildHudParts;

  // The ad requests of the scene: the override, else the ad manager, else (no ad manager in this
  // scene) the callback hears false at once (logged).
  static void RewardedAd(std::function<void(bool)> callback, const std::string& desc);
  static void InterstitialAd(std::function<void(bool)> callback, const std::string& desc, bool adBreak);

  static void Reset() {
    FlyReward = nullptr;
    FlyExtraRewards = nullptr;
    FlyAmount = nullptr;
    PlayRewardedAds = nullptr;
    PlayInterstitialAds = nullptr;
    StartCashoutGuide = nullptr;
    BuildRewardParts = nullptr;
    BuildHudParts = nullptr;
  }
};
