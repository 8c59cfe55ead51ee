#pragma once
// The local ad network: the desktop form of the ad mediation SDK. Loads answer after the
// configured latency and may fail (the first fail_loads loads, a fill draw, an exhausted
// inventory), so the caller's retries can be watched. Showing a loaded ad puts LocalAdOverlay on
// the screen; displayed and revenue paid follow in the next frame, reward received (rewarded
// ads, once the countdown has run out) and hidden when the player closes it. Every notice is a
// real-time delayed call of the frame loop, so notices arrive on the main loop also while the game
// is paused.
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Object.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/SdkSettings.h"

namespace eng {

class LocalAdOverlay;

class LocalAdNetwork : public AdMediationSdk {
 public:
  explicit LocalAdNetwork(SdkSettings settings = {});
  ~LocalAdNetwork() override;

  void Start(std::function<void()> onStarted) override;
  bool IsStarted() const override { return started_; }
  void SetNotices(AdFormat format, AdNotices notices) override;
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId) override;

  const SdkSettings& settings() const { return settings_; }
  SdkSettings& settings() { return settings_; }
  // The ad on the screen, if any.
  LocalAdOverlay* ShowingAd() const { return overlay_.get(); }
  // Closes the ad on the screen as its close button would; false when none can be closed yet.
  bool CloseShowingAd();
  // Loads asked for so far.
  int LoadCount() const { return loads_; }

  // Error codes of the load and display failures.
  static constexpr int kNoFill = 204;
  static constexpr int kNetworkError = -1009;
  static constexpr int kNotStarted = -1;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayError = -23;

 private:
  struct Unit {
    bool loading = false;
    bool loaded = false;
    AdInfo info;
  };
  using Key = std::pair<int, std::string>;

  // Runs fn on the main loop after `seconds` of real time, unless this network is gone by then.
  void Post(double seconds, std::function<void()> fn);
  void FinishLoad(AdFormat format, std::string adUnitId);
  void FailDisplay(AdFormat format, const std::string& adUnitId, AdInfo info, AdError error);
  AdNotices& NoticesOf(AdFormat format) { return notices_[static_cast<int>(format)]; }
  AdInfo MakeInfo(AdFormat format, const std::string& adUnitId) const;

  SdkSettings settings_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool started_ = false;
  bool starting_ = false;
  std::map<int, AdNotices> notices_;
  std::map<Key, Unit> units_;
  int loads_ = 0;
  int attempts_ = 0;  // loads answered
  int filled_ = 0;    // loads answered with an ad
  std::mt19937 random_;
  Ref<LocalAdOverlay> overlay_;
};

}  // namespace eng
