#pragma once
// The ad mediation SDK as the game sees it: start, load, readiness and show of an interstitial and
// a rewarded ad unit, and the notices each kind reports. Every notice is delivered on the main
// loop (from a task of the frame loop, never from another thread), so handlers may touch the scene.
//
// The desktop form is the local ad network (LocalAdNetwork); tests install their own.
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };

// What the network tells about one ad.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string networkPlacement;
  double revenue = 0;  // US dollars for this impression
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// The handlers of one ad kind. Any may be left empty. rewardReceived is only raised for rewarded ads.
struct AdNotices {
  std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
  std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> displayed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
  std::function<void(const std::string& adUnitId, const AdInfo&)> hidden;
  std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
  std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> rewardReceived;
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  // Starts the SDK (no ad units are named here); onStarted runs once it has started.
  virtual void Start(std::function<void()> onStarted) = 0;
  virtual bool IsStarted() const = 0;
  // Replaces the handlers of one ad kind; they stay until replaced.
  virtual void SetNotices(AdFormat format, AdNotices notices) = 0;
  // Asks for an ad of the unit; the answer comes as loaded or load failed.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  // Shows the loaded ad of the unit: displayed (and revenue paid) now, hidden when the player
  // closes it; display failed when there is none to show.
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

  // The SDK in use: the local ad network with default settings unless one was installed.
  static AdMediationSdk& Current();
  // Installs an SDK (the app installs the configured local network, tests a fake); null restores
  // the default.
  static void Install(std::shared_ptr<AdMediationSdk> sdk);
};

}  // namespace eng
