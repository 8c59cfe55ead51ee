// The rules of the save-data operations and the events they raise.
#include <set>
#include <tuple>
#include <vector>

#include "ArchiveFixture.h"
#include "BaseComponents/BaseComponent.h"
#include "Configs/TestConfig.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/PropCountChangeEvent.h"
#include "engine/core/Log.h"

namespace {

// Checks the helper's rules on an archive in memory, without the store. The fixture installs a
// fresh archive, marks it loaded and records each currency and prop event it hears. Events are
// queued, not raised at once, so a test makes its changes, calls Deliver, and then compares the
// recorded list, whose order is the order of the changes. Lambdas set in ArchiveDataHooks play the
// level, the rate-us panel and the user classification, so a test can see or steer what the helper
// asks of them.
class SaveData : public ArchiveFixture {
 protected:
  SaveData() {
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
    ArchiveComponent::mIsArchiveDataLoaded = true;
    EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(this, 1, [this](const GameEvent& e) {
      // The cast is unchecked and relies on the subscription above: this handler is registered for
      // that event's id alone.
      auto& c = static_cast<const CurrencyChangeEvent&>(e);
      // The listener reads the balance at delivery, as the HUD does.
      currency.emplace_back(c.currencyType, c.addValue);
    }));
    EventComponent::Subscribe(PropCountChangeEvent::EventId(), EventHandler::Make(this, 2, [this](const GameEvent& e) {
      auto& p = static_cast<const PropCountChangeEvent&>(e);
      props.emplace_back(p.propType, p.addValue);
    }));
  }
  void Deliver() { EventComponent::Dispatch(); }

  std::vector<std::pair<CurrencyType, float>> currency;
  std::vector<std::pair<PropType, int32_t>> props;
};

TEST_F(SaveData, CoinsNeverGoBelowZeroThroughTheSetterAndTheEventCarriesTheChange) {
  ArchiveDataHelper::SetCoin(30);
  // 30 - 50 stops at 0, yet the event carries the requested -50 and not the 30 coins really taken.
  ArchiveDataHelper::AddCoins(-50, true);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 0);
  ArchiveDataHelper::AddCurrency(CurrencyType::Coin, 25, true);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 25);
  // Without sendEvent the balance still changes but nothing is queued, so this gain is missing
  // from the list below.
  ArchiveDataHelper::AddCoins(5, false);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 30);
  EXPECT_TRUE(currency.empty());  // delivered in the next frame, not at once
  Deliver();
  EXPECT_EQ(currency, (std::vector<std::pair<CurrencyType, float>>{{CurrencyType::Coin, -50}, {CurrencyType::Coin, 25}}));
}

TEST_F(SaveData, ChipsAddDirectlyWithoutAFloorButTheSetterFloors) {
  ArchiveDataHelper::SetChip(30);
  // Unlike coins, chips may go into debt through an addition: 30 - 50 stays at -20. Only SetChip
  // cuts at zero.
  ArchiveDataHelper::AddChips(-50, true);
  EXPECT_EQ(ArchiveDataHelper::Chip(), -20);
  ArchiveDataHelper::SetChip(-20);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 0);
  ArchiveDataHelper::AddCurrency(CurrencyType::Chip, 7, true);
  ArchiveDataHelper::AddCurrency(CurrencyType::None, 7, true);  // no balance, no event
  EXPECT_EQ(ArchiveDataHelper::Chip(), 7);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 0);
  Deliver();
  EXPECT_EQ(currency, (std::vector<std::pair<CurrencyType, float>>{{CurrencyType::Chip, -50}, {CurrencyType::Chip, 7}}));
}

TEST_F(SaveData, BalancesSaturateInsteadOfWrapping) {
  // Adding 10 to one below the maximum would overflow; the balance stops at INT32_MAX instead of
  // turning negative.
  ArchiveDataHelper::SetCoin(INT32_MAX - 1);
  ArchiveDataHelper::AddCoins(10, false);
  EXPECT_EQ(ArchiveDataHelper::Coin(), INT32_MAX);
  // Chips start at 0, so this brings them exactly to the lowest value, and the further -10 has to
  // leave them there. Coins have no such case, since they stop at zero.
  ArchiveDataHelper::AddChips(INT32_MIN, false);
  ArchiveDataHelper::AddChips(-10, false);
  EXPECT_EQ(ArchiveDataHelper::Chip(), INT32_MIN);
}

