// The ad SDK's start, loads and retries, the placements' requests and the reporting of outcomes.
#include "Services/AdsManager.h"

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Configs/TestConfig.h"
#include "Datas/PanelParams/TestAdParams.h"
#include "Events/PlayAdsEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Helpers/JsonConfigHelper.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/task/Tasks.h"

namespace {

// The debug switches; without a TestConfig object they keep their defaults (ads on, real ads).
bool AdsSwitchedOffForDebug() {
  return BaseComponent::IsDebugMode() && !(TestConfig::Instance ? TestConfig::Instance->IsAdEnable() : true);
}

bool UseTestAd() { return TestConfig::Instance && TestConfig::Instance->IsUseTestAd(); }

eng::AdMediationSdk& Sdk() { return eng::AdMediationSdk::Current(); }

}  // namespace

void AdsManager::Awake() {
  Instance = this;
  // The lambda captures nothing, because UpdateUserStatus is static; the hook does not depend on
  // this object's address.
  ArchiveDataHooks::UpdateUserStatus = [](bool result) { AdsManager::UpdateUserStatus(result); };
}

void AdsManager::OnDestroy() {
  // If another manager has taken over Instance, the hook belongs to that one too, and destroying
  // this object must leave both alone.
  if (Instance != this) return;
  Instance = nullptr;
  ArchiveDataHooks::UpdateUserStatus = nullptr;
}

void AdsManager::OnEnable() { EventComponent::Subscribe<PlayAdsEvent>(this, &AdsManager::OnPlayAds); }

void AdsManager::OnDisable() { EventComponent::Unsubscribe<PlayAdsEvent>(this, &AdsManager::OnPlayAds); }

void AdsManager::InitAds() {
  eng::Log::Info("AdsManager: starting the ad SDK");
  // The SDK answers later, when this component may be gone. The notices therefore hold a Ref and
  // test it before each use instead of capturing `this`.
  eng::Ref<AdsManager> self(this);
  Sdk().Start([self] {
    eng::Log::Info("AdsManager: the ad SDK has started");
    if (AdsManager* m = self.get()) {
      // The formats are set up only after the SDK reports its start, since each setup ends with a
      // first load.
      m->InitializeInterstitialAds();
      m->InitializeRewardedAds();
    }
  });
}

double AdsManager::RetryDelay(int32_t attempt) {
  // Seconds double with each attempt and stop growing at 6: attempt 1 waits 2, attempt 3 waits 8,
  // attempt 6 and later wait 64. The clamp also keeps the shift count from going negative or too
  // large.
  int32_t e = attempt < 0 ? 0 : (attempt > 6 ? 6 : attempt);
  return static_cast<double>(1 << e);
}

// Registers what happens at each stage of an interstitial and starts the first load. From then on
// the notices keep the cycle going: a failed load schedules a retry, and a closed or undisplayable
// ad requests the next one.
void AdsManager::InitializeInterstitialAds() {
  eng::Ref<AdsManager> self(this);
  eng::AdNotices n;
  n.loaded = [self](const std::string&, const eng::AdInfo&) {
    // A successful load ends the run of failures, so the next failure waits the short delay again.
    if (AdsManager* m = self.get()) m->interstAdRetryAttempt = 0;
  };
  n.loadFailed = [self](const std::string&, const eng::AdError& error) {
    eng::Log::Warning("AdsManager: the interstitial failed to load: " + error.message);
    if (AdsManager* m = self.get()) m->OnInterstitialLoadFailed();
  };
  n.displayed = [](const std::string&, const eng::AdInfo&) { OnAdStart(); };
  n.clicked = [](const std::string&, const eng::AdInfo&) {};
  n.hidden = [self](const std::string&, const eng::AdInfo&) {
    if (AdsManager* m = self.get()) m->LoadInterstitial();
    // The sound and the game resume before the callback runs, so a pause that the callback itself
    // asks for is not undone here.
    OnAdClose();
    DoAdCallback(AdType::InterstitialAd, true, true);
  };
  n.displayFailed = [self](const std::string&, const eng::AdError& error, const eng::AdInfo&) {
    eng::Log::Warning("AdsManager: the interstitial failed to display: " + error.message);
    if (AdsManager* m = self.get()) m->LoadInterstitial();
    OnAdClose();
    // The requester is answered here as well, with false; otherwise it would wait for an ad that
    // was not shown.
    DoAdCallback(AdType::InterstitialAd, false, true);
  };
  n.revenuePaid = [](const std::string&, const eng::AdInfo& info) { ForwardRevenue(info); };
  // The notices go in before the first load, so that its outcome finds them in place.
  Sdk().SetNotices(eng::AdFormat::Interstitial, std::move(n));
  LoadInterstitial();
}

