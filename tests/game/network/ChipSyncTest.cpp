// Chip synchronisation and chip notices on currency changes, with the API on against the
// reference server, and the wrappers' events.
#include <gtest/gtest.h>

#include "Events/AppNetwork/GetAmountEvent.h"
#include "Events/CurrencyChangeEvent.h"
#include "NetworkFixture.h"
#include "Push/PushManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Drives chip changes through the event bus to a registered client and an in-process server, then
// checks what was reported, shown and raised. SetUp leaves the API on and both counters in
// NetworkTempData at 0, so the first report and the first notice are measured from there. Change()
// stores the total, raises the event and steps frames until the network is idle. The tests then
// read the log, the banners or the shared balance record.
class ChipSyncTest : public nettest::NetworkFixture {
 protected:
  // The server comes first because Register() sends its request to the port that StartDevServer()
  // configures. The counters are cleared last, since a setup reply writes chip_sync_value.
  void SetUp() override {
    StartDevServer();
    Register();
    NetworkTempData::chip_sync_value = 0;
    NetworkTempData::chip_push_value = 0;
  }
  // Sets the chip count, raises the change and lets the bus and any request run.
  void Change(int chips, int add) {
    // The event carries only the added amount, so the new total must be in the archive before it
    // is raised.
    ArchiveDataHelper::SetChip(chips);
    EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Chip, static_cast<float>(add)));
    // A condition that stays false simply steps five frames. Without them the idle check below
    // could pass before the request has started.
    RunUntil([] { return false; }, 5);
    RunUntil([] { return AppNetwork::call_back_data && !AppNetwork::call_back_data->m_is_requesting &&
                         WebRequestHelper::Instance->Client().InFlight() == 0; });
    RunUntil([] { return false; }, 5);
  }
};

TEST_F(ChipSyncTest, SyncThresholdsAndTheZeroRule) {
  struct Case {
    int chips, add;
    bool sends;
  };
  // The cases run in order and share chip_sync_value. With a step of 100, 99 - 0 is too little and
  // 100 - 0 is enough; then 150 - 100 = 50 is too little again.
  const Case cases[] = {
      {99, 99, false},   // below sync_chip_step
      {100, 1, true},    // reaches it
      {150, 50, false},  // the sync moved chip_sync_value up to 100
      {3, -147, false},  // a loss that leaves chips
      {0, -3, true},     // a loss down to 0
      {0, 0, false},     // no change
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps earlier reports out of the count.
    eng::LogCapture log;
    Change(c.chips, c.add);
    EXPECT_EQ(log.Count("同步分数（筹码）:"), c.sends ? 1 : 0) << c.chips << " " << c.add;
  }
  EXPECT_EQ(NetworkTempData::chip_sync_value, 0);
}

TEST_F(ChipSyncTest, NoticeUsesTheDefaultGoalWithoutABalance) {
  eng::Node* pushRoot = eng::Node::Create("Push");
  PushManager* push = pushRoot->AddComponent<PushManager>();
  RunUntil([] { return false; }, 2);
  // One chip below push_chip_step (1000). This change does send a report, which shows that a
  // report alone raises no banner.
  Change(999, 999);
  EXPECT_TRUE(push->activeItems.empty());
  // An added amount of 1 is enough, because the total is compared with chip_push_value: 1000 - 0
  // reaches the step.
  Change(1000, 1);
  ASSERT_EQ(push->activeItems.size(), 1u);
  eng::Node* banner = push->activeItems.front().get();
  EXPECT_EQ(banner->Find("Tips")->GetComponent<eng::Text>()->text(),
            "You now have <color=#038B1C>1000</color> chips");
  EXPECT_FLOAT_EQ(banner->Find("Progress/Fill")->GetComponent<eng::Image>()->fillAmount(), 1000.0f / 500000.0f);
  EXPECT_EQ(NetworkTempData::chip_push_value, 1000);
  // The banner's 2.5 s take 150 frames at 60 a second, so 200 leave a margin.
  RunUntil([] { return false; }, 200);  // 0.5 + 1.5 + 0.5 s
  EXPECT_TRUE(push->activeItems.empty()) << "the banner went back to the pool";
}