TEST_F(SaveData, ClearCurrencySetsZeroAndRaisesZeroForTheGivenType) {
  ArchiveDataHelper::SetCoin(10);
  ArchiveDataHelper::SetChip(20);
  ArchiveDataHelper::ClearCurrency(CurrencyType::Chip, true);
  // A type without a balance changes nothing here but still raises an event, unlike AddCurrency
  // with the same type.
  ArchiveDataHelper::ClearCurrency(CurrencyType::None, true);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 0);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 10);
  Deliver();
  // The amount in the event is 0, not -20, so a listener has to read the new balance instead of
  // subtracting.
  EXPECT_EQ(currency, (std::vector<std::pair<CurrencyType, float>>{{CurrencyType::Chip, 0}, {CurrencyType::None, 0}}));
}

TEST_F(SaveData, AFreshArchiveStartsWithTheConfiguredPropCounts) {
  const auto& counts = ArchiveComponent::Data->propData->propCountDict;
  EXPECT_EQ(counts, (std::map<PropType, int32_t>{
                        {PropType::Replay, 2}, {PropType::Undo, 5}, {PropType::Hint, 3}, {PropType::AddEmptyTube, 1}}));
}

TEST_F(SaveData, APropCountIsMadeFromTheConfigurationOnItsFirstRead) {
  ArchiveComponent::Data->propData->propCountDict.clear();  // as an archive stored without counts
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), 3);
  // The read stored the count it made, and only for the prop that was asked for.
  EXPECT_EQ(ArchiveComponent::Data->propData->propCountDict.size(), 1u);
  ArchiveDataHelper::UpdatePropCount(PropType::Hint, -1, true);
  // The configured 5 has to be in place before the 2 is added, giving 7; starting from an empty
  // entry would give 2.
  ArchiveDataHelper::UpdatePropCount(PropType::Undo, 2, true);  // made from the configuration first
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), 2);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Undo), 7);
  Deliver();
  EXPECT_EQ(props, (std::vector<std::pair<PropType, int32_t>>{{PropType::Hint, -1}, {PropType::Undo, 2}}));
}

TEST_F(SaveData, APropWithoutConfigurationGetsNoCount) {
  // Takes the prop configuration away, so the lookup for a missing count fails.
  ConfigComponent::ResetAll();
  ArchiveComponent::Data->propData->propCountDict.clear();
  eng::LogCapture log;
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Replay), 0);
  // The 0 returned above is not stored: a kept zero would block the configured count from being
  // made later.
  EXPECT_TRUE(ArchiveComponent::Data->propData->propCountDict.empty());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "PropConfig"));
  EXPECT_TRUE(ArchiveDataHelper::InitPropData()->propCountDict.empty());
}

TEST_F(SaveData, InfinitePropSwitchKeepsTheCountOnUseInDebugModeOnly) {
  eng::Node* node = eng::Node::Create("Base", Root());
  auto* base = node->AddComponent<BaseComponent>();
  auto* test = node->AddComponent<TestConfig>();
  test->m_InfiniteProp = true;
  // With the switch on, a use is turned into a change of 0, so the count stays at 3.
  ArchiveDataHelper::UpdatePropCount(PropType::Hint, -1, true);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), 3);
  // Only negative changes are held back: 3 + 2 gives 5.
  ArchiveDataHelper::UpdatePropCount(PropType::Hint, 2, true);  // gains still count
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), 5);
  // The switch itself stays on; leaving debug mode is enough to make uses count again, so 5 - 1
  // gives 4.
  base->m_RunMode = RunMode::Release;
  ArchiveDataHelper::UpdatePropCount(PropType::Hint, -1, true);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), 4);
  Deliver();
  // Events report the change that was applied: the free use appears as 0, not as -1.
  EXPECT_EQ(props, (std::vector<std::pair<PropType, int32_t>>{{PropType::Hint, 0}, {PropType::Hint, 2}, {PropType::Hint, -1}}));
}

TEST_F(SaveData, SkinUnlocksAndSelections) {
  EXPECT_TRUE(ArchiveDataHelper::GetThemeUnlock(0));
  EXPECT_FALSE(ArchiveDataHelper::GetThemeUnlock(3));
  ArchiveDataHelper::SetThemeUnlock(3);
  ArchiveDataHelper::SetBallSkinUnlock(4);
  EXPECT_TRUE(ArchiveDataHelper::GetThemeUnlock(3));
  EXPECT_FALSE(ArchiveDataHelper::GetTubeSkinUnlock(3));  // the kinds are separate
  EXPECT_TRUE(ArchiveDataHelper::GetBallSkinUnlock(4));
  ArchiveDataHelper::SetTubeSkinIndex(2);
  EXPECT_EQ(ArchiveDataHelper::TubeSkinIndex(), 2);
  EXPECT_EQ(ArchiveDataHelper::ThemeIndex(), 0);
  // Outside the stored list: locked, and an unlock is refused rather than writing past it.
  eng::LogCapture log;
  // The list holds five entries, 0 to 4, so 5 is the first index past its end and -1 lies before
  // its start.
  ArchiveDataHelper::SetTubeSkinUnlock(5);
  ArchiveDataHelper::SetTubeSkinUnlock(-1);
  EXPECT_FALSE(ArchiveDataHelper::GetTubeSkinUnlock(5));
  EXPECT_FALSE(ArchiveDataHelper::GetTubeSkinUnlock(-1));
  EXPECT_EQ(ArchiveComponent::Data->skinData->TubeSkinUnlockState.size(), 5u);
  // Two messages for two refused unlocks: the two reads outside the list answer false without
  // logging.
  EXPECT_EQ(log.Count("outside the unlock list"), 2);
}

