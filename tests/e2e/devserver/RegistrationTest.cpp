// Registration, tokens and the envelope of the reference server.
#include "DevServerFixture.h"
#include "engine/core/Log.h"

namespace devtest {
namespace {

const nlohmann::ordered_json kQuota = {{"packageName", "com.example.sort"}, {"platform", "android"}};

using RegistrationTest = DevServerTest;

TEST_F(RegistrationTest, SetupIssuesTokenUidVerdictsAndChips) {
  ApiClient c = NewClient();
  const ApiResult r = c.Setup();
  EXPECT_EQ(r.httpStatus, 200);
  ASSERT_EQ(r.code, 200) << r.message;
  ASSERT_TRUE(r.data.is_object());
  EXPECT_EQ(r.data["token"].get<std::string>().size(), 48u);
  EXPECT_EQ(r.data["uid"], "10000001");
  EXPECT_EQ(r.data["region"], true);
  EXPECT_EQ(r.data["proxy"], false);
  EXPECT_EQ(r.data["reward"], 0);
  EXPECT_TRUE(r.raw["data"].is_string());  // sealed, not plain JSON
  EXPECT_EQ(c.Post("quota", kQuota).code, 200);
}

// The same device registering again keeps its uid and state but gets a new token; the old one
// stops working. Another device is another player.
TEST_F(RegistrationTest, ReRegistrationRotatesTheToken) {
  ApiClient first = NewClient();
  ASSERT_EQ(first.Setup().code, 200);
  ASSERT_EQ(first.Post("link", {{"account", "player@example.com"}}).code, 200);
  const std::string oldToken = first.token;

  ApiClient again = NewClient();
  const ApiResult r = again.Setup();
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(r.data["uid"], "10000001");
  EXPECT_NE(again.token, oldToken);
  EXPECT_EQ(again.Post("quota", kQuota).data["account"], "player@example.com");
  EXPECT_EQ(first.Post("quota", kQuota).code, 401);

  ApiClient other = NewClient();
  EXPECT_EQ(other.Setup("gaid-2", "adj-2").data["uid"], "10000002");
  EXPECT_EQ(other.Post("quota", kQuota).data["account"], "");
}

TEST_F(RegistrationTest, SetupNeedsTheDeviceIdentifiers) {
  ApiClient c = NewClient();
  EXPECT_EQ(c.Setup("", "adj-1").code, 400);
  EXPECT_EQ(c.Setup("gaid-1", "").code, 400);
  EXPECT_EQ(c.Post("setup", {{"platform", "android"}}).code, 400);
  EXPECT_TRUE(c.token.empty());
}

TEST_F(RegistrationTest, MissingOrUnknownTokenIsRefusedWith401OnEveryEndpoint) {
  ApiClient registered = NewClient();
  ASSERT_EQ(registered.Setup().code, 200);
  for (const std::string& token : std::vector<std::string>{"", "not-a-token", registered.token + "0"}) {
    ApiClient c = NewClient();
    c.token = token;
    const std::pair<const char*, nlohmann::ordered_json> posts[] = {
        {"link", {{"account", "a@example.com"}}},
        {"claim", {{"amount", 10}, {"account", "a@example.com"}, {"packageName", "p"}, {"platform", "android"}}},
        {"quota", kQuota},
        {"plus", {{"reward", 5}, {"packageName", "p"}, {"platform", "android"}}},
        {"notify", {{"packageName", "p"}, {"pushToken", "push"}, {"platform", "android"}}},
    };
    for (const auto& [endpoint, payload] : posts) {
      const ApiResult r = c.Post(endpoint, payload);
      EXPECT_EQ(r.httpStatus, 200) << endpoint;  // the game reads the code from a 2xx reply
      EXPECT_EQ(r.code, 401) << endpoint << " token '" << token << "'";
      EXPECT_TRUE(r.data.is_null());
    }
    EXPECT_EQ(c.Get("/record?page=1&size=999999").code, 401);
  }
}

TEST_F(RegistrationTest, UnreadableEnvelopeIsAnHttpBadRequest) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  for (const std::string& body : std::vector<std::string>{"", "not json", R"({"other":"x"})", R"({"cipherData":"%zz"})",
                                 R"({"cipherData":"abc"})", R"({"cipherData":"eXlcC9vvmGlo5v6AhOIE4w%3D%3D"})"}) {
    const ApiResult r = c.PostRaw("quota", body);
    EXPECT_EQ(r.httpStatus, 400) << body;
    EXPECT_EQ(r.code, 400) << body;
  }
  // A request sealed under another key is just as unreadable.
  ApiClient wrongKey(server_->Port(), "another-key");
  wrongKey.token = c.token;
  EXPECT_EQ(wrongKey.Post("quota", kQuota).httpStatus, 400);
}

// The body below was made with the openssl tool (key text "test-api-key"):
//   printf %s '{"pubKey":"pk-test",...,"gaid":"gaid-1"}' | openssl enc -aes-128-ecb
//     -K 36333339646137323037663332626663 -base64 -A
// then URI-escaped. The server must read it as the game would have sent it.
TEST_F(RegistrationTest, AcceptsABodySealedByTheOpenSslTool) {
  ApiClient c = NewClient();
  const std::string body =
      R"({"cipherData":"4yz64DO50zBCLw3GBsobmZGTzM%2BDyjMeZCZjfPYq%2BWezOpLmJmRCh7FtB5W5POFcZA0TQA44WlpQAMSzsZeAm6BKQ)"
      R"(%2Fv%2BqC%2F60jSRln%2F6T1JEZO4CZgDlXEjHlhPFo8v7rrexnWvwoOxiOxLTjTFt2A%3D%3D"})";
  const ApiResult r = c.PostRaw("setup", body);
  ASSERT_EQ(r.code, 200) << r.message;
  EXPECT_EQ(r.data["uid"], "10000001");
  // And the same device registering through the client's own sealing is the same device.
  EXPECT_EQ(c.Setup("gaid-1", "adj-1").data["uid"], "10000001");
}

