/*
 * Hands each ad request to exactly one provider, an installed override taking precedence over the
 * ad manager. The callback is moved into that provider and cannot be used here afterwards. With no
 * provider the answer comes before the request returns, so a caller must have its state ready
 * before asking.
 */
#include "SceneGame/GameLogic/GameSceneHooks.h"

#include "Services/AdsManager.h"
#include "engine/core/Log.h"

void GameSceneHooks::RewardedAd(std::function<void(bool)> callback, const std::string& desc) {
  if (PlayRewardedAds) {
    PlayRewardedAds(std::move(callback), desc);
  } else if (AdsManager::Instance) {
    AdsManager::PlayRewardedAds(std::move(callback), desc);
  } else {
    eng::Log::Warning("No ad manager for the rewarded ad: " + desc);
    if (callback) callback(false);
  }
}

void GameSceneHooks::InterstitialAd(std::function<void(bool)> callback, const std::string& desc, bool adBreak) {
  if (PlayInterstitialAds) {
    PlayInterstitialAds(std::move(callback), desc, adBreak);
  } else if (AdsManager::Instance) {
    AdsManager::PlayInterstitialAds(std::move(callback), desc, adBreak);
  } else {
    eng::Log::Warning("No ad manager for the interstitial: " + desc);
    if (callback) callback(false);
  }
}