TEST_F(SaveData, BoardStateIsMadeOnDemandAndFrozenOnceTheLevelIsWon) {
  // With no saved board the readers give null or zero and do not create one.
  EXPECT_EQ(ArchiveDataHelper::MoveHistory(), nullptr);
  EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 0);
  EXPECT_EQ(ArchiveDataHelper::ChipRewardCount(), 0);

  bool won = false;
  // Captures by reference, so changing the local flag wins the level in the middle of the test.
  ArchiveDataHooks::IsLevelWon = [&won] { return won; };
  auto moves = std::make_shared<MoveHistoryList>();
  // Setting the moves creates the saved board that holds them.
  ArchiveDataHelper::SetMoveHistory(moves);
  ASSERT_NE(ArchiveDataHelper::GameLevelRevertData(), nullptr);
  EXPECT_EQ(ArchiveDataHelper::MoveHistory(), moves);  // by reference
  ArchiveDataHelper::SetChipRewardTimes(2);
  EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 2);

  won = true;
  // A won level is finished, so both writes are dropped silently and the earlier values remain.
  ArchiveDataHelper::SetMoveHistory(std::make_shared<MoveHistoryList>());
  ArchiveDataHelper::SetChipRewardTimes(5);
  EXPECT_EQ(ArchiveDataHelper::MoveHistory(), moves);
  EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 2);
  // Once won, no saved board is made either.
  ArchiveDataHelper::ClearLevelRevertData();
  ArchiveDataHelper::SetChipRewardTimes(1);
  EXPECT_EQ(ArchiveDataHelper::GameLevelRevertData(), nullptr);
}

TEST_F(SaveData, LayoutAndLevelCounters) {
  auto preset = std::make_shared<PresetLevelData>();
  preset->ColorCount = 6;
  ArchiveDataHelper::SetPresetLevelData(preset);
  EXPECT_EQ(ArchiveDataHelper::PresetLevelData(), preset);
  // The reward count is the number of colours in the layout, which is why it falls back to 0 once
  // the layout is cleared.
  EXPECT_EQ(ArchiveDataHelper::ChipRewardCount(), 6);
  ArchiveDataHelper::ClearPresetLevelData();
  EXPECT_EQ(ArchiveDataHelper::PresetLevelData(), nullptr);
  EXPECT_EQ(ArchiveDataHelper::ChipRewardCount(), 0);
  ArchiveDataHelper::SetGameLevelId(4);
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 4);
  std::set<int32_t> draws;
  // One draw shows a single value; over 200 draws both 2 and 3 practically must appear, and
  // anything outside them would show as well.
  for (int i = 0; i < 200; ++i) draws.insert(ArchiveDataHelper::GetSettleLeftLevels());
  EXPECT_EQ(draws, (std::set<int32_t>{2, 3}));
}

// Adds a record of the rate-us panel being opened and a level-won flag that a test can switch, on
// top of the fresh archive.
class RateUsAfterCashout : public SaveData {
 protected:
  RateUsAfterCashout() {
    ArchiveDataHooks::OpenRateUsPanel = [this](RateReason r) { opened.push_back(r); };
    ArchiveDataHooks::IsLevelWon = [this] { return won; };
  }
  std::vector<RateReason> opened;
  bool won = false;
};

