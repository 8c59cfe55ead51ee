#pragma once
// How the local SDKs behave, so a player and the tests can walk every path of the ad and
// attribution code (slow loads, failures, no fill, a campaign install, a missing answer).
//
// Two sources, read in this order, each overriding the one before:
//   1. the file "sdk_settings.json" in the data folder: a JSON object of the keys below (or the
//      pair list of 2.); a key it gets wrong (unknown, or a value of the wrong kind) keeps its
//      default, and a file of neither form changes nothing: a stray file never stops the game;
//   2. the command line, "--sdk TEXT", where TEXT is either the same JSON object or a list
//      "key=value,key=value" (booleans as true/false/1/0); a mistake there is refused whole.
//
// Keys (default):
//   start_delay          0.2     seconds from Start to the ad SDK's started notice
//   load_latency         1.0     seconds a load takes before its answer
//   fill_rate            1.0     chance (0..1) that a load gets an ad; otherwise "No fill"
//   fail_loads           0       the first N loads fail with a network error
//   inventory            -1      ads the network can serve in all (-1: no end); then "No fill"
//   display_fail         false   every show fails to display
//   interstitial_seconds 5       seconds before an interstitial can be closed
//   rewarded_seconds     10      seconds before a rewarded ad can be closed (and rewards)
//   auto_close           false   an ad closes itself when its countdown ends (headless, autoplay)
//   ecpm                 10.0    US dollars per thousand impressions; each ad pays ecpm / 1000
//   ad_network           "LocalAds"  network name reported with each ad
//   seed                 0       seed of the fill draws (0: from the system)
//   attribution_network  "Organic"   network name of the attribution answer
//   attribution_delay    1.0     seconds from the attribution start to its answer
//   attribution_missing  false   the attribution SDK never has an answer
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SdkSettings {
  double startDelay = 0.2;
  double loadLatency = 1.0;
  double fillRate = 1.0;
  int failLoads = 0;
  int inventory = -1;
  bool displayFail = false;
  double interstitialSeconds = 5;
  double rewardedSeconds = 10;
  bool autoClose = false;
  double ecpm = 10.0;
  std::string adNetwork = "LocalAds";
  uint32_t seed = 0;
  std::string attributionNetwork = "Organic";
  double attributionDelay = 1.0;
  bool attributionMissing = false;

  static constexpr std::string_view kFileName = "sdk_settings.json";

  // Applies the text (a JSON object, or "key=value,..." pairs) over these settings. False, with the
  // reason in error and the settings unchanged, for an unknown key or a value of the wrong kind.
  bool Apply(std::string_view text, std::string& error);
  // Applies the file key by key: the keys it gets right are taken, every other key keeps its value
  // and is named in the returned list (the whole file when it is of neither form). A missing file
  // changes nothing.
  std::vector<std::string> ApplyFile(const std::string& path);
  // The settings of an unattended run (autoplay): the attribution answer names a campaign network
  // ("Autoplay"), so the install counts as attributed and no guess-ball check is ever offered, and
  // ads close themselves after a 1 s countdown. Logs that it is used. The attribution is recorded
  // once per save, so an autoplay run needs a save without a recorded answer (a fresh --data-dir).
  void ApplyAutoplay();
  // One line for the log: every key with its value.
  std::string Describe() const;
};

}  // namespace eng
