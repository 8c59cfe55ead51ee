// The game binary ended every way a desktop ends it, against the reference server: the chips the
// game stores are the chips the server holds, and the next launch shows the same chips; and a kill
// without warning keeps the registered identity and every won level.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "ProcessRunner.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using namespace std::chrono_literals;

const std::string kGame = std::string(TULVANOR_BINARY_DIR) + "/tulvanor";
const std::string kServer = std::string(TULVANOR_BINARY_DIR) + "/devserver";

class QuitAndKill : public ::testing::Test {
 protected:
  // The ASSERTs matter here: a fatal failure in SetUp keeps the test body from running without a
  // server or with an empty url_.
  void SetUp() override {
    dir_ = FreshDir(std::string("quit_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ifstream in(std::string(TULVANOR_SOURCE_DIR) + "/assets/configs/AndroidSettingsConfig.json");
    const std::string key = nlohmann::json::parse(in).at("network_api_key").get<std::string>();
    const std::string conf = dir_ + "/server.json";
    std::ofstream(conf) << nlohmann::json{{"key", key}, {"db", dir_ + "/server.sqlite"}}.dump();
    serverOut_ = dir_ + "/server.out";
    serverErr_ = dir_ + "/server.err";
    ASSERT_TRUE(server_.Start(kServer, {"--config", conf, "--port", "0"}, serverOut_, serverErr_));
    ASSERT_TRUE(WaitForText(serverOut_, "listening on", 10s, &server_)) << ReadFile(serverErr_);
    std::smatch m;
    const std::string out = ReadFile(serverOut_);
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(127\.0\.0\.1:(\d+))")));
    url_ = "http://127.0.0.1:" + m[1].str() + "/";
  }

  std::string Data(const std::string& tag) const { return dir_ + "/data_" + tag; }
  bool Start(ChildProcess& game, const std::string& tag, const std::string& run, std::vector<std::string> args) {
    log_ = dir_ + "/" + tag + "_" + run + ".err";
    std::vector<std::string> all{"--headless", "--data-dir", Data(tag), "--server", url_};
    all.insert(all.end(), args.begin(), args.end());
    return game.Start(kGame, all, dir_ + "/" + tag + "_" + run + ".out", log_);
  }
  // Runs the game: to its end, or, when a line is awaited, until its log shows the line and it has
  // quit as asked. The exit code.
  int RunToEnd(const std::string& tag, const std::string& run, std::vector<std::string> args,
               const std::string& awaited = "") {
    log_ = dir_ + "/" + tag + "_" + run + ".err";
    std::vector<std::string> all{"--headless", "--data-dir", Data(tag), "--server", url_};
    all.insert(all.end(), args.begin(), args.end());
    const std::string out = dir_ + "/" + tag + "_" + run + ".out";
    return awaited.empty() ? RunToItsEnd(kGame, all, out, log_) : RunUntilLine(kGame, all, out, log_, awaited);
  }

  // The archive as stored in the data folder.
  nlohmann::json Stored(const std::string& tag) const {
    eng::KeyValueStore store(Data(tag) + "/" + std::string(eng::KeyValueStore::kFileName));
    const std::string text = store.GetString("GP_Tulvanor_GameArchiveData");
    // Gives null when nothing is stored and a discarded value, not an exception, when the text
    // can't be parsed. Callers check is_object(), which is false for both.
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
  }
  // The server's chip count for the uid: what its last report left.
  int ServerChips(const std::string& uid) const {
    const std::string log = ReadFile(serverErr_);
    // For uid u7, a line "plus uid=u7 reported=120 chips=95" yields 95.
    const std::regex re("plus uid=" + uid + R"( reported=\d+ chips=(\d+))");
    // Stays -1 when the server logged no report for this uid, which can't equal the positive count
    // the test compares it with.
    int chips = -1;
    // Each match overwrites the one before, so the last report in the log wins.
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
      chips = std::stoi((*it)[1].str());
    return chips;
  }

  std::string dir_, url_, serverOut_, serverErr_, log_;
  ChildProcess server_;
};

TEST_F(QuitAndKill, EveryDesktopEndingLeavesTheServerWithTheStoredChips) {
  struct Case {
    const char* tag;
    int signal;  // 0: the run ends by itself, when the autoplay has played its levels
  };
  for (Case c : {Case{"autoplay_end", 0}, Case{"sigterm", SIGTERM}, Case{"sigint", SIGINT}}) {
    SCOPED_TRACE(c.tag);
    ChildProcess game;
    if (c.signal == 0) {
      // Ends the way the run's own end comes (the same quit as at a count of frames), after two
      // levels, with chips earned since the last report.
      ASSERT_TRUE(Start(game, c.tag, "first", {"--seed", "3", "--autoplay", "2"}));
      ASSERT_EQ(game.Wait(kRunLimit), 0) << ReadFile(log_);
    } else {
      ASSERT_TRUE(Start(game, c.tag, "first", {"--seed", "3", "--autoplay", "100"}));
      ASSERT_TRUE(WaitForText(log_, "Autoplay: level 1 won", 240s, &game)) << ReadFile(log_);
      ASSERT_TRUE(WaitForText(log_, "Autoplay: pour 5 done", 240s, &game)) << ReadFile(log_);
      kill(game.pid(), c.signal);
      ASSERT_EQ(game.Wait(60s), 0) << ReadFile(log_);
      EXPECT_NE(ReadFile(log_).find("Quit: a termination signal arrived"), std::string::npos);
    }
    // Every ending tells the cost of the run's frames.
    std::smatch frameLine;
    const std::string firstLog = ReadFile(log_);
    ASSERT_TRUE(std::regex_search(firstLog, frameLine,
                                  std::regex(R"(Frame time: (\d+) frames, median \d+\.\d\d ms, p99 \d+\.\d\d ms)")))
        << firstLog;
    EXPECT_GT(std::stoi(frameLine[1]), 100);
    const nlohmann::json stored = Stored(c.tag);
    ASSERT_TRUE(stored.is_object());
    const int chips = stored["currencyData"]["Chip"].get<int>();
    const std::string uid = stored["networkData"]["m_uid"].get<std::string>();
    ASSERT_GT(chips, 0);
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(ServerChips(uid), chips) << "the quit reports the chips it stores";

    ASSERT_EQ(RunToEnd(c.tag, "second", {}, "quota data"), 0) << ReadFile(log_);
    EXPECT_NE(ReadFile(log_).find("quota data"), std::string::npos) << "the next launch asks the balance";
    EXPECT_EQ(Stored(c.tag)["currencyData"]["Chip"].get<int>(), chips) << "the next launch shows the same chips";
  }
}

TEST_F(QuitAndKill, AKillRightAfterRegistrationKeepsTheRegisteredIdentity) {
  ChildProcess game;
  ASSERT_TRUE(Start(game, "fresh", "first", {}));
  ASSERT_TRUE(WaitForText(log_, "Launch: entering the game scene", 240s, &game)) << ReadFile(log_);
  kill(game.pid(), SIGKILL);
  game.Wait(30s);
  EXPECT_EQ(CountOf(ReadFile(serverErr_), "devserver: setup"), 1);
  const nlohmann::json stored = Stored("fresh");
  ASSERT_TRUE(stored.is_object()) << "the registration was saved at once";
  EXPECT_FALSE(stored["networkData"]["m_uid"].get<std::string>().empty());

  ASSERT_EQ(RunToEnd("fresh", "second", {}, "Game scene on screen"), 0) << ReadFile(log_);
  EXPECT_EQ(CountOf(ReadFile(serverErr_), "devserver: setup"), 1) << "the relaunch does not register again";
}

TEST_F(QuitAndKill, AKillAfterAWonLevelKeepsTheLevelAndItsChips) {
  ChildProcess game;
  ASSERT_TRUE(Start(game, "won", "first", {"--seed", "5", "--autoplay", "100"}));
  ASSERT_TRUE(WaitForText(log_, "Autoplay: level 1 won", 240s, &game)) << ReadFile(log_);
  kill(game.pid(), SIGKILL);
  game.Wait(30s);
  std::smatch m;
  const std::string log = ReadFile(log_);
  ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(Autoplay: level 1 won \((\d+) coins, (\d+) chips\))")));
  const nlohmann::json stored = Stored("won");
  ASSERT_TRUE(stored.is_object());
  EXPECT_GE(stored["gameLevelData"]["GameLevelId"].get<int>(), 2);
  EXPECT_GE(stored["currencyData"]["Chip"].get<int>(), std::stoi(m[2].str()));
  EXPECT_GE(stored["currencyData"]["Coin"].get<int>(), std::stoi(m[1].str()));

  ASSERT_EQ(RunToEnd("won", "second", {"--autoplay", "1"}), 0) << ReadFile(log_);
  EXPECT_NE(ReadFile(log_).find("Autoplay: playing 1 levels from level 2"), std::string::npos);
}

}  // namespace
