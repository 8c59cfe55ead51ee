// The launch access check against the reference server: registration, a stored token, the region
// and VPN verdicts (the VPN through the fake device bridge), a server that is down, identifiers that
// never come, and the debug branch.
#include <gtest/gtest.h>

#include "BaseComponents/BaseComponent.h"
#include "Configs/TestConfig.h"
#include "NetworkFixture.h"
#include "Network/VpnDetector.h"

namespace {

// Each test sets up a server or stored data first and then runs the access check to its end. The
// verdict is read afterwards from the static state of AppNetworkManager and AppNetwork, which the
// fixture resets between tests.
class LaunchTest : public nettest::NetworkFixture {
 protected:
  // The result says whether the routine ended within maxFrames, not whether the player was let in,
  // so tests check IsPlayerAccepted separately. The default of 3000 frames at 1/60 s gives the
  // check 50 seconds on the manual clock.
  bool Launch(int maxFrames = 3000) { return Run(AppNetworkManager::CheckAndInitToken(), maxFrames); }
  // Writes straight into the save archive, as if an earlier launch had registered. It has to run
  // before Launch, and after a fresh archive is in place, because a new archive would drop these
  // values.
  void StoreToken(const std::string& token, bool region, bool proxy) {
    Net().m_api_token = token;
    Net().m_is_region_valid = region;
    Net().m_is_proxy_available = proxy;
  }
};

TEST_F(LaunchTest, FirstLaunchRegistersAndAdmits) {
  StartDevServer();
  eng::LogCapture log;
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_EQ(AppNetworkManager::m_player_permission_status, PlayerPermissionStatus::acceped);
  EXPECT_TRUE(AppNetwork::Enable());
  EXPECT_TRUE(AppNetwork::Activated);
  EXPECT_TRUE(log.Contains("网络接口已【开启】"));
  // The token is optional, so this fatal check has to come before the dereferences below.
  ASSERT_TRUE(Net().m_api_token);
  ASSERT_EQ(Net().m_api_token->size(), 48u);
  EXPECT_FALSE(log.Contains(*Net().m_api_token)) << "the token is never logged";
}

TEST_F(LaunchTest, StoredTokenSkipsRegistration) {
  // No answers are scripted, so a request would get a 404 but would still be counted. That makes
  // the zero hit count below proof that no registration was sent.
  nettest::ScriptedServer server;
  UseServerPort(server.Port());
  StoreToken("stored-token", true, false);
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_TRUE(AppNetwork::Enable());
  EXPECT_EQ(server.Hits("setup"), 0);
  // The launch also has to load the stored token into the request header, since no setup reply
  // does it here.
  EXPECT_EQ(http_->DefaultHeader("x-auth-token"), "stored-token");
}

TEST_F(LaunchTest, RegionNotServedIsRejected) {
  // The callback runs before the server object is built, so the changed setting is in force from
  // the first request.
  StartDevServer([](devserver::DevSettings& s) { s.regionValid = false; });
  ASSERT_TRUE(Launch());
  EXPECT_FALSE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_EQ(AppNetworkManager::m_player_permission_status, PlayerPermissionStatus::rejected);
  EXPECT_TRUE(AppNetwork::Enable()) << "registered, but kept out";
}

TEST_F(LaunchTest, VpnVerdicts) {
  // One row holds the two stored verdicts, the VPN state of the device and the expected result.
  struct Case {
    bool region, proxy, vpn;
    PlayerPermissionStatus status;
    bool vpnLogged;
  };
  const Case cases[] = {
      {true, false, true, PlayerPermissionStatus::rejected, true},   // VPN while proxies are not allowed
      {true, false, false, PlayerPermissionStatus::acceped, false},
      {true, true, true, PlayerPermissionStatus::acceped, false},    // the server allows proxies
      {false, true, false, PlayerPermissionStatus::rejected, false},  // region decides, no VPN test
  };
  for (const Case& c : cases) {
    // The fixture constructor runs once per test, not once per row, so each pass rebuilds the
    // world itself. The reset also clears the archive and the configuration, which is why both are
    // filled again, and it leaves http_ and manager_ pointing at old components until they are
    // reassigned. The fake bridge is not part of the reset and stays installed.
    ResetAll();
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
    ArchiveComponent::mIsArchiveDataLoaded = true;
    // Nothing listens on port 1, so the verdict has to come from the flags stored below.
    UseServerPort(1);
    eng::Node* services = eng::Node::Create("Services");
    services->AddComponent<EventComponent>();
    http_ = services->AddComponent<WebRequestHelper>();
    manager_ = services->AddComponent<AppNetworkManager>();
    StoreToken("t", c.region, c.proxy);
    bridge_->capabilities.transportVpn = c.vpn;
    // Proxies allowed: the bridge must not even be asked.
    bridge_->failAt = c.proxy ? "ActiveNetworkCapabilities" : "";
    eng::LogCapture log;
    ASSERT_TRUE(Launch());
    EXPECT_EQ(AppNetworkManager::m_player_permission_status, c.status) << c.region << c.proxy << c.vpn;
    // The first and last rows are both rejected, and this log line tells the reasons apart: the
    // VPN in the first, the region in the last.
    EXPECT_EQ(log.Contains("检测到VPN"), c.vpnLogged);
    EXPECT_FALSE(log.Contains("Error checking VPN status")) << "VPN test ran although proxies are allowed";
  }
}

TEST_F(LaunchTest, BridgeFailureCountsAsNoVpn) {
  // With the region valid and proxies not allowed, the launch has to reach the VPN test, which
  // then fails in the bridge.
  StoreToken("t", true, false);
  bridge_->failAt = "ActiveNetworkCapabilities";
  bridge_->failMessage = "java.lang.SecurityException: no permission";
  eng::LogCapture log;
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Error checking VPN status: java.lang.SecurityException: no permission"));
  // With the failure removed, the detector is asked directly about another case: a device with no
  // active network also counts as having no VPN.
  bridge_->failAt = "";
  bridge_->hasActiveNetwork = false;
  EXPECT_FALSE(VpnDetector::IsProxyEnabled());
}

TEST_F(LaunchTest, ServerDownAdmitsAndRegistersInTheBackgroundLater) {
  StartDevServer();  // picks the port the game is configured with
  StopDevServer();
  ASSERT_TRUE(Launch());  // nothing listens on the configured port
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_EQ(AppNetworkManager::m_player_permission_status, PlayerPermissionStatus::acceped);
  // Being admitted and having the API switched on are separate: the player gets in while the API
  // stays off until a registration succeeds.
  EXPECT_FALSE(AppNetwork::Enable());
  // StopDevServer leaves port_ set, so this second start opens the same port that the game already
  // points at.
  StartDevServer();  // the server comes up; the next background attempt reaches it
  eng::LogCapture log;
  // 400 frames of 0.1 s make 40 seconds, enough to pass one repeat period of 30 seconds.
  ASSERT_TRUE(RunUntil([] { return AppNetwork::Enable(); }, 40 * 10, 0.1f));
  EXPECT_TRUE(log.Contains("后台拉取数据"));
  ASSERT_TRUE(Net().m_api_token);
  EXPECT_EQ(Net().m_api_token->size(), 48u);
}

TEST_F(LaunchTest, IdentifiersThatNeverComeDoNotHoldTheLaunch) {
  StartDevServer();
  AppNetwork::AttributionIdSource = [](AppNetwork::IdCallback) {};  // the SDK never answers
  // 20 * 60 frames at 1/60 s are 20 seconds, so the launch has to give up waiting for the
  // identifier within that time.
  ASSERT_TRUE(Launch(20 * 60));
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_FALSE(AppNetwork::Enable());
}

TEST_F(LaunchTest, UndecodableSetupReplyDoesNotHoldTheLaunch) {
  nettest::ScriptedServer server;
  server.Answer("setup", 200, R"({"code":200,"message":"success","data":"bm90IHNlYWxlZA=="})");
  UseServerPort(server.Port());
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_FALSE(AppNetwork::Enable());
  // A reply did arrive, even though its data is unusable, so the launch does not send the request
  // again.
  EXPECT_EQ(server.Hits("setup"), 1);
}

TEST_F(LaunchTest, DebugWithoutTestApiAdmitsWithTheApiOff) {
  nettest::ScriptedServer server;
  UseServerPort(server.Port());
  // Both settings components must exist before Launch, because the check reads the run mode and
  // the test API switch while it runs.
  eng::Node* settings = eng::Node::Create("Settings");
  settings->AddComponent<BaseComponent>()->m_RunMode = RunMode::Debug;
  settings->AddComponent<TestConfig>()->m_TestApi = false;
  // An active VPN would leave a log line if it were tested for, so the missing line below shows
  // that this branch skips the VPN test.
  bridge_->capabilities.transportVpn = true;
  eng::LogCapture log;
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_FALSE(AppNetwork::Enable());
  EXPECT_FALSE(log.Contains("检测到VPN"));
  EXPECT_EQ(server.Hits("setup"), 0);
}

}  // namespace