TEST_F(RateUsAfterCashout, ChipsCountOnlyWhileTheCashoutPromptIsPending) {
  struct Case {
    bool firstCashout, needRate;
    int32_t expectedCount;
  };
  // Both flags are needed: with either one off, the 40 chips gained below leave the counter at 0.
  for (Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 40}}) {
    // All cases share one archive, so the counter has to be cleared or it would carry over.
    ArchiveDataHelper::SetChipCountAfterCashout(0);
    ArchiveDataHelper::SetFirstCashoutSuccess(c.firstCashout);
    ArchiveDataHelper::SetNeedRateUsAfterCashout(c.needRate);
    ArchiveDataHelper::AddChips(30, false);  // counted whatever sendEvent
    ArchiveDataHelper::AddChips(10, true);
    EXPECT_EQ(ArchiveDataHelper::ChipCountAfterCashout(), c.expectedCount);
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateUsAfterCashout, ThePanelOpensAtTheThresholdUnlessTheLevelIsWon) {
  ArchiveDataHelper::SetFirstCashoutSuccess(true);
  ArchiveDataHelper::SetNeedRateUsAfterCashout(true);
  // One short of the threshold, so nothing opens yet.
  ArchiveDataHelper::AddChips(4999, false);
  EXPECT_TRUE(opened.empty());
  won = true;
  // The counter goes on to 5000 while the level is won; only the panel is held back.
  ArchiveDataHelper::AddChips(1, false);
  EXPECT_EQ(ArchiveDataHelper::ChipCountAfterCashout(), 5000);
  EXPECT_TRUE(opened.empty());
  won = false;
  // At 5001 the panel opens, so the count is tested again on each gain and does not have to hit
  // one exact value. A prompt held back by a win is late, not lost.
  ArchiveDataHelper::AddChips(1, false);
  EXPECT_EQ(opened, std::vector<RateReason>{RateReason::AfterCashout});
}

TEST_F(SaveData, GuessBallResultsReachTheUserClassification) {
  std::vector<bool> results;
  ArchiveDataHooks::UpdateUserStatus = [&](bool success) { results.push_back(success); };
  ArchiveDataHelper::SetGuessBallSuccessTimes(1);
  ArchiveDataHelper::SetGuessBallFailTimes(2);
  ArchiveDataHelper::SetGuessBallTimes(3);
  // The results come from the success and fail setters; the number of games played reports
  // nothing.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(ArchiveDataHelper::GuessBallSuccessTimes(), 1);
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 2);
}

TEST_F(SaveData, FreshNetworkAndOtherState) {
  auto net = ArchiveDataHelper::NetworkData();
  ASSERT_TRUE(net);
  EXPECT_EQ(net->m_api_token, "");
  EXPECT_TRUE(net->m_need_refresh_records);
  ASSERT_TRUE(net->m_cashout_records && net->m_cashout_records->list);
  EXPECT_TRUE(net->m_cashout_records->list->empty());
  // Too large for 32 bits, so a narrowing anywhere on the way would change it.
  ArchiveDataHelper::SetLastEndTime(1735689600000LL);
  ArchiveDataHelper::SetTimePeriodIndex(3);
  ArchiveDataHelper::SetAttributionStatus(PlayerGetAttributionStatus::attribution_user);
  // The record fetched before the setters ran shows their values, so it is the archive's own
  // object and not a copy.
  EXPECT_EQ(net->m_last_endTime, 1735689600000LL);
  EXPECT_EQ(net->m_period_index, 3);
  EXPECT_EQ(ArchiveDataHelper::AttributionStatus(), PlayerGetAttributionStatus::attribution_user);

  // The list is handed out live: pushing to it changes the archive without a setter.
  ArchiveDataHelper::CompletedGuideStepList()->push_back(GuideStep::GuideCashout);
  ArchiveDataHelper::SetNeedShowTerms(false);
  ArchiveDataHelper::SetNextGuessBallDate(42);
  EXPECT_EQ(ArchiveComponent::Data->othersData->CompletedGuideStepList, std::vector<GuideStep>{GuideStep::GuideCashout});
  ArchiveDataHelper::ClearOthersData();
  EXPECT_TRUE(ArchiveDataHelper::NeedShowTerms());
  EXPECT_EQ(ArchiveDataHelper::NextGuessBallDate(), 0);
  // Fetched anew, because clearing may replace the record that held the earlier list.
  EXPECT_TRUE(ArchiveDataHelper::CompletedGuideStepList()->empty());
}

TEST_F(SaveData, AMissingSubRecordReadsItsDefaultsAndIsMadeOnWrite) {
  ArchiveComponent::Data->othersData = nullptr;
  ArchiveComponent::Data->currencyData = nullptr;
  // The answer comes from the field's default, true, and not from a plain zero or false.
  EXPECT_TRUE(ArchiveDataHelper::NeedShowTerms());
  EXPECT_EQ(ArchiveDataHelper::Coin(), 0);
  EXPECT_EQ(ArchiveComponent::Data->othersData, nullptr);  // reading makes nothing
  // Writing creates the missing record first, so the 12 coins are added to a default balance of 0.
  ArchiveDataHelper::AddCoins(12, false);
  ASSERT_NE(ArchiveComponent::Data->currencyData, nullptr);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 12);
}

}  // namespace
