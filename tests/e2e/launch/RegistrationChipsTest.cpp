// The player's chips across every registration, through the game's own launcher against the
// reference server on loopback with its faults: chips earned while registering failed, chips held
// over a damaged key or a damaged network record, chips held when the server refuses their
// report; then a stored coin debt, a stray SDK settings file, and the autoplay's wallet visits
// through faults on "link" and "claim".
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "GameFiles.h"
#include "ProcessRunner.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kArchiveKey = "GP_Tulvanor_GameArchiveData";
constexpr const char* kEmail = "player@example.com";

std::string Tail(const std::string& log) { return log.substr(log.size() > 6000 ? log.size() - 6000 : 0); }

class RegistrationChips : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::erase_if(name, [](char c) { return c == '/'; });
    dir_ = FreshDir("chips_" + name);
    data_ = dir_ + "/data";
    fs::create_directories(data_);
  }

  // (Re)starts the reference server on the same database and port with these settings over the
  // defaults (faults, clock offset, rate).
  void StartServer(const Json& extra = Json::object()) {
    server_.Stop();
    Json c{{"key", GameKey()}, {"db", dir_ + "/server.sqlite"}, {"rate", 0.01}, {"min_payout", 1}};
    c.update(extra);
    const std::string conf = dir_ + "/server.json";
    std::ofstream(conf, std::ios::trunc) << c.dump();
    const std::string out = dir_ + "/server" + std::to_string(++serverRuns_) + ".out";
    serverErr_ = dir_ + "/server" + std::to_string(serverRuns_) + ".err";
    ASSERT_TRUE(server_.Start(kServer, {"--config", conf, "--port", std::to_string(port_)}, out, serverErr_));
    ASSERT_TRUE(WaitForText(out, "listening on", 30s, &server_)) << ReadFile(serverErr_);
    std::smatch m;
    const std::string text = ReadFile(out);
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(127\.0\.0\.1:(\d+))"))) << text;
    port_ = std::stoi(m[1].str());
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Everything every server run of this test logged.
  std::string ServerLog() const {
    std::string all;
    for (int i = 1; i <= serverRuns_; ++i) all += ReadFile(dir_ + "/server" + std::to_string(i) + ".err");
    return all;
  }

  // Runs the game to its end; the exit code, with its log in log_.
  int RunGame(std::vector<std::string> args, const std::string& tag) {
    ChildProcess game;
    const std::string err = dir_ + "/" + tag + ".err";
    std::vector<std::string> all{"--headless", "--data-dir", data_, "--server", Url(), "--seed", "3"};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_TRUE(game.Start(kGame, all, dir_ + "/" + tag + ".out", err));
    const int code = game.Wait(300s);
    if (code == -1) game.Stop();
    log_ = ReadFile(err);
    return code;
  }

  // Runs the game until text shows in the file (the game's own log when none is given), then
  // closes it as a desktop does (SIGTERM: the quit saves and reports); the exit code, with its log
  // in log_. Real-time work (loads, requests) is awaited by its line, never by a count of frames.
  int RunUntilLogged(std::vector<std::string> args, const std::string& tag, const std::string& text,
                     std::string file = "") {
    ChildProcess game;
    const std::string err = dir_ + "/" + tag + ".err";
    std::vector<std::string> all{"--headless", "--data-dir", data_, "--server", Url(), "--seed", "3"};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_TRUE(game.Start(kGame, all, dir_ + "/" + tag + ".out", err));
    if (file.empty()) file = err;
    EXPECT_TRUE(WaitForText(file, text, 240s, &game)) << "waited for: " << text << "\n" << Tail(ReadFile(err));
    if (game.Running()) kill(game.pid(), SIGTERM);
    const int code = game.Wait(120s);
    if (code == -1) game.Stop();
    log_ = ReadFile(err);
    return code;
  }

  Json Stored() const {
    eng::KeyValueStore store(data_ + "/" + std::string(eng::KeyValueStore::kFileName));
    const std::string text = store.GetString(kArchiveKey);
    return text.empty() ? Json() : Json::parse(text, nullptr, false);
  }
  void Store(const Json& archive) const {
    eng::KeyValueStore store(data_ + "/" + std::string(eng::KeyValueStore::kFileName));
    ASSERT_TRUE(store.SetString(kArchiveKey, archive.dump()));
  }
  int StoredChips() const { return Stored()["currencyData"]["Chip"].get<int>(); }
  std::string StoredUid() const {
    const Json archive = Stored();
    const Json& uid = archive["networkData"]["m_uid"];
    return uid.is_string() ? uid.get<std::string>() : std::string();
  }
  // The chip count the server holds for the uid after its last "plus" report (-1: none).
  int ServerChips(const std::string& uid) const {
    const std::string log = ServerLog();
    const std::regex re("plus uid=" + uid + R"( reported=\d+ chips=(\d+))");
    int chips = -1;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
      chips = std::stoi((*it)[1].str());
    return chips;
  }

  // A first run that registers and plays two levels, its chips reported at the quit; then chips the
  // server never heard of are added to the stored archive (a run killed before its report): the
  // chips held and the server's.
  std::pair<int, int> PlayThenHoldUnreportedChips() {
    EXPECT_EQ(RunGame({"--autoplay", "2"}, "first"), 0) << Tail(log_);
    Json archive = Stored();
    const int reported = archive["currencyData"]["Chip"].get<int>();
    EXPECT_EQ(ServerChips(StoredUid()), reported);
    archive["currencyData"]["Chip"] = reported + 500;
    Store(archive);
    return {reported + 500, reported};
  }

  std::string dir_, data_, serverErr_, log_;
  int port_ = 0;
  int serverRuns_ = 0;
  ChildProcess server_;
};

