#pragma once
// The one place where the game asks for ads. It starts the ad SDK, keeps one interstitial and one
// rewarded ad loaded for the configured units (a new load after every shown ad, failed loads
// retried after 2, 4, 8 ... 64 s of game time), plays ads for the placements and reports one bool
// per request through the callback and, for ads that were attempted, through PlayAdsEvent. It
// pauses the music and the game while an ad covers the screen and forwards every ad's revenue to
// the attribution SDK.
//
// It also runs the robot-user check: an install not attributed to a campaign that has watched
// CheckRobotAdTimes ads in an open check period is offered the guess-ball game. Three losses mark a
// robot user and switch ads off for six hours, three wins a normal user; either verdict closes the
// check for six hours. Every lost or abandoned game quits the app.
//
// There is one request slot per ad kind: a new request overwrites it, and the outcome of a shown ad
// goes to whatever the slot holds when the ad closes.
#include <functional>
#include <string>

#include "Events/AdType.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

class PlayAdsEvent;
namespace eng {
struct AdInfo;
}

class AdsManager : public eng::Behaviour {
 public:
  using AdCallback = std::function<void(bool)>;

  static inline AdsManager* Instance = nullptr;

  int32_t interstAdRetryAttempt = 0;
  int32_t rewardedAdRetryAttempt = 0;

  static inline AdCallback mRewardedAdCallback;
  static inline std::string mRewardedAdDesc;
  static inline AdCallback mInterstAdCallback;
  static inline std::string mInterstAdDesc;

  // Starts the ad SDK; the launch calls it once, right after the attribution manager's start.
  void InitAds();

  static void PlayRewardedAds(AdCallback callback, std::string desc);
  // Runs as a detached task: the caller goes on at once.
  static void PlayInterstitialAds(AdCallback callback, std::string desc, bool adBreak);
  static void PlayTestAd(::AdType adType, AdCallback callback, std::string desc);
  static bool CheckAdAvaliable();
  static void OnAdStart();
  static void OnAdClose();
  static void DoAdCallback(::AdType adType, bool isPlaySuccess, bool sendEvnet);
  // Opens the ad-break panel and waits until it has closed (at least 1 s of real time).
  static eng::Task<void> AdBreak();

  // The robot-user check.
  static void ShowGuessBallGame();
  static void UpdateUserStatus(bool result);
  static void InitGuessBallData();
  // While held, the quit that a lost game brings is kept back instead of made: the guess-ball panel
  // records (and saves) a loss at the tap, shows the reveal and says why, then quits itself.
  // Release returns whether a quit was kept back.
  static void HoldLossQuit();
  static bool ReleaseLossQuit();

  void LoadInterstitial();
  void LoadRewardedAd();
  // Seconds before the next load after `attempt` consecutive failures: 2^min(6, attempt).
  static double RetryDelay(int32_t attempt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPlayAds(const PlayAdsEvent& e);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void OnInterstitialLoadFailed();
  void OnRewardedAdLoadFailed();
  static void ForwardRevenue(const eng::AdInfo& info);
  static eng::Task<void> PlayInterstitialTask(std::string desc, bool adBreak);
  static inline bool lossQuitHeld_ = false;
  static inline bool lossQuitDue_ = false;
};
