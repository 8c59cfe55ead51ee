// The whole game as a player meets it: the tulvanor binary, headless, against the reference server
// on a loopback port, from a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "GameFiles.h"
#include "ProcessRunner.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using namespace std::chrono_literals;

// Each test works in an emptied folder that holds the game's data, the server's config and
// database, and the logs, and judges a run from outside by its exit code, its log lines and, in
// one test, the stored archive. StartServer returns the address that RunGame passes on through
// --server; RunGame blocks until the game is gone, and GameLog then reads the log of that latest
// run. Runs within a test share the data folder, so a second launch sees what the first one
// stored. The server outlives them all, as it is a fixture member.
constexpr const char* kArchiveKey = "GP_Tulvanor_GameArchiveData";

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The test's name is part of the folder's, so tests running side by side do not empty each
    // other's files.
    dir_ = FreshDir("launch_" + name_);
    data_ = dir_ + "/data";
    std::filesystem::create_directories(data_);
  }

  // Starts the reference server; on port 0 it picks one. Returns its base address.
  std::string StartServer(const std::string& extra = "", int port = 0) {
    std::string conf = dir_ + "/server.json";
    nlohmann::json c{{"key", GameKey()}, {"db", dir_ + "/server.sqlite"}};
    // update replaces or adds top-level keys only: {"region": false} leaves key and db as they
    // are.
    if (!extra.empty()) c.update(nlohmann::json::parse(extra));
    // The temporary stream closes at the end of this statement, so the config is fully written
    // before the server starts.
    std::ofstream(conf) << c.dump();
    serverOut_ = dir_ + "/server.out";
    serverErr_ = dir_ + "/server.err";
    // EXPECT, not ASSERT: gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(server_.Start(kServer, {"--config", conf, "--port", std::to_string(port)}, serverOut_, serverErr_));
    EXPECT_TRUE(WaitForText(serverOut_, "listening on", 10s, &server_)) << ReadFile(serverErr_);
    std::smatch m;
    // The match points into this string, so it has to be a named one that lives as long as m is
    // read.
    std::string out = ReadFile(serverOut_);
    static const std::regex re(R"(127\.0\.0\.1:(\d+))");
    EXPECT_TRUE(std::regex_search(out, m, re)) << out;
    return "http://127.0.0.1:" + m[1].str() + "/";
  }

  // Runs the game: to its end, or, when a line is awaited, until its log shows the line and it has
  // quit as asked. The exit code; its log is kept in gameErr_.
  int RunGame(const std::vector<std::string>& args, const std::string& tag, const std::string& awaited = "") {
    // The tag must differ between the runs of a test, because starting a child truncates the file
    // it logs to.
    gameErr_ = dir_ + "/" + tag + ".err";
    std::vector<std::string> all{"--headless", "--data-dir", data_};
    all.insert(all.end(), args.begin(), args.end());
    const std::string out = dir_ + "/" + tag + ".out";
    return awaited.empty() ? RunToItsEnd(kGame, all, out, gameErr_) : RunUntilLine(kGame, all, out, gameErr_, awaited);
  }
  std::string GameLog() const { return ReadFile(gameErr_); }

  std::string name_, dir_, data_, serverOut_, serverErr_, gameErr_;
  ChildProcess server_;
};

TEST_F(Launch, FirstLaunchRegistersAndPlaysThenTheSecondResumesWithTheStoredToken) {
  std::string url = StartServer();
  int code = RunGame({"--server", url, "--autoplay", "3"}, "first");
  std::string log = GameLog();
  // Shows just the end of a long log: of 10000 bytes, those from 6000 on.
  ASSERT_EQ(code, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  EXPECT_NE(log.find("已获准进入游戏！"), std::string::npos);
  EXPECT_NE(log.find("Launch: entering the game scene"), std::string::npos);
  EXPECT_EQ(CountOf(ReadFile(serverErr_), "devserver: setup"), 1) << "the first launch registers once";

  code = RunGame({"--server", url}, "second", "Game scene on screen");
  log = GameLog();
  EXPECT_EQ(code, 0) << log;
  EXPECT_NE(log.find("已获准进入游戏！"), std::string::npos);
  // The server's log spans both runs, so a total still at 1 means the second launch added no
  // registration.
  EXPECT_EQ(CountOf(ReadFile(serverErr_), "devserver: setup"), 1) << "the stored token is used, no new registration";
}

TEST_F(Launch, RefusedRegionStopsAtEightyPercent) {
  // The debug run mode counts every region as served, so the verdict shows in the release mode.
  std::string url = StartServer(R"({"region": false})");
  int code = RunGame({"--release", "--server", url}, "refused", "未获准进入游戏！");
  std::string log = GameLog();
  EXPECT_EQ(code, 0) << log;
  EXPECT_NE(log.find("未获准进入游戏！"), std::string::npos) << log;
  EXPECT_NE(log.find("Launch progress 80%"), std::string::npos);
  // The game has already quit here, so these absences hold for all it logged.
  EXPECT_EQ(log.find("Launch progress 100%"), std::string::npos);
  EXPECT_EQ(log.find("Launch: entering the game scene"), std::string::npos);
}

TEST_F(Launch, ServerDownAtFirstLaunchAdmitsAndRegistersOnceTheServerIsUp) {
  int port = FreePort();
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  // Started directly, since RunGame would block and the server has to come up while the game is
  // running.
  ChildProcess game;
  gameErr_ = dir_ + "/down.err";
  ASSERT_TRUE(game.Start(kGame, {"--headless", "--data-dir", data_, "--server", url},
                         dir_ + "/down.out", gameErr_));
  ASSERT_TRUE(WaitForText(gameErr_, "已获准进入游戏！", 120s, &game)) << GameLog();
  EXPECT_TRUE(WaitForText(gameErr_, "Launch: entering the game scene", 120s, &game))
      << "the player plays while the server is down";
  // Reuses the port the game has been trying all along; this call also sets serverErr_, which the
  // next wait reads.
  StartServer("", port);
  EXPECT_TRUE(WaitForText(serverErr_, "devserver: setup", 180s, &game)) << GameLog();
  game.Stop();
}

TEST_F(Launch, CorruptedArchiveShowsRecoveryAndStartingOverPlays) {
  std::string url = StartServer();
  ASSERT_EQ(RunGame({"--server", url}, "seed", "Game scene on screen"), 0) << GameLog();
  {
    eng::KeyValueStore store(data_ + "/" + std::string(eng::KeyValueStore::kFileName));
    // Without an archive from the seed run there would be nothing to corrupt.
    ASSERT_FALSE(store.GetString(kArchiveKey).empty());
    store.SetString(kArchiveKey, "{\"currencyData\": [broken");
  }
  int code = RunGame({"--server", url, "--autoplay", "1"}, "recover");
  std::string log = GameLog();
  EXPECT_EQ(code, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  EXPECT_NE(log.find("The stored archive could not be read"), std::string::npos);
  EXPECT_NE(log.find("Launch: entering the game scene"), std::string::npos);
  eng::KeyValueStore store(data_ + "/" + std::string(eng::KeyValueStore::kFileName));
  EXPECT_EQ(store.GetString("GP_Tulvanor_GameArchiveData.unreadable"), "{\"currencyData\": [broken")
      << "the unreadable text is kept";
  // The damaged text has a space and a bracket after the colon, so it cannot match this compact
  // form.
  EXPECT_NE(store.GetString(kArchiveKey).find("\"currencyData\":{"), std::string::npos) << "a fresh archive is stored";
}

}  // namespace