TEST_F(ChipSyncTest, GetAmountRaisesItsEventAndRefreshesChipDisplays) {
  std::vector<std::pair<bool, std::string>> amountEvents;
  int chipRefreshes = 0;
  EventComponent::Subscribe(GetAmountEvent::EventId(), EventHandler::Make(this, 1, [&](const GameEvent& e) {
                              const auto& g = static_cast<const GetAmountEvent&>(e);
                              amountEvents.emplace_back(g.IsSuccess, g.Msg);
                            }));
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(this, 2, [&](const GameEvent& e) {
                              // An added amount of 0 marks a display refresh, as opposed to chips
                              // won or lost.
                              if (static_cast<const CurrencyChangeEvent&>(e).addValue == 0) ++chipRefreshes;
                            }));
  NetworkTempData::need_refresh_amount = true;
  // True means only that the routine ended; whether the request succeeded is told by the event.
  ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
  RunUntil([] { return false; }, 3);
  ASSERT_EQ(amountEvents.size(), 1u);
  EXPECT_TRUE(amountEvents[0].first);
  EXPECT_EQ(chipRefreshes, 1);
  EXPECT_FALSE(NetworkTempData::need_refresh_amount);

  StopDevServer();
  ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
  RunUntil([] { return false; }, 3);
  // One event per call: the tries inside a failed operation add none.
  ASSERT_EQ(amountEvents.size(), 2u);
  EXPECT_FALSE(amountEvents[1].first);
  EXPECT_EQ(amountEvents[1].second, "Request timeout");
}

TEST_F(ChipSyncTest, ABalanceAskReportsUnreportedChipsFirstSoTheReplyCannotLowerThem) {
  struct Case {
    int32_t chips, lastReported;
    int plusSent;
  };
  // 80 chips earned since the last report stay below the report step: only the balance ask
  // reports them. Then the server has them, and they are not sent again.
  for (Case c : {Case{80, 0, 1}, Case{80, 80, 0}}) {
    eng::LogCapture log;
    // No change event is raised here, so a report can only come from the balance ask.
    ArchiveDataHelper::SetChip(c.chips);
    NetworkTempData::chip_sync_value = c.lastReported;
    ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
    EXPECT_EQ(log.Count("同步分数（筹码）:"), c.plusSent) << c.chips;
    // SIZE_MAX means not found. A report missing from the log therefore also fails the order check
    // below.
    size_t plusAt = SIZE_MAX, quotaAt = SIZE_MAX;
    const auto lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& t = lines[i].text;
      if (t.find("plus data") != std::string::npos && plusAt == SIZE_MAX) plusAt = i;
      if (t.find("quota data") != std::string::npos && quotaAt == SIZE_MAX) quotaAt = i;
    }
    ASSERT_NE(quotaAt, SIZE_MAX);
    if (c.plusSent) {
      EXPECT_LT(plusAt, quotaAt) << "the report goes first";
    }
    EXPECT_EQ(ArchiveDataHelper::Chip(), c.chips) << "the balance reply keeps the chips";
    ASSERT_TRUE(NetworkTempData::amountData);
    EXPECT_EQ(NetworkTempData::amountData->reward, c.chips) << "the server counts them";
  }
}

TEST_F(ChipSyncTest, AmountTextUsesTheBalanceOnceItReachesTheLimit) {
  NetworkTempData::amountData = std::make_shared<AmountApiData>();
  NetworkTempData::amountData->limitAmount = 10;
  NetworkTempData::amountData->amount = 9.99;
  NetworkTempData::amountData->displayAmount = 12.5;
  EXPECT_EQ(AppNetworkManager::GetAmountStr(0.7f), "<size=0.7em>$</size>12.5");
  // Equal to the limit counts as reached. displayAmount is still 12.5, so the 10 can only come
  // from amount.
  NetworkTempData::amountData->amount = 10;
  EXPECT_EQ(AppNetworkManager::GetAmountStr(1), "<size=1em>$</size>10");
}

}  // namespace