TEST_F(RegistrationTest, TokenIsNeverLogged) {
  eng::LogCapture log;
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  c.Post("plus", {{"reward", 10}, {"packageName", "p"}, {"platform", "android"}});
  c.Post("link", {{"account", "bad"}});
  ApiClient stale = NewClient();
  stale.token = c.token + "x";
  stale.Post("quota", kQuota);
  ASSERT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(c.token), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(c.token.substr(0, 12)), std::string::npos) << line.text;
  }
}

// Verdicts come from the settings: each combination reaches the game as given.
TEST_F(RegistrationTest, RegionAndProxyVerdictsFollowTheSettings) {
  for (const auto& [region, proxy] : {std::pair{true, true}, {false, false}, {false, true}, {true, false}}) {
    devserver::DevSettings s = settings_;
    s.regionValid = region;
    s.proxyAllowed = proxy;
    Restart(s);
    ApiClient c = NewClient();
    const ApiResult r = c.Setup();
    ASSERT_EQ(r.code, 200);
    EXPECT_EQ(r.data["region"], region);
    EXPECT_EQ(r.data["proxy"], proxy);
  }
}

TEST_F(RegistrationTest, PubKeyIsCheckedWhenConfigured) {
  devserver::DevSettings s = settings_;
  s.pubKey = "expected-pk";
  Restart(s);
  ApiClient c = NewClient();
  EXPECT_EQ(c.Setup().code, 403);  // the fixture's client sends "pk-test"
  nlohmann::ordered_json p = {{"pubKey", "expected-pk"}, {"platform", "android"}, {"packageName", "com.example.sort"},
                              {"adjustId", "a"}, {"gaid", "g"}};
  EXPECT_EQ(c.Post("setup", p).code, 200);
}

TEST_F(RegistrationTest, StateSurvivesARestart) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  ASSERT_EQ(c.Post("link", {{"account", "keep@example.com"}}).code, 200);
  Restart(settings_);
  ApiClient after = NewClient();
  after.token = c.token;
  const ApiResult r = after.Post("quota", kQuota);
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(r.data["account"], "keep@example.com");
}

}  // namespace
}  // namespace devtest
