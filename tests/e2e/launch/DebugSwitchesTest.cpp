// The command line's debug switches, as the binary reads them.
#include <gtest/gtest.h>

#include "ProcessRunner.h"

namespace {

using namespace std::chrono_literals;

const std::string kGame = std::string(TULVANOR_BINARY_DIR) + "/tulvanor";

// Runs the game headless in a folder emptied for this tag and hands back its exit code, with its
// stderr in err. A run still going after 120 s gives -1 and is stopped before its log is read.
int RunGame(const std::vector<std::string>& args, const std::string& tag, std::string& err) {
  std::string dir = FreshDir("debug_switches_" + tag);
  ChildProcess game;
  std::vector<std::string> all{"--headless", "--data-dir", dir + "/data"};
  all.insert(all.end(), args.begin(), args.end());
  EXPECT_TRUE(game.Start(kGame, all, dir + "/out", dir + "/err"));
  int code = game.Wait(120s);
  if (code == -1) game.Stop();
  err = ReadFile(dir + "/err");
  return code;
}

TEST(DebugSwitches, TheCommandLineSetsThemForTheRun) {
  std::string err;
  // No server answers on port 1: the run is admitted and plays offline.
  int code = RunGame({"--debug-switches", "UseTestAd=on,GuessBall=off", "--server", "http://127.0.0.1:1/", "--frames",
                  "30"},
                 "good", err);
  EXPECT_EQ(code, 0) << err;
  // The log lists GuessBall first although the arguments put UseTestAd first, so the match doesn't
  // depend on the order typed.
  EXPECT_NE(err.find("Debug switches of this run: GuessBall=off, UseTestAd=on"), std::string::npos) << err;
}

TEST(DebugSwitches, AnUnknownSwitchOrValueStopsBeforeTheLaunch) {
  for (const char* bad : {"Bogus=on", "UseTestAd=maybe"}) {
    std::string err;
    // Both values share the tag "bad"; FreshDir empties the folder, so the second pass can't read
    // the first one's log.
    EXPECT_EQ(RunGame({"--debug-switches", bad}, "bad", err), 2) << bad;
    EXPECT_NE(err.find("--debug-switches"), std::string::npos) << err;
    // Bogus=on doesn't contain this name, so in that pass it can only come from the message
    // itself.
    EXPECT_NE(err.find("UseTestAd"), std::string::npos) << "names the switches: " << err;
  }
}

}  // namespace