// A server that fails every registration of the first run (the player plays on without an
// account): the next run's registration answers 0 chips, and the chips earned stay and reach it.
class SetupFailure : public RegistrationChips, public ::testing::WithParamInterface<const char*> {};

TEST_P(SetupFailure, ChipsEarnedWhileSetupFailedStayAndReachTheAccount) {
  StartServer({{"faults", {{"setup", GetParam()}}}});
  ASSERT_EQ(RunGame({"--autoplay", "2"}, "failing"), 0) << Tail(log_);
  ASSERT_NE(ServerLog().find("devserver: setup -> fault"), std::string::npos);
  const int earned = StoredChips();
  ASSERT_GT(earned, 0);

  StartServer();
  const std::string count = std::to_string(earned);
  ASSERT_EQ(RunUntilLogged({}, "registering", "reported=" + count + " chips=" + count, serverErr_), 0) << Tail(log_);
  const std::string uid = StoredUid();
  ASSERT_FALSE(uid.empty()) << Tail(log_);
  EXPECT_NE(log_.find("the " + std::to_string(earned) + " chips held are kept and reported to it"), std::string::npos)
      << Tail(log_);
  EXPECT_EQ(StoredChips(), earned);
  EXPECT_EQ(ServerChips(uid), earned) << "the account holds the chips earned without it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupFailure,
                         ::testing::Values("500", "401", "garbage", "undecryptable", "http:503", "slow:16"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name;
                         });

// The stored identity lost in the data folder: the game registers again, and the chips it holds
// beyond what the server heard of stay and reach the server.
struct LostIdentity {
  const char* name;
  std::function<void(const std::string& data)> damage;
};

class IdentityLost : public RegistrationChips, public ::testing::WithParamInterface<LostIdentity> {};

TEST_P(IdentityLost, TheChipsHeldSurviveTheNewRegistration) {
  StartServer();
  const auto [held, reported] = PlayThenHoldUnreportedChips();
  GetParam().damage(data_);
  const std::string count = std::to_string(held);
  ASSERT_EQ(RunUntilLogged({}, "again", "reported=" + count + " chips=" + count, serverErr_), 0) << Tail(log_);
  EXPECT_EQ(CountOf(ServerLog(), "devserver: setup uid="), 2) << "registered again, once";
  EXPECT_NE(log_.find("the " + std::to_string(held) + " chips held are kept and reported to it"), std::string::npos)
      << Tail(log_);
  EXPECT_EQ(StoredChips(), held);
  EXPECT_EQ(ServerChips(StoredUid()), held);
  EXPECT_GT(held, reported);
}

