// The withdrawal records as a withdrawal moves on at the reference server, the list with no
// withdrawal, and the word the player gets when a new chip period turns chips into cash.
#include <gtest/gtest.h>

#include "Network/ChipConversion.h"
#include "PopPanels/Wallet/CashoutRecordItem.h"
#include "PopPanels/Wallet/CashoutRecordPanel.h"
#include "UIElements/ExchangeElement.h"
#include "Utils/Utils.h"
#include "UIElements/ScrollRectSimpleEx.h"
#include "WalletFixture.h"

namespace {

class RecordsTest : public WalletFixture {
 protected:
  CashoutRecordPanel* OpenRecords() {
    auto* records = PanelComponent::ShowPanel<CashoutRecordPanel>(PanelName::CashoutRecordPanel);
    EXPECT_TRUE(records);
    EXPECT_TRUE(Until([records] { return records->Content->activeSelf(); }));
    StepSeconds(0.4f);
    return records;
  }
  void CloseRecords(CashoutRecordPanel* records) {
    records->Close();
    StepSeconds(0.4f);
  }
  // The status word of the first row on screen.
  static std::string FirstStatus(CashoutRecordPanel* records) {
    eng::Node* row = records->List->mCachedCellRectTrsArray.front().get();
    if (!row || !row->activeInHierarchy()) return "<no row>";
    auto* item = row->GetComponent<CashoutRecordItem>();
    for (int i = 0; i < item->states->childCount(); ++i)
      if (item->states->child(i)->activeSelf()) return TextOf(item->states->child(i), "Text");
    return "<no badge>";
  }
  // A claim of the whole $15 balance, accepted by the server.
  void Withdraw() {
    EarnDollars(150000);
    AppNetwork::Callback none;
    ASSERT_TRUE(Run(AppNetwork::BindAccount("player@example.com", none)));
    ASSERT_TRUE(Run(AppNetwork::Payout(15, "player@example.com", none)));
  }
};

TEST_F(RecordsTest, NoWithdrawalShowsTheEmptyNoticeAndNoRow) {
  StartDevServer();
  Register();
  auto* records = OpenRecords();
  ASSERT_TRUE(records);
  eng::Node* empty = records->Empty.get();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->activeInHierarchy());
  EXPECT_EQ(TextOf(empty, "Text"), "No withdrawals yet");
  // No cell of the list is on screen, the template included.
  eng::Node* rows = records->List->content();
  for (int i = 0; i < rows->childCount(); ++i) EXPECT_FALSE(rows->child(i)->activeInHierarchy()) << i;
  Screenshot("records_empty");
  CloseRecords(records);

  // Once there is a withdrawal the notice goes.
  Withdraw();
  records = OpenRecords();
  EXPECT_FALSE(records->Empty->activeInHierarchy());
  EXPECT_EQ(FirstStatus(records), "Submitted");
  Screenshot("records_one");
}

TEST_F(RecordsTest, AWithdrawalInProgressIsAskedForAgainUntilItIsSettled) {
  StartDevServer();
  Register();
  Withdraw();
  auto* records = OpenRecords();
  EXPECT_EQ(FirstStatus(records), "Submitted");
  CloseRecords(records);

  // The server moves it on: the next opening shows where it is now.
  AdvanceServer(70 * 1000);
  records = OpenRecords();
  EXPECT_EQ(FirstStatus(records), "Reviewing");

  // While the list stays open it follows the withdrawal.
  AdvanceServer(310 * 1000);
  StepSeconds(static_cast<float>(CashoutRecordPanel::kRecheckSeconds) + 0.5f);
  ASSERT_TRUE(Until([records] { return FirstStatus(records) == "Approved"; }));
  AdvanceServer(700 * 1000);
  StepSeconds(static_cast<float>(CashoutRecordPanel::kRecheckSeconds) + 0.5f);
  ASSERT_TRUE(Until([records] { return FirstStatus(records) == "Paid"; }));
  CloseRecords(records);

  // Settled, the stored list is shown again without asking.
  ASSERT_TRUE(CashoutRecordPanel::StoredRecordsFresh());
  records = OpenRecords();
  EXPECT_EQ(FirstStatus(records), "Paid");
  const auto asked = ArchiveDataHelper::NetworkData()->m_cashout_records;
  StepSeconds(static_cast<float>(CashoutRecordPanel::kRecheckSeconds) + 0.5f);
  // No request replaced the stored list.
  EXPECT_EQ(ArchiveDataHelper::NetworkData()->m_cashout_records, asked);
}

class ConversionTest : public WalletFixture {
 protected:
  ExchangeElement* ShowHud() {
    eng::Node* hud = eng::Node::Create("Hud");
    hud->rect().SetStretched();
    eng::Node* node = ExchangeElement::Build(hud);
    auto* exchange = node->GetComponent<ExchangeElement>();
    exchange->OnInit();
    exchange->OnShow();
    Step();
    return exchange;
  }
};

