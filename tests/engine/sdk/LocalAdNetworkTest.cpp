// The local ad network on the manual clock: load answers, failures by configuration, the overlay,
// and the notices of a shown ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAdOverlay.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/CoreFixture.h"

namespace {

using eng::AdFormat;

// Fixture that turns the network's callbacks into one ordered list of strings, so a test can check
// which notices came and in what order. A step is 1/60 s of the manual clock: the step counts in
// the tests are chosen against the delays in the settings.
class LocalAdNetworkTest : public CoreFixture {
 protected:
  // Scene and tasks are cleared in the destructor body, while net, notices and info still exist;
  // members are destroyed only after it, and the recorded callbacks write to them through this.
  ~LocalAdNetworkTest() override {
    eng::World::Reset();
    eng::Tasks::Clear();
  }

  // Makes the network, records every notice of both kinds as "kind:notice", and starts it.
  void Make(const std::string& settingsText = "") {
    // These values are the base the test's text is applied over, so a key named there wins. A
    // short start delay and a latency of one second are what the waits in Make and LoadAndWait
    // rely on.
    eng::SdkSettings s;
    s.startDelay = 0.1;
    s.loadLatency = 1.0;
    s.seed = 7;
    std::string error;
    ASSERT_TRUE(s.Apply(settingsText, error)) << error;
    net = std::make_unique<eng::LocalAdNetwork>(s);
    // Each kind gets its own set of callbacks, and the prefix is captured by value because k ends
    // with the loop pass while the callbacks live on in the network.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      std::string k = f == AdFormat::Rewarded ? "rv:" : "iv:";
      eng::AdNotices n;
      n.loaded = [this, k](const std::string&, const eng::AdInfo& i) {
        notices.push_back(k + "loaded");
        info = i;
      };
      n.loadFailed = [this, k](const std::string&, const eng::AdError& e) {
        notices.push_back(k + "loadFailed:" + std::to_string(e.code));
      };
      n.displayed = [this, k](const std::string&, const eng::AdInfo&) { notices.push_back(k + "displayed"); };
      n.clicked = [this, k](const std::string&, const eng::AdInfo&) { notices.push_back(k + "clicked"); };
      n.hidden = [this, k](const std::string&, const eng::AdInfo&) { notices.push_back(k + "hidden"); };
      n.displayFailed = [this, k](const std::string&, const eng::AdError&, const eng::AdInfo&) {
        notices.push_back(k + "displayFailed");
      };
      n.revenuePaid = [this, k](const std::string&, const eng::AdInfo& i) {
        notices.push_back(k + "revenuePaid");
        info = i;
      };
      n.rewardReceived = [this, k](const std::string&, const eng::AdReward&, const eng::AdInfo&) {
        notices.push_back(k + "reward");
      };
      net->SetNotices(f, std::move(n));
    }
    net->Start([this] { notices.push_back("started"); });
    // Ten steps are 0.17 s, past the 0.1 s start delay, so "started" is already recorded when Make
    // returns.
    Step(10);
  }
  // Seventy steps are 1.17 s, enough for the one second latency set in Make. A test that raises
  // load_latency has to do its own waiting.
  void LoadAndWait(AdFormat f, const char* unit = "unit") {
    net->Load(f, unit);
    Step(70);
  }

  std::unique_ptr<eng::LocalAdNetwork> net;
  std::vector<std::string> notices;
  // Overwritten by both loaded and revenuePaid, so it holds the ad info of whichever came last.
  eng::AdInfo info;
};

TEST_F(LocalAdNetworkTest, ALoadAnswersAfterItsLatency) {
  Make("load_latency=2");
  ASSERT_EQ(notices, std::vector<std::string>{"started"});
  net->Load(AdFormat::Rewarded, "rv-unit");
  Step(100);  // 1.67 s
  EXPECT_FALSE(net->IsReady(AdFormat::Rewarded, "rv-unit"));
  Step(30);
  EXPECT_TRUE(net->IsReady(AdFormat::Rewarded, "rv-unit"));
  EXPECT_FALSE(net->IsReady(AdFormat::Interstitial, "rv-unit")) << "kinds keep their own ads";
  EXPECT_EQ(notices.back(), "rv:loaded");
  EXPECT_EQ(info.adUnitIdentifier, "rv-unit");
  EXPECT_EQ(info.networkName, "LocalAds");
}

// Forced failures come first and use up no inventory. With fail_loads=1 and inventory=2, load 0
// fails, loads 1 and 2 take the two ads, and load 3 finds none left. Make runs once per case, so
// the counts start afresh with a new network.
TEST_F(LocalAdNetworkTest, FailuresByConfiguration) {
  struct Case {
    const char* settings;
    std::vector<bool> filled;  // outcome of each of four loads in a row
  };
  for (auto c : {Case{"fail_loads=2", {false, false, true, true}}, Case{"inventory=1", {true, false, false, false}},
                 Case{"fill_rate=0", {false, false, false, false}},
                 Case{"fail_loads=1,inventory=2", {false, true, true, false}}}) {
    SCOPED_TRACE(c.settings);
    notices.clear();
    Make(c.settings);
    for (size_t i = 0; i < c.filled.size(); ++i) {
      LoadAndWait(AdFormat::Interstitial);
      EXPECT_EQ(net->IsReady(AdFormat::Interstitial, "unit"), c.filled[i]) << "load " << i;
      // A filled load is shown and closed before the next one. Otherwise the old ad would still be
      // ready and IsReady would say nothing about the new load.
      if (c.filled[i]) {
        net->Show(AdFormat::Interstitial, "unit");  // uses the ad up
        Step(400);
        net->CloseShowingAd();
        Step(2);
      }
    }
  }
}

