// Faults the reference server answers with on request: each kind, the first-N count, what a
// faulted request leaves undone, and the settings that name them.
#include "DevServerFixture.h"

namespace devtest {
namespace {

// Starts the server with chosen faults and checks both what the client receives and what the
// server's state looks like afterwards. WithFaults restarts the server on the same database, so
// registrations and chips would carry over from one set of faults to the next. Clients are made
// after it, because NewClient takes the port of the server then running. Parsing of fault texts is
// tested on bare settings, and the last test uses no fault but moves the clock across a period.
const nlohmann::ordered_json kQuota = {{"packageName", "com.example.sort"}, {"platform", "android"}};

class FaultsTest : public DevServerTest {
 protected:
  // Replaces the earlier faults instead of adding to them; an empty map gives a server without
  // faults. AddFault returns an empty string on success. A failed ASSERT leaves only this method,
  // so the test goes on with the previous server but is marked as failed.
  void WithFaults(std::map<std::string, std::string> faults) {
    devserver::DevSettings s = settings_;
    s.faults.clear();
    for (const auto& [endpoint, fault] : faults) ASSERT_EQ(s.AddFault(endpoint, fault), "");
    Restart(s);
  }
};

TEST_F(FaultsTest, EachKindAnswersAsWrittenAndServesNothing) {
  struct Case {
    const char* fault;
    int httpStatus;
    int code;
    bool jsonBody;
  };
  // A bare number is a code inside the JSON envelope, sent with HTTP status 200, while "http:503"
  // sets the HTTP status itself and brings no envelope, so code stays 0. "undecryptable" looks
  // like a success with code 200, but its data cannot be opened.
  for (Case c : {Case{"500", 200, 500, true}, Case{"401", 200, 401, true}, Case{"http:503", 503, 0, false},
                 Case{"garbage", 200, 0, false}, Case{"undecryptable", 200, 200, true}}) {
    SCOPED_TRACE(c.fault);
    WithFaults({{"setup", c.fault}});
    ApiClient client = NewClient();
    const ApiResult r = client.Setup();
    EXPECT_EQ(r.httpStatus, c.httpStatus);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.raw.is_object(), c.jsonBody);
    EXPECT_TRUE(r.data.is_null()) << "no data a client could open";
    EXPECT_TRUE(client.token.empty());
  }
  // None of them registered the device: the first real registration makes uid 10000001.
  WithFaults({});
  EXPECT_EQ(NewClient().Setup().data["uid"], "10000001");
}

TEST_F(FaultsTest, AFaultForTheFirstNRequestsThenServesAsUsual) {
  WithFaults({{"plus", "401*2"}});
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  nlohmann::ordered_json plus = {{"reward", 40}, {"packageName", "com.example.sort"}, {"platform", "android"}};
  EXPECT_EQ(c.Post("plus", plus).code, 401);
  EXPECT_EQ(c.Post("plus", plus).code, 401);
  EXPECT_EQ(c.Post("quota", kQuota).data["reward"], 0) << "the refused reports counted nothing";
  // The two refusals used up "401*2", so the same report now gets through and its 40 chips count.
  const ApiResult third = c.Post("plus", plus);
  EXPECT_EQ(third.code, 200);
  EXPECT_EQ(third.data["reward"], 40);
}

TEST_F(FaultsTest, ASlowAnswerIsServed) {
  WithFaults({{"setup", "slow:0"}, {"quota", "garbage*1"}});
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  EXPECT_FALSE(c.token.empty());
  // Setup did not use up quota's single garbage answer: the first quota request gets it, the
  // second is served.
  EXPECT_FALSE(c.Post("quota", kQuota).raw.is_object());
  EXPECT_EQ(c.Post("quota", kQuota).code, 200) << "faults are per endpoint and counted";
}

TEST_F(FaultsTest, SettingsNameKnownEndpointsAndWellFormedFaults) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (Case c : {Case{"setup=500", true}, Case{"claim=garbage*3", true}, Case{"record=http:502", true},
                 Case{"link=slow:20*1", true}, Case{"quota=undecryptable", true}, Case{"setup", false},
                 Case{"login=500", false}, Case{"setup=teapot", false}, Case{"setup=500*0", false},
                 Case{"setup=http:99", false}, Case{"setup=slow:-1", false}, Case{"setup=500*x", false}}) {
    SCOPED_TRACE(c.text);
    devserver::DevSettings s;
    // The second AddFault call runs only when the check fails, to print its message.
    EXPECT_EQ(s.AddFault(c.text).empty(), c.ok) << s.AddFault(c.text);
  }
  const std::string path = ::testing::TempDir() + "/devserver_faults.json";
  std::ofstream(path) << R"({"faults": {"setup": "500*2", "plus": "401"}})";
  devserver::DevSettings s;
  ASSERT_EQ(s.LoadFile(path), "");
  ASSERT_EQ(s.faults.size(), 2u);
  // "500*2" splits into the value 500 and the count 2.
  EXPECT_EQ(s.faults.at("setup").times, 2);
  EXPECT_EQ(s.faults.at("plus").value, 401);
  std::ofstream(path, std::ios::trunc) << R"({"faults": {"setup": "sometimes"}})";
  EXPECT_NE(devserver::DevSettings().LoadFile(path), "");
  std::remove(path.c_str());
}

// A game holding the chips that became dollars reports them after registering again: they are not
// counted a second time.
TEST_F(FaultsTest, RegisteringAgainAfterAPeriodClosedDoesNotCountItsChipsTwice) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  nlohmann::ordered_json plus = {{"reward", 3000}, {"packageName", "com.example.sort"}, {"platform", "android"}};
  ASSERT_EQ(c.Post("plus", plus).code, 200);
  Advance(3 * kHourMs);
  // Setup's default identifiers are the same for both clients, so the server sees the same device
  // registering again.
  ApiClient again = NewClient();
  ASSERT_EQ(again.Setup().data["reward"], 0) << "the period's chips are dollars now";
  plus["reward"] = 3200;  // the game kept its 3000 and earned 200 more
  EXPECT_EQ(again.Post("plus", plus).data["reward"], 200);
  // Only the 3000 chips of the closed period were converted, at 0.0001 dollars each. The 200 new
  // ones wait for their own period to end; counted already, they would make it 0.32.
  EXPECT_EQ(again.Post("quota", kQuota).data["amount"], 0.3);
}

}  // namespace
}  // namespace devtest