void DamageNetworkRecord(const std::string& data) {
  eng::KeyValueStore store(data + "/" + std::string(eng::KeyValueStore::kFileName));
  Json archive = Json::parse(store.GetString(kArchiveKey));
  archive["networkData"] = "damaged";
  ASSERT_TRUE(store.SetString(kArchiveKey, archive.dump()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityLost,
    ::testing::Values(
        LostIdentity{"MissingKey", [](const std::string& d) { fs::remove(d + "/secure.key"); }},
        LostIdentity{"EmptyKey", [](const std::string& d) { std::ofstream(d + "/secure.key", std::ios::trunc); }},
        LostIdentity{"KeyOfOtherBytes",
                     [](const std::string& d) {
                       std::ofstream(d + "/secure.key", std::ios::binary | std::ios::trunc) << std::string(32, '\x11');
                     }},
        LostIdentity{"DamagedNetworkRecord", DamageNetworkRecord}),
    [](const ::testing::TestParamInfo<LostIdentity>& info) { return std::string(info.param.name); });

// Chip reports refused with 401: each refusal registers again (a minute apart at most), the chips
// stay, and the report that the server finally takes carries them all.
TEST_F(RegistrationChips, ChipsRefusedWith401StayAndTheServerEndsUpWithThem) {
  StartServer({{"faults", {{"plus", "401*2"}}}});
  ASSERT_EQ(RunGame({"--autoplay", "2"}, "refused"), 0) << Tail(log_);
  const std::string server = ServerLog();
  ASSERT_GE(CountOf(server, "devserver: plus -> fault 401*2"), 2) << server;
  EXPECT_EQ(CountOf(server, "devserver: setup uid="), 2) << "one registration after the refusals: the next waits a minute";
  // No level of the run ever lowered the chips.
  const std::regex won(R"(Autoplay: level \d+ won \(\d+ coins, (\d+) chips\))");
  int last = 0;
  for (auto it = std::sregex_iterator(log_.begin(), log_.end(), won); it != std::sregex_iterator(); ++it) {
    const int chips = std::stoi((*it)[1].str());
    EXPECT_GE(chips, last);
    last = chips;
  }
  ASSERT_GT(last, 0);
  EXPECT_GE(StoredChips(), last);
  EXPECT_EQ(ServerChips(StoredUid()), StoredChips()) << "the quit's report reaches the account";
}

TEST_F(RegistrationChips, AStoredCoinDebtReadsAsNoCoins) {
  StartServer();
  constexpr const char* kEntered = "Launch: entering the game scene";
  ASSERT_EQ(RunUntilLogged({}, "seed", kEntered), 0) << Tail(log_);
  Json archive = Stored();
  archive["currencyData"]["Coin"] = -5;
  Store(archive);
  ASSERT_EQ(RunUntilLogged({}, "debt", kEntered), 0) << Tail(log_);
  EXPECT_NE(log_.find("currencyData.Coin"), std::string::npos) << Tail(log_);
  EXPECT_EQ(Stored()["currencyData"]["Coin"].get<int>(), 0);
}

TEST_F(RegistrationChips, ABadSdkSettingsFileKeepsItsDefaultsButABadSdkOptionStops) {
  StartServer();
  std::ofstream(data_ + "/sdk_settings.json") << R"({"fail_loads": "many", "ecpm": 3, "volume": 1})";
  ASSERT_EQ(RunUntilLogged({}, "file", "Launch: entering the game scene"), 0) << Tail(log_);
  EXPECT_NE(log_.find("SDK setting \"fail_loads\" cannot take \"many\"; the default stays"), std::string::npos)
      << Tail(log_);
  EXPECT_NE(log_.find("unknown SDK setting \"volume\"; the default stays"), std::string::npos);
  EXPECT_NE(log_.find("fail_loads=0 "), std::string::npos) << "the default";
  EXPECT_NE(log_.find("ecpm=3 "), std::string::npos) << "the good key is taken";
  EXPECT_EQ(RunGame({"--sdk", "fail_loads=many"}, "option"), 2);
  EXPECT_NE(log_.find("--sdk: SDK setting \"fail_loads\" cannot take \"many\""), std::string::npos) << log_;
}

// The autoplay's wallet visits: a refused "link" is shown and tried again at the next visit; after
// a chip period the chips are dollars, a "claim" whose reply is lost is shown and tried again,
// and the second pays the balance out.
TEST_F(RegistrationChips, TheAutoplayBindsAndCashesOutThroughLinkAndClaimFaults) {
  StartServer({{"faults", {{"link", "500*1"}}}});
  ASSERT_EQ(RunGame({"--autoplay", "2", "--autoplay-wallet", kEmail}, "bind"), 0) << Tail(log_);
  EXPECT_NE(ServerLog().find("devserver: link -> fault 500*1"), std::string::npos);
  const size_t refused = log_.find("Autoplay: wallet message: Injected fault");
  const size_t bound = log_.find(std::string("Autoplay: wallet: account ") + kEmail + " bound");
  ASSERT_NE(refused, std::string::npos) << Tail(log_);
  ASSERT_NE(bound, std::string::npos) << Tail(log_);
  EXPECT_LT(refused, bound);
  EXPECT_NE(log_.find("Autoplay: wallet message: Minimum withdrawal amount is $1"), std::string::npos)
      << "no dollars before the chip period ends";
  const int chips = StoredChips();
  ASSERT_GT(chips, 0);
  EXPECT_EQ(ServerChips(StoredUid()), chips);

  // Three hours later the period's chips are dollars (0.01 each).
  StartServer({{"clock_offset", 3 * 3600}, {"faults", {{"claim", "garbage*1"}}}});
  ASSERT_EQ(RunGame({"--autoplay", "1", "--autoplay-wallet", kEmail}, "cashout"), 0) << Tail(log_);
  const std::string dollars = fmt::format("${:.2f}", chips / 100.0);
  const size_t lost = log_.find("Autoplay: wallet message: Request timeout");
  const size_t paid = log_.find("Autoplay: wallet: cashed out ");
  ASSERT_NE(lost, std::string::npos) << Tail(log_);
  ASSERT_NE(paid, std::string::npos) << Tail(log_);
  EXPECT_LT(lost, paid);
  EXPECT_EQ(CountOf(ServerLog(), " accepted"), 1) << "one withdrawal" << ServerLog();
  EXPECT_NE(ServerLog().find(dollars + " accepted"), std::string::npos) << dollars << "\n" << ServerLog();
}

}  // namespace