// One second passes, longer than the 0.5 s latency but well short of the 5 s start, so the failure
// must arrive without waiting for the start. Make is not used because it steps past the start.
TEST_F(LocalAdNetworkTest, LoadsBeforeTheStartFail) {
  eng::SdkSettings s;
  s.startDelay = 5;
  s.loadLatency = 0.5;
  net = std::make_unique<eng::LocalAdNetwork>(s);
  eng::AdNotices n;
  n.loadFailed = [this](const std::string&, const eng::AdError& e) { notices.push_back(std::to_string(e.code)); };
  net->SetNotices(AdFormat::Rewarded, n);
  net->Start(nullptr);
  net->Load(AdFormat::Rewarded, "u");
  Step(60);
  EXPECT_EQ(notices, std::vector<std::string>{std::to_string(eng::LocalAdNetwork::kNotStarted)});
}

// Follows one rewarded ad from show to close. The overlay exists as soon as Show returns, while
// the notices are checked a step later. An ecpm is the price of a thousand showings, so 12 gives
// 0.012 for this one.
TEST_F(LocalAdNetworkTest, AShownAdCoversTheScreenAndClosesOnlyAfterItsCountdown) {
  Make("rewarded_seconds=3,ecpm=12");
  LoadAndWait(AdFormat::Rewarded);
  notices.clear();
  net->Show(AdFormat::Rewarded, "unit");
  eng::LocalAdOverlay* ad = net->ShowingAd();
  ASSERT_NE(ad, nullptr);
  auto* canvas = ad->node()->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingLayerName(), "Ad");
  EXPECT_FALSE(net->IsReady(AdFormat::Rewarded, "unit")) << "a shown ad is used up";
  Step(1);
  EXPECT_EQ(notices, (std::vector<std::string>{"rv:displayed", "rv:revenuePaid"}));
  EXPECT_DOUBLE_EQ(info.revenue, 0.012);

  eng::Time::setTimeScale(0);  // the game is paused under the ad; the countdown runs on real time
  Step(120);                   // 2 s
  EXPECT_FALSE(ad->canClose());
  // While the countdown runs its square shows the seconds and the close button is not there.
  eng::Node* countdown = ad->node()->Find("Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->activeSelf());
  EXPECT_FALSE(ad->closeButton()->node()->activeSelf()) << "a dead close button is not shown";
  // Pressed from code, the button receives the press even though its node is inactive, so this
  // checks that the press itself is ignored and not just that the button is hidden.
  ad->closeButton()->Press();
  Step(2);
  EXPECT_NE(net->ShowingAd(), nullptr) << "the close button does not work yet";
  // Together with the earlier steps this makes 193, or 3.2 s since the ad was shown, just past its
  // 3 s countdown.
  Step(70);
  EXPECT_TRUE(ad->canClose());
  EXPECT_FALSE(countdown->activeSelf()) << "no empty square once the countdown is over";
  EXPECT_TRUE(ad->closeButton()->node()->activeSelf());
  ad->closeButton()->Press();
  Step(2);
  EXPECT_EQ(net->ShowingAd(), nullptr);
  EXPECT_EQ(notices, (std::vector<std::string>{"rv:displayed", "rv:revenuePaid", "rv:reward", "rv:hidden"}));
  // The time scale is set through a static call and not on the fixture, so the test puts it back
  // itself.
  eng::Time::setTimeScale(1);
}

// Covers two ways to the same notice: the first Show has no ad to draw on, the second has one but
// display_fail refuses it. The load between them records its own notice, so the last check cannot
// be met by the first failure. An ad that failed to display is used up as well.
TEST_F(LocalAdNetworkTest, ShowingWithoutAnAdOrWithDisplayFailuresFailsToDisplay) {
  Make("display_fail=true");
  net->Show(AdFormat::Interstitial, "unit");
  Step(1);
  EXPECT_EQ(notices.back(), "iv:displayFailed");
  LoadAndWait(AdFormat::Interstitial);
  net->Show(AdFormat::Interstitial, "unit");
  Step(1);
  EXPECT_EQ(notices.back(), "iv:displayFailed");
  EXPECT_EQ(net->ShowingAd(), nullptr);
  EXPECT_FALSE(net->IsReady(AdFormat::Interstitial, "unit"));
}

// Nobody presses the close button here. Seventy steps are 1.17 s, just over the one second
// countdown, so the ad has to close on its own soon after it ends.
TEST_F(LocalAdNetworkTest, AutoCloseEndsTheAdByItself) {
  Make("interstitial_seconds=1,auto_close=true");
  LoadAndWait(AdFormat::Interstitial);
  net->Show(AdFormat::Interstitial, "unit");
  Step(70);
  EXPECT_EQ(net->ShowingAd(), nullptr);
  EXPECT_EQ(notices.back(), "iv:hidden");
}

// The click has to be the last notice, behind any display notices delivered in the same step.
TEST_F(LocalAdNetworkTest, TappingTheAdReportsAClick) {
  Make();
  LoadAndWait(AdFormat::Interstitial);
  net->Show(AdFormat::Interstitial, "unit");
  eng::Node* creative = net->ShowingAd()->node()->Find("Creative");
  ASSERT_NE(creative, nullptr);
  creative->GetComponent<eng::Button>()->Press();
  Step(1);
  EXPECT_EQ(notices.back(), "iv:clicked");
}

}  // namespace
