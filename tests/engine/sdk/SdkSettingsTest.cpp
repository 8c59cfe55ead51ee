/*
 * Checks how SDK settings are read from text and files, and how they reach the installed ad
 * network. Text is either a comma-separated key=value list or a JSON object, and both set the same
 * fields. Apply takes a text whole or not at all and gives one error, while ApplyFile judges key
 * by key and returns a list of reasons, empty when nothing was refused. Configure joins the two
 * for a folder and a command line, and its result is read back through the current ad network.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/SdkSettings.h"

namespace {

// The texts differ only in form. A value may contain a space, and 1 is as good as true for a
// switch in either form.
TEST(SdkSettings, BothFormsSetTheSameKeys) {
  for (const char* text :
       {"load_latency=2.5,fail_loads=3,display_fail=true,attribution_network=Google Ads,auto_close=1",
        R"({"load_latency": 2.5, "fail_loads": 3, "display_fail": true, "attribution_network": "Google Ads",
            "auto_close": 1})"}) {
    SCOPED_TRACE(text);
    eng::SdkSettings s;
    std::string error;
    ASSERT_TRUE(s.Apply(text, error)) << error;
    EXPECT_DOUBLE_EQ(s.loadLatency, 2.5);
    EXPECT_EQ(s.failLoads, 3);
    EXPECT_TRUE(s.displayFail);
    EXPECT_TRUE(s.autoClose);
    EXPECT_EQ(s.attributionNetwork, "Google Ads");
    EXPECT_DOUBLE_EQ(s.fillRate, 1.0) << "keys not named keep their values";
  }
}

// Several cases put a valid fail_loads=2 ahead of the bad key, so a reader that applied keys as it
// went would leave 2 where the test wants 0.
TEST(SdkSettings, BadTextIsRefusedWholeWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The reason names the bad key, or the expected form when the text cannot be split into keys. An
  // opening brace selects JSON; "[1,2]" has none and is judged as a key=value list.
  // 18446744073709551617 is 2^64 + 1, which would wrap to 1 and pass for true. The last literal is
  // in two pieces because the hex escape would otherwise swallow the following 5.
  for (auto c : {Case{"fail_loads=2,colour=red", "colour"}, Case{"fill_rate=1.5", "fill_rate"},
                 Case{"fail_loads=-1", "fail_loads"}, Case{"display_fail=maybe", "display_fail"},
                 Case{"load_latency", "key=value"}, Case{"{\"fill_rate\": ", "JSON"},
                 Case{R"({"ad_network": 5})", "ad_network"}, Case{"[1,2]", "key=value"},
                 // Values that once slipped through: not a number, and whole numbers past 64 bits
                 // that wrapped round to small ones.
                 Case{"fail_loads=2,load_latency=nan", "load_latency"}, Case{"fail_loads=2,ecpm=-nan", "ecpm"},
                 Case{R"({"fail_loads": 2, "inventory": 18446744073709551615})", "inventory"},
                 Case{R"({"fail_loads": 2, "display_fail": 18446744073709551617})", "display_fail"},
                 Case{"fail_loads=2,load_latency=5\x9b" "5", "load_latency"}}) {
    SCOPED_TRACE(c.text);
    eng::SdkSettings s;
    std::string error;
    EXPECT_FALSE(s.Apply(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(s.failLoads, 0) << "nothing of a refused text is applied";
  }
}

TEST(SdkSettings, TheFileIsOptionalAndTheCommandLineOverridesIt) {
  std::string path = ::testing::TempDir() + "sdk_settings_test.json";
  // A file left by an earlier run would spoil the missing-file check.
  std::remove(path.c_str());
  eng::SdkSettings s;
  std::string error;
  EXPECT_TRUE(s.ApplyFile(path).empty()) << "a missing file is no error";
  // The stream is a temporary, closed at the end of this statement, so the file is fully written
  // before ApplyFile opens it.
  std::ofstream(path) << R"({"inventory": 2, "ecpm": 20})";
  ASSERT_TRUE(s.ApplyFile(path).empty());
  ASSERT_TRUE(s.Apply("ecpm=5", error));
  // Only ecpm is named in the later text, so inventory keeps the file's 2 while ecpm goes from 20
  // to 5.
  EXPECT_EQ(s.inventory, 2);
  EXPECT_DOUBLE_EQ(s.ecpm, 5);
  std::remove(path.c_str());
}

// A file with mistakes takes the keys it gets right; each key it gets wrong keeps its default and
// is named.
TEST(SdkSettings, TheFileKeepsTheDefaultOfEachKeyItGetsWrong) {
  struct Case {
    const char* text;
    std::vector<const char*> refused;  // a part of each reason, in key order
    int failLoads;                     // what the file leaves
    double ecpm;
  };
  // Expected values are taken from here, so the cases still hold if a default changes.
  const eng::SdkSettings defaults;
  // Reasons come in key order, not file order: the third case writes fail_loads first, yet ecpm is
  // reported first. An unknown key such as volume is reported too and does not disturb the others.
  // Text that cannot be split into keys gives a single reason and leaves every default.
  for (const Case& c : {
           Case{R"({"fail_loads": 3, "ecpm": "lots"})", {"\"ecpm\" cannot take \"lots\""}, 3, defaults.ecpm},
           Case{R"({"fail_loads": -1, "ecpm": 7, "volume": 2})", {"\"fail_loads\" cannot take -1", "unknown SDK setting \"volume\""},
                defaults.failLoads, 7},
           Case{R"({"fail_loads": 2.5, "ecpm": 1e9})", {"ecpm", "fail_loads"}, defaults.failLoads, defaults.ecpm},
           Case{"fail_loads=4,ecpm=oops", {"ecpm"}, 4, defaults.ecpm},
           Case{"{broken", {"not a JSON object"}, defaults.failLoads, defaults.ecpm},
           Case{"[1, 2]", {"no key=value pair, so none of it is used"}, defaults.failLoads, defaults.ecpm},
       }) {
    SCOPED_TRACE(c.text);
    std::string path = ::testing::TempDir() + "sdk_settings_bad.json";
    std::ofstream(path) << c.text;
    eng::SdkSettings s;
    const std::vector<std::string> refused = s.ApplyFile(path);
    // The sizes must match before the loop, which indexes both lists with the same i.
    ASSERT_EQ(refused.size(), c.refused.size()) << ::testing::PrintToString(refused);
    for (size_t i = 0; i < refused.size(); ++i) EXPECT_NE(refused[i].find(c.refused[i]), std::string::npos) << refused[i];
    EXPECT_EQ(s.failLoads, c.failLoads);
    EXPECT_DOUBLE_EQ(s.ecpm, c.ecpm);
    std::remove(path.c_str());
  }
}

// The capture is created before ApplyAutoplay, since the message is logged during that call.
TEST(SdkSettings, AutoplayNamesACampaignAndSaysSo) {
  eng::LogCapture log;
  eng::SdkSettings s;
  s.ApplyAutoplay();
  EXPECT_NE(s.attributionNetwork, "Organic");
  EXPECT_TRUE(s.autoClose);
  EXPECT_TRUE(log.Contains("Autoplay"));
}

}  // namespace

#include <filesystem>

#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalSdks.h"

namespace {

// Each source shows in a different field: fail_loads 4 comes from the file, ecpm 7 from the
// command line over the file's 3, and autoClose from autoplay.
TEST(LocalSdks, ConfigureReadsTheFileThenTheCommandLineThenAutoplay) {
  std::string dir = ::testing::TempDir() + "local_sdks_configure";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/sdk_settings.json") << R"({"fail_loads": 4, "ecpm": 3})";
  std::string error;
  ASSERT_TRUE(eng::LocalSdks::Configure(dir, "ecpm=7", true, error)) << error;
  // Casting the address gives null when another kind of SDK is current, where casting the
  // reference would throw.
  auto* net = dynamic_cast<eng::LocalAdNetwork*>(&eng::AdMediationSdk::Current());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->settings().failLoads, 4);
  EXPECT_DOUBLE_EQ(net->settings().ecpm, 7);
  EXPECT_TRUE(net->settings().autoClose);
  // The command line is held to a stricter rule than the file: one unknown key makes Configure
  // fail, with a message that points to --sdk.
  EXPECT_FALSE(eng::LocalSdks::Configure(dir, "nonsense=1", false, error));
  EXPECT_NE(error.find("--sdk"), std::string::npos);

  // A bad value in the file is no reason to stop: its key keeps the default, and the log says which.
  std::ofstream(dir + "/sdk_settings.json") << R"({"fail_loads": "many", "ecpm": 3})";
  eng::LogCapture log;
  ASSERT_TRUE(eng::LocalSdks::Configure(dir, "", false, error)) << error;
  // The network is looked up again after Configure instead of relying on the earlier pointer,
  // which may belong to a network that has been replaced.
  net = dynamic_cast<eng::LocalAdNetwork*>(&eng::AdMediationSdk::Current());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->settings().failLoads, eng::SdkSettings{}.failLoads);
  EXPECT_DOUBLE_EQ(net->settings().ecpm, 3);
  EXPECT_TRUE(log.Contains("SDK setting \"fail_loads\" cannot take \"many\"; the default stays"));
  eng::AdMediationSdk::Install(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