// The same cycle as for interstitials, with its own retry counter, so failures of one format do
// not lengthen the waits of the other.
void AdsManager::InitializeRewardedAds() {
  eng::Ref<AdsManager> self(this);
  eng::AdNotices n;
  n.loaded = [self](const std::string&, const eng::AdInfo&) {
    if (AdsManager* m = self.get()) m->rewardedAdRetryAttempt = 0;
  };
  n.loadFailed = [self](const std::string&, const eng::AdError& error) {
    eng::Log::Warning("AdsManager: the rewarded ad failed to load: " + error.message);
    if (AdsManager* m = self.get()) m->OnRewardedAdLoadFailed();
  };
  n.displayed = [](const std::string&, const eng::AdInfo&) { OnAdStart(); };
  n.clicked = [](const std::string&, const eng::AdInfo&) {};
  n.revenuePaid = [](const std::string&, const eng::AdInfo& info) { ForwardRevenue(info); };
  n.hidden = [self](const std::string&, const eng::AdInfo&) {
    if (AdsManager* m = self.get()) m->LoadRewardedAd();
    OnAdClose();
    // A closed rewarded ad counts as watched, whether or not the reward was reported.
    DoAdCallback(AdType::RewardedAd, true, true);
  };
  n.displayFailed = [self](const std::string&, const eng::AdError& error, const eng::AdInfo&) {
    eng::Log::Warning("AdsManager: the rewarded ad failed to display: " + error.message);
    if (AdsManager* m = self.get()) m->LoadRewardedAd();
    OnAdClose();
    DoAdCallback(AdType::RewardedAd, false, true);
  };
  // Deliberately empty: the hidden notice reports the outcome, and acting here too would answer
  // the same request twice.
  n.rewardReceived = [](const std::string&, const eng::AdReward&, const eng::AdInfo&) {};
  Sdk().SetNotices(eng::AdFormat::Rewarded, std::move(n));
  LoadRewardedAd();
}

void AdsManager::LoadInterstitial() {
  std::string unit = JsonConfigHelper::InterstitialAdUnitId();
  eng::Log::Info("AdsManager: loading the interstitial " + unit);
  Sdk().Load(eng::AdFormat::Interstitial, unit);
}

void AdsManager::LoadRewardedAd() {
  std::string unit = JsonConfigHelper::RewardedAdUnitId();
  eng::Log::Info("AdsManager: loading the rewarded ad " + unit);
  Sdk().Load(eng::AdFormat::Rewarded, unit);
}

// The retries wait on the game clock, so they stand still while the game is paused.
void AdsManager::OnInterstitialLoadFailed() {
  // Raised before the delay is worked out, so the first failure waits RetryDelay(1) = 2 seconds,
  // then 4, 8 and so on up to 64.
  ++interstAdRetryAttempt;
  eng::Tasks::DelayCall(RetryDelay(interstAdRetryAttempt), [this] { LoadInterstitial(); }, this);
}

void AdsManager::OnRewardedAdLoadFailed() {
  ++rewardedAdRetryAttempt;
  eng::Tasks::DelayCall(RetryDelay(rewardedAdRetryAttempt), [this] { LoadRewardedAd(); }, this);
}

void AdsManager::ForwardRevenue(const eng::AdInfo& info) {
  eng::AdRevenue r;
  r.source = eng::kAdRevenueSourceLocalMediation;
  r.revenue = info.revenue;
  // The amount is passed on unconverted and labelled as US dollars, so info.revenue has to be in
  // that currency.
  r.currency = "USD";
  r.adRevenueNetwork = info.networkName;
  r.adRevenueUnit = info.adUnitIdentifier;
  r.adRevenuePlacement = info.networkPlacement;
  eng::AttributionSdk::Current().TrackAdRevenue(r);
}

void AdsManager::PlayRewardedAds(AdCallback callback, std::string desc) {
  // Stored before any test, because DoAdCallback takes the callback and the description from these
  // members. They are copied, not moved, since the test-ad branch below still needs both.
  mRewardedAdCallback = callback;
  mRewardedAdDesc = desc;
  eng::Log::Info("播放激励视频：" + desc);
  // With ads switched off the request counts as a success, but no PlayAdsEvent is sent, so
  // OnPlayAds does not count an ad that nobody watched.
  if (AdsSwitchedOffForDebug()) return DoAdCallback(AdType::RewardedAd, true, false);
  if (!CheckAdAvaliable()) return DoAdCallback(AdType::RewardedAd, false, false);
  if (UseTestAd()) return PlayTestAd(AdType::RewardedAd, std::move(callback), std::move(desc));
  std::string unit = JsonConfigHelper::RewardedAdUnitId();
  if (Sdk().IsReady(eng::AdFormat::Rewarded, unit)) return Sdk().Show(eng::AdFormat::Rewarded, unit);
  // No ad is ready: the requester gets false at once and the event is sent. No load is started
  // here; that is left to the notices and their retries.
  DoAdCallback(AdType::RewardedAd, false, true);
}

