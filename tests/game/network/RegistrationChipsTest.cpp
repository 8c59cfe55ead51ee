// The player's chips across registrations, against the reference server on loopback with its
// faults: chips earned while registering failed, and chips held when a refused token makes the game
// register again, stay the player's and reach the server; a server that refuses every token gets a
// new registration at most once a minute.
#include <gtest/gtest.h>

#include <regex>

#include "NetworkFixture.h"

namespace {

using Json = AppNetwork::Json;

class RegistrationChips : public nettest::NetworkFixture {
 protected:
  void StartWithFaults(std::map<std::string, std::string> faults) {
    StartDevServer([&faults](devserver::DevSettings& s) {
      // One database per case: the cases' names hold a slash.
      s.dbPath = ::testing::TempDir() + "/registration_chips_" + std::to_string(::getpid()) + ".sqlite";
      std::remove(s.dbPath.c_str());
      for (const auto& [endpoint, fault] : faults) ASSERT_EQ(s.AddFault(endpoint, fault), "");
    });
  }
  // The server's chip count after its last "plus", from its log (-1: none yet).
  static int ServerChips(const eng::LogCapture& log) {
    static const std::regex re(R"(devserver: plus uid=\d+ reported=\d+ chips=(\d+))");
    int chips = -1;
    for (const auto& line : log.Lines()) {
      std::smatch m;
      if (std::regex_search(line.text, m, re)) chips = std::stoi(m[1].str());
    }
    return chips;
  }
  // Chips earned in play, as a sorted tube pays them.
  static void Earn(int chips) { ArchiveDataHelper::AddChips(chips, true); }
};

TEST_F(RegistrationChips, ASetupReplyNeverLowersTheChipsHeld) {
  struct Case {
    int held, reward, after;
  };
  for (Case c : {Case{0, 42, 42}, Case{300, 0, 300}, Case{300, 500, 500}, Case{300, 300, 300}}) {
    SCOPED_TRACE(::testing::Message() << c.held << " held, " << c.reward << " in the reply");
    ArchiveDataHelper::SetChip(c.held);
    AppRequestData record;
    const std::string data = AppNetwork::EncryptMd5_(
        Json{{"token", "t"}, {"uid", "1"}, {"region", true}, {"proxy", false}, {"reward", c.reward}}.dump(), nettest::kKey);
    AppNetwork::ApplyReply("setup", Json{{"code", 200}, {"message", "success"}, {"data", data}}.dump(), Json::object(),
                           record);
    EXPECT_EQ(ArchiveDataHelper::Chip(), c.after);
    EXPECT_EQ(NetworkTempData::chip_sync_value, c.reward) << "what the account holds, so the rest is reported";
  }
}

// Chips earned while the first registration fails are reported to the account the background
// registration makes.
class SetupFault : public RegistrationChips, public ::testing::WithParamInterface<const char*> {};

TEST_P(SetupFault, ChipsEarnedWhileSetupFailedReachTheAccount) {
  StartWithFaults({{"setup", GetParam()}});
  eng::LogCapture log;
  ASSERT_TRUE(Run(AppNetworkManager::CheckAndInitToken(), 20 * 60));
  ASSERT_TRUE(AppNetworkManager::IsPlayerAccepted);
  ASSERT_FALSE(AppNetwork::Enable());
  Earn(700);
  Earn(212);
  ASSERT_TRUE(RunUntil([&] { return ServerChips(log) == 912; }, 120 * 10, 0.1f)) << ServerChips(log);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 912);
  EXPECT_TRUE(log.Contains("the 912 chips held are kept and reported to it"));
}

INSTANTIATE_TEST_SUITE_P(Faults, SetupFault, ::testing::Values("500*1", "401*1", "garbage*1", "undecryptable*1", "http:503*4"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name;
                         });

// Every chip report refused: each refusal asks for a new registration, but they come a minute
// apart, and the chips held stay whatever the accounts hold.
TEST_F(RegistrationChips, EveryReportRefusedRegistersAtMostOnceAMinuteAndKeepsTheChips) {
  StartWithFaults({{"plus", "401"}});
  Register();
  eng::LogCapture log;
  Earn(500);  // a report is due at once (the step is 100)
  RunUntil([] { return false; }, 185 * 10, 0.1f);  // a little over three minutes
  const int setups = log.Count("devserver: setup uid=");
  EXPECT_GE(setups, 3) << "the game keeps trying";
  EXPECT_LE(setups, 4) << "at 0, 60, 120 and 180 s at most";
  EXPECT_EQ(ArchiveDataHelper::Chip(), 500);
  EXPECT_GE(log.Count("devserver: plus -> fault 401"), setups) << "each new registration reports the chips again";
}

TEST_F(RegistrationChips, ChipsHeldWhenATokenIsRefusedReachTheNextRegistration) {
  StartWithFaults({{"plus", "401*2"}});
  Register();
  eng::LogCapture log;
  Earn(640);
  ASSERT_TRUE(RunUntil([&] { return ServerChips(log) == 640; }, 150 * 10, 0.1f)) << ServerChips(log);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 640);
  EXPECT_EQ(log.Count("devserver: setup uid="), 2) << "one registration per refusal, the second a minute later";
}

}  // namespace
