/*
 * Checks how settings for the local SDKs are read and laid over one another. Apply takes
 * comma-separated key=value pairs or a JSON object, changes the keys it names, and gives the
 * reason for a refusal in its error text. ApplyFile does the same from a file, so the later of two
 * calls wins. The last test runs the whole chain through Configure, which leaves an ad network
 * with the merged settings installed for the whole process, so the test has to take it out again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/sdk/SdkSettings.h"

namespace {

// Yes-or-no keys take 1 as well as true, in both forms. Spaces inside a value, as in the network's
// name, are kept.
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

// Several texts begin with a valid fail_loads=2, so a reader that stored values as it went would
// leave 2 behind instead of the default 0.
TEST(SdkSettings, BadTextIsRefusedWholeWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // "[1,2]" does not open with a brace, so it is read as pairs and refused as such.
  // 18446744073709551615 is 2^64 - 1, which wraps to -1 in a signed 64-bit number, and
  // 18446744073709551617 is 2^64 + 1, which wraps to 1 and would pass as true. The last literal is
  // split because a hex escape would otherwise take the 5 after it as one more digit.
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

// The file gives inventory 2 and ecpm 20; the text applied after it changes ecpm to 5 and leaves
// inventory alone.
TEST(SdkSettings, TheFileIsOptionalAndTheCommandLineOverridesIt) {
  std::string path = ::testing::TempDir() + "sdk_settings_test.json";
  std::remove(path.c_str());
  eng::SdkSettings s;
  std::string error;
  EXPECT_TRUE(s.ApplyFile(path, error)) << "a missing file is no error";
  std::ofstream(path) << R"({"inventory": 2, "ecpm": 20})";
  ASSERT_TRUE(s.ApplyFile(path, error)) << error;
  ASSERT_TRUE(s.Apply("ecpm=5", error));
  EXPECT_EQ(s.inventory, 2);
  EXPECT_DOUBLE_EQ(s.ecpm, 5);
  std::ofstream(path) << "{broken";
  EXPECT_FALSE(s.ApplyFile(path, error));
  // The reason must name the file, since the caller's text alone would not show where the fault
  // lies.
  EXPECT_NE(error.find(path), std::string::npos);
  std::remove(path.c_str());
}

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

// Each source leaves its mark: fail_loads 4 comes from the file, ecpm 7 from the command line over
// the file's 3, and auto_close from autoplay.
TEST(LocalSdks, ConfigureReadsTheFileThenTheCommandLineThenAutoplay) {
  std::string dir = ::testing::TempDir() + "local_sdks_configure";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/sdk_settings.json") << R"({"fail_loads": 4, "ecpm": 3})";
  std::string error;
  ASSERT_TRUE(eng::LocalSdks::Configure(dir, "ecpm=7", true, error)) << error;
  // Current gives the general interface, while settings() belongs to the local network, hence the
  // cast. A null result would mean that another kind is installed.
  auto* net = dynamic_cast<eng::LocalAdNetwork*>(&eng::AdMediationSdk::Current());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->settings().failLoads, 4);
  EXPECT_DOUBLE_EQ(net->settings().ecpm, 7);
  EXPECT_TRUE(net->settings().autoClose);
  // A refused command line is reported with the name of its option, so the user can tell it from a
  // bad file.
  EXPECT_FALSE(eng::LocalSdks::Configure(dir, "nonsense=1", false, error));
  EXPECT_NE(error.find("--sdk"), std::string::npos);
  eng::AdMediationSdk::Install(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