void AdsManager::PlayInterstitialAds(AdCallback callback, std::string desc, bool adBreak) {
  mInterstAdCallback = std::move(callback);
  mInterstAdDesc = desc;
  eng::Log::Info("播放插屏广告：" + desc);
  // Runs as a task because the ad break has to wait; the caller gets control back and learns the
  // outcome through the callback.
  eng::Tasks::Start(PlayInterstitialTask(std::move(desc), adBreak), nullptr, "AdsManager.PlayInterstitialAds");
}

eng::Task<void> AdsManager::PlayInterstitialTask(std::string desc, bool adBreak) {
  // Copied before the break, during which a new request may replace the member; the test ad then
  // still gets the callback taken here.
  AdCallback callback = mInterstAdCallback;
  if (AdsSwitchedOffForDebug()) {
    DoAdCallback(AdType::InterstitialAd, true, false);
    co_return;
  }
  if (!CheckAdAvaliable()) {
    DoAdCallback(AdType::InterstitialAd, false, false);
    co_return;
  }
  // The break comes after both switches have been tested, so the player is not shown a break when
  // ads are off.
  if (adBreak) co_await AdBreak();
  // Readiness is tested only after the break.
  std::string unit = JsonConfigHelper::InterstitialAdUnitId();
  if (UseTestAd())
    PlayTestAd(AdType::InterstitialAd, std::move(callback), std::move(desc));
  else if (Sdk().IsReady(eng::AdFormat::Interstitial, unit))
    Sdk().Show(eng::AdFormat::Interstitial, unit);
  else
    DoAdCallback(AdType::InterstitialAd, false, true);
}

eng::Task<void> AdsManager::AdBreak() {
  PanelComponent::ShowPanel(PanelName::AdBreakPanel);
  // Lasts at least one second, and longer if the panel is still open. The delay counts real time,
  // so a paused game clock does not hold it up. If the panel did not open, the wait after it ends
  // straight away.
  co_await eng::DelayRealtime(1.0);
  co_await eng::WaitUntil([] { return !PanelComponent::IsPanelShowing(PanelName::AdBreakPanel); });
}

// Only opens the panel and hands it the request, callback included; no outcome is reported from
// here.
void AdsManager::PlayTestAd(::AdType adType, AdCallback callback, std::string desc) {
  TestAdParams params;
  params.adType = adType;
  params.adDesc = std::move(desc);
  params.adCallback = std::move(callback);
  PanelComponent::ShowPanel(PanelName::TestAdPanel, params);
}

// More than a query: once the check period is over, the call itself stores the switch as on again.
// The moment equal to the stored date already counts as over.
bool AdsManager::CheckAdAvaliable() {
  // A robot verdict switches ads off until the end of its check period.
  if (!ArchiveDataHelper::AdAvaliable() && Utils::UtcNowTicks() >= ArchiveDataHelper::NextGuessBallDate())
    ArchiveDataHelper::SetAdAvaliable(true);
  return ArchiveDataHelper::AdAvaliable();
}

// Goes with OnAdClose, which the hidden and displayFailed notices call for both formats.
void AdsManager::OnAdStart() {
  AudioComponent::PauseBgm(true);
  BaseComponent::PauseGame();
}

void AdsManager::OnAdClose() {
  AudioComponent::PauseBgm(false);
  // The game stays paused if a pop panel is still open under the ad.
  BaseComponent::ResumeGameIfNoPopPanel();
}

// Ends a request: it sends the event if asked to, then runs the callback stored for that format.
// The event goes first, so it is on its way before the callback can start another request and
// change the description. A type other than the two formats gets neither event nor callback.
void AdsManager::DoAdCallback(::AdType adType, bool isPlaySuccess, bool sendEvnet) {
  AdCallback callback;
  if (adType == AdType::RewardedAd) {
    if (sendEvnet) EventComponent::SendEvent(PlayAdsEvent::Create(adType, isPlaySuccess, mRewardedAdDesc));
    callback = mRewardedAdCallback;
  } else if (adType == AdType::InterstitialAd) {
    if (sendEvnet) EventComponent::SendEvent(PlayAdsEvent::Create(adType, isPlaySuccess, mInterstAdDesc));
    callback = mInterstAdCallback;
  } else {
    return;
  }
  // A copy: the callback may put a new request into the slot.
  if (callback) callback(isPlaySuccess);
}