TEST_F(ConversionTest, ChipsANewPeriodTurnsIntoCashAreToldOnce) {
  StartDevServer();
  Register();
  ArchiveDataHelper::SetChip(150000);
  AppNetwork::Callback none;
  ASSERT_TRUE(Run(AppNetwork::SyncScore(150000, none)));
  ASSERT_TRUE(Run(AppNetwork::GetAmount(nullptr)));
  ExchangeElement* exchange = ShowHud();
  // Same period: nothing to tell.
  ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
  StepSeconds(0.4f);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 150000);
  EXPECT_FALSE(ChipConversion::HasNotice());

  // The period closes at the server: the chips become $15 and the count drops.
  AdvanceServer(3 * nettest::kHourMs);
  ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
  StepSeconds(0.4f);
  EXPECT_LT(ArchiveDataHelper::Chip(), 150000);
  const std::string notice = std::to_string(150000 - ArchiveDataHelper::Chip()) + " chips became $15";
  EXPECT_TRUE(ToastShowing(notice)) << notice;
  Screenshot("conversion_notice");
  EXPECT_FALSE(ChipConversion::HasNotice());
  // Told once.
  StepSeconds(2.5f);
  ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
  StepSeconds(0.4f);
  EXPECT_FALSE(ToastShowing(notice));
  exchange->OnHide();
}

TEST_F(ConversionTest, TheBarShowsTheNextPeriodAndTheChipsLeftWhenAPeriodEndsWithoutTheWallet) {
  StartDevServer();
  Register();
  ArchiveDataHelper::SetChip(150000);
  AppNetwork::Callback none;
  ASSERT_TRUE(Run(AppNetwork::SyncScore(150000, none)));
  ASSERT_TRUE(Run(AppNetworkManager::GetAmount()));
  ExchangeElement* exchange = ShowHud();
  StepSeconds(1.1f);
  const std::string before = exchange->nextExchangeTimeTxt->text();
  ASSERT_NE(before, "--:--:--");
  EXPECT_EQ(exchange->chipAmountTxt->text(), Utils::FormatGoldText(150000));

  // The period ends while the player is on the board: nobody opens the wallet.
  AdvanceServer(3 * nettest::kHourMs);
  ASSERT_TRUE(RunUntil([&] { return ArchiveDataHelper::Chip() < 150000; }));
  StepSeconds(1.1f);
  const std::string after = exchange->nextExchangeTimeTxt->text();
  EXPECT_NE(after, "--:--:--") << "the next period counts down by itself";
  EXPECT_EQ(exchange->chipAmountTxt->text(), Utils::FormatGoldText(ArchiveDataHelper::Chip()));
  EXPECT_NE(exchange->displayAmountTxt->text(), "$0");
  Screenshot("exchange_after_period_end");
  // One request for the ended period, however long the bar waits.
  const int chips = ArchiveDataHelper::Chip();
  StepSeconds(3);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips);
  exchange->OnHide();
}

TEST(ChipConversionRule, OnlyAPeriodChangeThatLowersTheChipsIsTold) {
  const struct {
    const char* what;
    int64_t last, end;
    int32_t before, after;
    std::optional<double> amountBefore;
    double amountAfter;
    std::string notice;
  } cases[] = {
      {"first period after installation", 0, 5000, 900, 0, std::nullopt, 0, ""},
      {"same period", 5000, 5000, 900, 100, 1.0, 1.0, ""},
      {"new period, chips kept", 5000, 9000, 900, 900, 1.0, 1.0, ""},
      {"new period, balance known", 5000, 9000, 3379, 0, 1.5, 35.29, "3379 chips became $33.79"},
      {"new period, balance not read yet", 5000, 9000, 3379, 0, std::nullopt, 33.79,
       "3379 chips became cash in your wallet"},
  };
  for (const auto& c : cases) {
    ChipConversion::Reset();
    ChipConversion::OnQuota(c.last, c.end, c.before, c.after, c.amountBefore, c.amountAfter);
    EXPECT_EQ(ChipConversion::TakeNotice(), c.notice) << c.what;
  }
  // Two periods before the HUD shows: one notice with both.
  ChipConversion::Reset();
  ChipConversion::OnQuota(5000, 9000, 2000, 0, 0.0, 20.0);
  ChipConversion::OnQuota(9000, 13000, 1000, 0, 20.0, 30.5);
  EXPECT_EQ(ChipConversion::TakeNotice(), "3000 chips became $30.5");
  EXPECT_EQ(ChipConversion::TakeNotice(), "");
}

}  // namespace
