/*
 * Plays an ad network inside the process: loads succeed or fail as the settings dictate, and a
 * shown ad is an overlay node. Each unit goes from loading to loaded and is used up by Show, after
 * which it must be loaded again. Notices are raised from tasks queued through Post, so a handler
 * runs after the call that caused it has returned. Those tasks hold a weak reference to alive_ and
 * do nothing once the network is gone.
 */
#include "engine/sdk/LocalAdNetwork.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/sdk/LocalAdOverlay.h"
#include "engine/task/Tasks.h"

namespace eng {
namespace {

const char* FormatName(AdFormat f) { return f == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

// A seed of 0 draws one from the system; another value makes the fills repeatable. random_ reads
// settings_, so settings_ must be initialised first.
LocalAdNetwork::LocalAdNetwork(SdkSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed ? settings_.seed : std::random_device{}()) {}

LocalAdNetwork::~LocalAdNetwork() {
  // Goes first, so that pending tasks and overlay callbacks running from here on find it expired
  // and leave this object alone.
  alive_.reset();
  if (LocalAdOverlay* o = overlay_.get()) Destroy(o->node());
}

void LocalAdNetwork::Post(double seconds, std::function<void()> fn) {
  std::weak_ptr<int> alive = alive_;
  Tasks::DelayCall(
      seconds,
      [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
      },
      nullptr, true);
}

void LocalAdNetwork::Start(std::function<void()> onStarted) {
  if (started_ || starting_) {
    Log::Warning("LocalAds: Start was called again; the SDK starts once");
    return;
  }
  // Covers the wait for startDelay, when started_ is still false but a second Start must be
  // refused too.
  starting_ = true;
  Post(settings_.startDelay, [this, onStarted = std::move(onStarted)] {
    started_ = true;
    starting_ = false;
    if (onStarted) onStarted();
  });
}

void LocalAdNetwork::SetNotices(AdFormat format, AdNotices notices) { NoticesOf(format) = std::move(notices); }

AdInfo LocalAdNetwork::MakeInfo(AdFormat format, const std::string& adUnitId) const {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.networkName = settings_.adNetwork;
  info.networkPlacement = fmt::format("local_{}", FormatName(format));
  // ecpm is the price of a thousand impressions: 5.0 gives 0.005 for this one.
  info.revenue = settings_.ecpm / 1000.0;
  return info;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  Unit& unit = units_[{static_cast<int>(format), adUnitId}];
  if (unit.loading || unit.loaded) return;  // one ad per unit at a time, as mediation SDKs keep it
  unit.loading = true;
  ++loads_;
  Post(settings_.loadLatency, [this, format, adUnitId] { FinishLoad(format, adUnitId); });
}

void LocalAdNetwork::FinishLoad(AdFormat format, std::string adUnitId) {
  Unit& unit = units_[{static_cast<int>(format), adUnitId}];
  // Cleared before any notice, so a loadFailed handler can call Load again at once.
  unit.loading = false;
  AdError error;
  // A load that ends before the start fails without counting in attempts_, so it uses up none of
  // failLoads.
  if (!started_) {
    if (auto& fn = NoticesOf(format).loadFailed) fn(adUnitId, AdError{kNotStarted, "The SDK has not started"});
    return;
  }
  // With failLoads 2, attempts 0 and 1 fail here and the third goes on. A negative inventory means
  // no limit.
  if (attempts_ < settings_.failLoads) {
    error = {kNetworkError, "Network error"};
  } else if (settings_.inventory >= 0 && filled_ >= settings_.inventory) {
    error = {kNoFill, "No fill"};
  } else if (std::uniform_real_distribution<double>(0, 1)(random_) >= settings_.fillRate) {
    // The draw is in [0, 1): a fillRate of 1 never lands here, 0 always does.
    error = {kNoFill, "No fill"};
  }
  ++attempts_;
  if (error.code != 0) {
    if (auto& fn = NoticesOf(format).loadFailed) fn(adUnitId, error);
    return;
  }
  ++filled_;
  unit.loaded = true;
  unit.info = MakeInfo(format, adUnitId);
  if (auto& fn = NoticesOf(format).loaded) fn(adUnitId, unit.info);
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
  auto it = units_.find({static_cast<int>(format), adUnitId});
  return started_ && it != units_.end() && it->second.loaded;
}

void LocalAdNetwork::FailDisplay(AdFormat format, const std::string& adUnitId, AdInfo info, AdError error) {
  Post(0, [this, format, adUnitId, info = std::move(info), error = std::move(error)] {
    if (auto& fn = NoticesOf(format).displayFailed) fn(adUnitId, error, info);
  });
}

void LocalAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
  Unit& unit = units_[{static_cast<int>(format), adUnitId}];
  AdInfo info = unit.loaded ? unit.info : MakeInfo(format, adUnitId);
  if (!IsReady(format, adUnitId)) return FailDisplay(format, adUnitId, info, {kNotReady, "No ad is loaded"});
  // Checked before the unit is used up, so an ad refused here stays loaded for a later Show.
  if (overlay_.IsUsable()) return FailDisplay(format, adUnitId, info, {kDisplayError, "Another ad is on the screen"});
  unit.loaded = false;  // a shown ad is used up, shown or not
  if (settings_.displayFail) return FailDisplay(format, adUnitId, info, {kDisplayError, "The ad failed to display"});

  // Shared by the two overlay callbacks below, since it must outlive this call: the countdown sets
  // it, closing reads it.
  auto rewarded = std::make_shared<bool>(false);
  LocalAdOverlay::Options options;
  options.format = format;
  options.info = info;
  options.seconds = format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  options.autoClose = settings_.autoClose;
  options.onCountdownEnd = [rewarded] { *rewarded = true; };
  std::weak_ptr<int> alive = alive_;
  options.onClick = [this, alive, format, adUnitId, info] {
    if (alive.expired()) return;
    Post(0, [this, format, adUnitId, info] {
      if (auto& fn = NoticesOf(format).clicked) fn(adUnitId, info);
    });
  };
  options.onClose = [this, alive, format, adUnitId, info, rewarded] {
    if (alive.expired()) return;
    Post(0, [this, format, adUnitId, info, rewarded] {
      // The countdown sets the flag for interstitials too, hence the format test. The reward is
      // told before hidden.
      if (format == AdFormat::Rewarded && *rewarded)
        if (auto& fn = NoticesOf(format).rewardReceived) fn(adUnitId, AdReward{"reward", 1}, info);
      if (auto& fn = NoticesOf(format).hidden) fn(adUnitId, info);
    });
  };
  overlay_ = LocalAdOverlay::Create(std::move(options));
  Post(0, [this, format, adUnitId, info] {
    if (auto& fn = NoticesOf(format).displayed) fn(adUnitId, info);
    if (auto& fn = NoticesOf(format).revenuePaid) fn(adUnitId, info);
  });
}

bool LocalAdNetwork::CloseShowingAd() {
  LocalAdOverlay* o = overlay_.get();
  // False when no ad is up, when its overlay is already going away, or when Close itself declines.
  return o && !o->IsDestroyRequested() && o->Close();
}

}  // namespace eng
