// The wallet screens as a player meets them, against the reference server: the wallet with its
// balance and countdown, the guide, binding an account, cashing out and the records; the error
// and message panels; and the HUD's exchange element and currency bar.
#include <gtest/gtest.h>

#include <filesystem>

#include "Events/CurrencyChangeEvent.h"
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/NetworkErrorPanel.h"
#include "PopPanels/RegionErrorPanel.h"
#include "PopPanels/Wallet/BindAccountPanel.h"
#include "PopPanels/Wallet/CashoutPanel.h"
#include "PopPanels/Wallet/CashoutRecordItem.h"
#include "PopPanels/Wallet/CashoutRecordPanel.h"
#include "PopPanels/Wallet/WalletGuidePanel.h"
#include "UIElements/PageView/PageView.h"
#include "PopPanels/Wallet/WalletPanel.h"
#include "UIElements/CurrencyElement.h"
#include "UIElements/ScrollRectSimpleEx.h"
#include "Utils/Utils.h"
#include "UIElements/ExchangeElement.h"
#include "WalletFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

// Plays the wallet screens through their real panels and buttons while the reference server
// answers their requests. Most tests start the server, let EarnDollars report chips and close a
// period, open a panel, and step frames until the reply has reached it. Time on the server moves
// only through AdvanceServer, so countdowns can be checked to the second, while stepped frames
// drive animations and label updates. Where it matters whether a request was sent, a LogCapture
// counts the POST lines written after it was created or cleared. The fake network state serves the
// connection warning in the same way, by being changed while the checker runs.
class FakeReachability : public eng::Reachability {
 public:
  // Starts without a connection, so the very first check already has something to warn about. A
  // test changes it directly, and the checker sees the new value the next time it asks.
  eng::NetworkReachability value = eng::NetworkReachability::NotReachable;
  eng::NetworkReachability Current() override { return value; }
};

class WalletTest : public WalletFixture {
 protected:
  // Waits for Content, which becomes active only once a balance is there to show. A test in which
  // the request fails must open the panel itself, or this wait would run to its frame limit.
  WalletPanel* OpenWallet() {
    auto* wallet = PanelComponent::ShowPanel<WalletPanel>(PanelName::WalletPanel);
    EXPECT_TRUE(wallet);
    EXPECT_TRUE(Until([wallet] { return wallet->Content && wallet->Content->activeSelf(); }));
    StepSeconds(0.2f);
    return wallet;
  }
  static eng::Node* PanelNode(PanelName name) { return PanelComponent::GetPanelByName(name); }
};

TEST_F(WalletTest, WalletShowsTheServerBalanceChipsAndCountdown) {
  StartDevServer();
  EarnDollars(150000);
  // 200000 chips earned in the new period on top of the 150000 converted, which the game still
  // counts until it reads the balance: the server keeps only the new ones.
  ArchiveDataHelper::SetChip(350000);
  // The client reports all 350000 chips; the server takes off the 150000 it has already converted
  // and keeps 200000 for the running period.
  ASSERT_TRUE(Run(AppNetworkManager::SyncScore()));
  // With this flag set, the wallet would open its guide on top of itself.
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  // Created after the score was sent, so only the wallet's own request is counted.
  eng::LogCapture log;
  WalletPanel* wallet = OpenWallet();
  ASSERT_TRUE(wallet);
  EXPECT_EQ(log.Count("Sending POST to"), 1) << "one quota request";
  EXPECT_EQ(wallet->balanceTxt->text(), "<size=0.7em>$</size>15");
  EXPECT_EQ(wallet->uidTxt->text(), "UID:" + *Net().m_uid);
  EXPECT_EQ(wallet->chipCountTxt->text(), "200000");
  // EarnDollars moves the clock three hours from a point two hours before a period's end, which
  // leaves one hour used and two to go.
  EXPECT_EQ(wallet->leftTimeTxt->text(), "02:00:00") << "one hour into a three-hour period";
  EXPECT_EQ(wallet->progressTxt->text(), "200000/500000");
  // 200000 of 500000 chips is 0.4 of the bar.
  EXPECT_FLOAT_EQ(wallet->progressFill->fillAmount(), 0.4f);
  EXPECT_NE(wallet->tipsTxt->text().find("Google"), std::string::npos);
  EXPECT_FALSE(wallet->Loading->activeSelf());
  const std::string shot = Screenshot("wallet");
  EXPECT_TRUE(std::filesystem::exists(shot)) << shot;

  // Closed and opened again: the balance may be reused, nothing is sent.
  wallet->Close();
  StepSeconds(0.4f);
  // Cleared after closing, so the count below belongs to the second opening alone.
  log.Clear();
  OpenWallet();
  EXPECT_EQ(log.Count("Sending POST to"), 0);
}

TEST_F(WalletTest, WalletCountdownReachingZeroAsksForANewBalanceOnce) {
  StartDevServer();
  EarnDollars(1000);
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  WalletPanel* wallet = OpenWallet();
  ASSERT_TRUE(wallet);
  eng::LogCapture log;
  // Two hours are left, so this leaves 1.5 s. The label drops the fraction and shows 1 s, and the
  // frames stepped next refresh it without moving the server's clock.
  AdvanceServer(2 * nettest::kHourMs - 1500);
  StepSeconds(1.1f);
  EXPECT_EQ(wallet->leftTimeTxt->text(), "00:00:01");
  // This lands 0.5 s past the end. The new three-hour period then has 2:59:59.5 left, shown as
  // 02:59:59.
  AdvanceServer(2000);
  // Waits for the label as well as the request, because the request is logged before its reply can
  // bring the new countdown.
  ASSERT_TRUE(Until([&] { return log.Count("Sending POST to") == 1 && wallet->leftTimeTxt->text() != "00:00:00"; }));
  // Further label updates pass here, in which a wallet that asks at each tick would send a second
  // request.
  StepSeconds(0.7f);
  EXPECT_EQ(log.Count("Sending POST to"), 1);
  EXPECT_EQ(wallet->leftTimeTxt->text(), "02:59:59") << "the new period's countdown";
}

TEST_F(WalletTest, WalletWithoutTokenReportsRequestTimeout) {
  StartClient(false);
  // Opened without OpenWallet, since the content that helper waits for is not shown when there is
  // no token.
  auto* wallet = PanelComponent::ShowPanel<WalletPanel>(PanelName::WalletPanel);
  ASSERT_TRUE(wallet);
  StepSeconds(0.6f);
  auto* box = PanelComponent::GetPanelByName<DataErrorPanel>(PanelName::DataErrorPanel);
  ASSERT_TRUE(box && PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  EXPECT_EQ(box->msgTxt->text(), "Request timeout");
  EXPECT_EQ(box->titleTxt->text(), "Error");
  EXPECT_TRUE(box->mark->activeSelf());
  // A failed request must also end the loading sign, and the content stays hidden as there is no
  // balance for it.
  EXPECT_FALSE(wallet->Loading->activeSelf());
  EXPECT_FALSE(wallet->Content->activeSelf());
}

TEST_F(WalletTest, FirstWalletOpensTheGuideWhichWalksThreePages) {
  StartDevServer();
  EarnDollars(1000);
  // The guide flag is left as it is for a new player, so opening the wallet brings up the guide
  // too.
  OpenWallet();
  StepSeconds(0.4f);
  auto* guide = PanelComponent::GetPanelByName<WalletGuidePanel>(PanelName::WalletGuidePanel);
  ASSERT_TRUE(guide && PanelComponent::IsPanelShowing(PanelName::WalletGuidePanel));
  // The flag is cleared by the opening itself, not by finishing the pages, so a guide left halfway
  // does not come back.
  EXPECT_FALSE(ArchiveDataHelper::NeedShowWithdrawGuide());
  EXPECT_EQ(guide->titleTxt->text(), "Play Games to Earn Chips");
  EXPECT_EQ(guide->btnTxt->text(), "NEXT");
  Screenshot("wallet_guide");
  // Starts at 2 because page 1 is already shown: two taps reach page 3, where the button changes
  // to OK.
  for (int page = 2; page <= 3; ++page) {
    TapCentre(guide->nextBtn->node());
    StepSeconds(0.6f);
    EXPECT_EQ(guide->mCurPageId, page);
    EXPECT_EQ(guide->titleTxt->text(), WalletGuidePanel::Titles[page - 1]);
    // The point moves by half of what the track leaves free, so three pages span it from end to
    // end. For a track of 100 and a point of 20 the step is 50 - 10 = 40, giving 0, 40 and 80.
    const float x = (guide->indicatorWidth / 2 - guide->pointWidth * 0.5f) * (page - 1);
    EXPECT_FLOAT_EQ(guide->point->rect().anchoredPosition().x, x);
  }
  EXPECT_EQ(guide->btnTxt->text(), "OK");
  TapCentre(guide->nextBtn->node());
  StepSeconds(0.4f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::WalletGuidePanel));
}

TEST_F(WalletTest, TheWalletGuideRestsOnItsFirstPageWhateverTheFramesOfItsOpening) {
  // The first launch opens the guide from the cash-out guide's tap, while the game is busy: its
  // first frames may be long or short. However they come, the guide settles on page 1 and stays.
  const struct {
    const char* what;
    float firstDt;
    int firstFrames;
  } cases[] = {
      {"even frames", 1.0f / 60, 1},
      {"a long first frame", 0.25f, 1},
      {"a few long frames", 0.12f, 3},
      {"tiny frames", 0.002f, 20},
  };
  for (const auto& c : cases) {
    // A fresh guide each time, as on a first launch (the panel is made when it first opens).
    if (eng::Node* old = PanelComponent::GetPanelByName(PanelName::WalletGuidePanel)) eng::Destroy(old);
    // With the panel records emptied, ShowPanel has to build a new guide; a reused one would
    // already be resting on a page and prove nothing.
    ClearPanels();
    Step();
    ASSERT_TRUE(PanelComponent::ShowPanel(PanelName::WalletGuidePanel)) << c.what;
    Step(c.firstFrames, c.firstDt);
    // Much longer than the opening takes, so a page that drifts or turns late is caught as well.
    StepSeconds(2.5f);
    auto* guide = PanelComponent::GetPanelByName<WalletGuidePanel>(PanelName::WalletGuidePanel);
    ASSERT_TRUE(guide && PanelComponent::IsPanelShowing(PanelName::WalletGuidePanel)) << c.what;
    PageView* view = guide->pageView.get();
    // The guide counts its pages from 1 and the page view from 0, so both lines mean the first
    // page. The scroll position is checked apart, since the indexes could be right with the
    // content stopped between two pages.
    EXPECT_EQ(guide->mCurPageId, 1) << c.what;
    EXPECT_EQ(view->currentPageIndex, 0) << c.what;
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.0f, 0.001f) << c.what << ": the content sits between pages";
  }
}

TEST_F(WalletTest, BindingChecksTheFormThenLinksAndOpensTheConfirmation) {
  StartDevServer();
  EarnDollars(150000);
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  WalletPanel* wallet = OpenWallet();
  // The same button leads to the cash-out form once an account is bound; without one it must ask
  // for the account first.
  TapCentre(wallet->cashoutBtn->node());
  StepSeconds(0.4f);
  auto* bind = PanelComponent::GetPanelByName<BindAccountPanel>(PanelName::BindAccountPanel);
  ASSERT_TRUE(bind && PanelComponent::IsPanelShowing(PanelName::BindAccountPanel)) << "no account bound yet";
  EXPECT_TRUE(bind->privacyTog->isOn());

  struct Case {
    bool privacy;
    const char* first;
    const char* second;
    const char* toast;
  };
  // Each case breaks one rule and keeps those checked before it satisfied, so its toast shows
  // which check stopped the form. The last pair differs only in a capital letter, which means the
  // two entries are compared exactly.
  const Case cases[] = {
      {false, "player@example.com", "player@example.com", "Please check the box to agree to the Privacy Policy."},
      {true, "player@", "player@", "Please enter the correct account email."},
      {true, "player@example.com", "", "The account email entered twice do not match."},
      {true, "player@example.com", "Player@example.com", "The account email entered twice do not match."},
  };
  for (const Case& c : cases) {
    bind->privacyTog->setIsOn(c.privacy);
    bind->accountInput->setText(c.first);
    bind->accountInputConfirm->setText(c.second);
    TapCentre(bind->confirmBtn->node());
    EXPECT_TRUE(ToastShowing(c.toast)) << c.toast;
    // Lets the toast go before the next case. The last two cases expect the same words, so a toast
    // still on screen would let the second pass without being shown again.
    StepSeconds(2.5f);
  }
  bind->privacyTog->setIsOn(true);
  bind->accountInput->setText("player@example.com");
  bind->accountInputConfirm->setText("player@example.com");
  StepSeconds(0.1f);
  Screenshot("bind");
  TapCentre(bind->confirmBtn->node());
  // Read straight after the tap, before the reply can arrive. The lock keeps a second tap from
  // sending the account twice.
  EXPECT_FALSE(bind->confirmBtn->interactable()) << "disabled while the request runs";
  ASSERT_TRUE(Until([] { return PanelComponent::IsPanelShowing(PanelName::CashoutPanel); }));
  EXPECT_EQ(Net().m_account, "player@example.com");
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::BindAccountPanel));
  // The panel may be opened again later, so its button has to be usable after it has closed.
  EXPECT_TRUE(bind->confirmBtn->interactable());
}

TEST_F(WalletTest, CashingOutTheBalanceShowsSuccessAndTheRecord) {
  StartDevServer();
  EarnDollars(150000);
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  int bound = 0;
  // Binds over the network directly, as the form has its own test. A missing reply is turned into
  // -1, which keeps it apart from the untouched 0 and from a real code.
  ASSERT_TRUE(Run(AppNetwork::BindAccount("player@example.com", [&bound](AppRequestData* r) { bound = r ? r->m_code : -1; })));
  ASSERT_EQ(bound, 200);
  OpenWallet();
  auto* cashout = PanelComponent::ShowPanel<CashoutPanel>(PanelName::CashoutPanel);
  ASSERT_TRUE(cashout);
  StepSeconds(0.4f);
  EXPECT_EQ(cashout->cashoutAmountTxt->text(), "<size=0.7em>$</size>15");
  EXPECT_EQ(cashout->cashoutAccountTxt->text(), "player@example.com");
  Screenshot("cashout");
  TapCentre(cashout->confirmBtn->node());
  // While the claim runs the panel cannot be closed, so its result always finds the panel there;
  // the button is given back with the success view.
  EXPECT_FALSE(cashout->m_CloseBtn->interactable());
  ASSERT_TRUE(Until([cashout] { return cashout->success->activeSelf(); }));
  EXPECT_FALSE(cashout->cashout->activeSelf());
  EXPECT_TRUE(cashout->m_CloseBtn->interactable());
  EXPECT_TRUE(ArchiveDataHelper::FirstCashoutSuccess());
  EXPECT_TRUE(ArchiveDataHelper::NeedRateUsAfterCashout());
  StepSeconds(0.3f);
  Screenshot("cashout_success");
  // The balance is fetched again after the claim.
  ASSERT_TRUE(Until([] { return NetworkTempData::amountData && NetworkTempData::amountData->amount == 0; }));

  TapCentre(cashout->okBtn->node());
  StepSeconds(0.4f);
  AdvanceServer(70 * 1000);  // the withdrawal moves on to Reviewing
  auto* records = PanelComponent::ShowPanel<CashoutRecordPanel>(PanelName::CashoutRecordPanel);
  ASSERT_TRUE(records);
  ASSERT_TRUE(Until([records] { return records->Content->activeSelf(); }));
  StepSeconds(0.4f);
  // The size is asserted before the first cell is used, because the cells are reused views and say
  // nothing about how many records there are.
  ASSERT_EQ(records->mCachedRecordItemDataList.size(), 1u);
  eng::Node* row = records->List->mCachedCellRectTrsArray.front().get();
  ASSERT_TRUE(row && row->activeSelf());
  EXPECT_EQ(TextOf(row, "AmountTxt"), Utils::FormatCashText(15));
  auto* item = row->GetComponent<CashoutRecordItem>();
  // Badge 1 is the one for withdrawals still under way; its text tells the exact stage.
  EXPECT_TRUE(item->states->child(1)->activeSelf());
  EXPECT_EQ(TextOf(item->states->child(1), "Text"), "Reviewing");
  Screenshot("records");
}

TEST_F(WalletTest, ClaimBelowTheMinimumShowsTheNormalMessageAndSendsNothing) {
  StartDevServer();
  // 10000 chips make $1, so 99900 give $9.99, one cent below the minimum.
  EarnDollars(99900);  // $9.99
  ASSERT_TRUE(Run(AppNetwork::BindAccount("player@example.com", nullptr)));
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  OpenWallet();
  auto* cashout = PanelComponent::ShowPanel<CashoutPanel>(PanelName::CashoutPanel);
  StepSeconds(0.4f);
  // Starts after the wallet has fetched its balance, so any POST counted would be the claim
  // itself.
  eng::LogCapture log;
  TapCentre(cashout->confirmBtn->node());
  StepSeconds(0.4f);
  auto* box = PanelComponent::GetPanelByName<DataErrorPanel>(PanelName::DataErrorPanel);
  ASSERT_TRUE(box && PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  EXPECT_EQ(box->msgTxt->text(), "Minimum withdrawal amount is $10");
  EXPECT_EQ(box->titleTxt->text(), "Tips");
  // The same panel serves errors and plain messages: here it has the title Tips and no mark,
  // whereas a failed request shows both Error and the mark.
  EXPECT_FALSE(box->mark->activeSelf());
  // The amount is refused on the device, before anything reaches the server.
  EXPECT_EQ(log.Count("Sending POST to"), 0);
  Screenshot("minimum_message");
}

TEST(CashoutRecordItemBadges, FollowTheStatus) {
  // Pairs of status and badge. Apart from 8, which has badge 0, and the four that share badge 1,
  // the values tried all give badge 2, including 0 and 42.
  const std::pair<int, int> table[] = {{1, 1}, {2, 1}, {3, 1}, {6, 1}, {8, 0}, {4, 2}, {5, 2}, {7, 2}, {0, 2}, {42, 2}};
  for (const auto& [status, badge] : table) EXPECT_EQ(CashoutRecordItem::BadgeIndex(status), badge) << status;
}

TEST_F(WalletTest, RegionErrorMailsSupportAndCloseQuits) {
  // Spaces must be written as %20 and not as a plus sign, which mail programs would show as it is
  // in the subject and body.
  EXPECT_EQ(RegionErrorPanel::MailUrl("support@tulvanor.example"),
            "mailto:support@tulvanor.example?subject=Region%20Error%20Feedback&body=Hello%2C%20I%20encountered%20a%"
            "20region%20error%20issue%20while%20playing%20the%20game.%20Please%20help%20me%20resolve%20this%"
            "20problem.");
  auto* panel = PanelComponent::ShowPanel<RegionErrorPanel>(PanelName::RegionErrorPanel);
  ASSERT_TRUE(panel);
  StepSeconds(0.4f);
  Screenshot("region_error");
  TapCentre(panel->contactBtn->node());
  // Asserted, not expected, since the next line reads the first recorded call.
  ASSERT_EQ(bridge_->calls.size(), 1u);
  EXPECT_EQ(bridge_->calls[0], "OpenUrl(" + RegionErrorPanel::MailUrl("support@tulvanor.example") + ")");
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::RegionErrorPanel));
  // Writing to support leaves the panel up and the game running; only the close button ends the
  // game.
  EXPECT_FALSE(app_.QuitRequested());
  TapCentre(panel->m_CloseBtn->node());
  EXPECT_TRUE(app_.QuitRequested());
}

TEST_F(WalletTest, NetworkWarningComesAndGoesWithTheNetwork) {
  // Shared with the checker, so the test can change the network later through its own pointer.
  auto reach = std::make_shared<FakeReachability>();
  // Has to come before CheckNetwork, which looks at the network at once and would otherwise ask
  // the real one.
  NetworkStateChecker::SetReachability(reach);
  NetworkStateChecker::CheckNetwork();
  StepSeconds(0.4f);
  ASSERT_TRUE(PanelComponent::IsPanelShowing(PanelName::NetworkErrorPanel)) << "the first check is at once";
  auto* panel = PanelComponent::GetPanelByName<NetworkErrorPanel>(PanelName::NetworkErrorPanel);
  Screenshot("network_error");
  TapCentre(panel->checkBtn->node());
  EXPECT_FALSE(panel->checkBtn->interactable());
  // 2.8 s is just short of the 3 s lock and the next 0.3 s carries it past, so the two checks hold
  // the delay between close limits.
  StepSeconds(2.8f);
  EXPECT_FALSE(panel->checkBtn->interactable());
  StepSeconds(0.3f);
  EXPECT_TRUE(panel->checkBtn->interactable()) << "3 s later it can be pressed again";

  eng::LogCapture log;
  reach->value = eng::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Nothing tells the checker about the change; it finds it at its next regular look, and 5.1 s is
  // enough for one to come.
  StepSeconds(5.1f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::NetworkErrorPanel));
  EXPECT_TRUE(log.Contains("当前网络为Wifi"));
  reach->value = eng::NetworkReachability::ReachableViaCarrierDataNetwork;
  // A mobile connection counts as online just like Wi-Fi, so the change is logged but the warning
  // stays away.
  StepSeconds(5.1f);
  EXPECT_EQ(log.Count("当前网络为移动网络"), 1);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::NetworkErrorPanel));
}

TEST_F(WalletTest, ExchangeElementShowsAmountCountdownAndFill) {
  StartDevServer();
  EarnDollars(150000);
  // The balance is fetched before the element is built, so its first display has an amount and a
  // period end to work with.
  ASSERT_TRUE(Run(AppNetwork::GetAmount(nullptr)));
  AdvanceServer(nettest::kHourMs / 2);  // 1 h 30 min left
  eng::Node* hud = eng::Node::Create("Hud");
  eng::Node* node = ExchangeElement::Build(hud);
  node->rect().setAnchoredPosition({700, 1700});
  auto* exchange = node->GetComponent<ExchangeElement>();
  // The element stands alone here, without a screen to run it, so the test calls its steps itself:
  // OnInit before OnShow, and OnHide at the end.
  exchange->OnInit();
  exchange->OnShow();
  Step();
  EXPECT_EQ(exchange->displayAmountTxt->text(), "<size=1em>$</size>15");
  EXPECT_EQ(exchange->nextExchangeTimeTxt->text(), "01:30:00");
  EXPECT_FLOAT_EQ(exchange->progressFill->fillAmount(), 0.5f);
  // 5400 s is half of the 10800 s in a three-hour period.
  EXPECT_FLOAT_EQ(ExchangeElement::PeriodFill(5400), 0.5f);
  // The period runs out: the balance must be fetched again before it is shown.
  AdvanceServer(nettest::kHourMs * 3 / 2 + 1000);
  StepSeconds(1.1f);
  // Dashes stand in for the time until a new period end is known, and the flag records that the
  // stored balance is out of date.
  EXPECT_EQ(exchange->nextExchangeTimeTxt->text(), "--:--:--");
  EXPECT_TRUE(NetworkTempData::need_refresh_amount);
  exchange->OnHide();
}

TEST_F(WalletTest, CurrencyBarCountsAndPulsesOnGains) {
  eng::Node* node = CurrencyElement::Build(eng::Node::Create("Hud"));
  auto* bar = node->GetComponent<CurrencyElement>();
  // Set before the bar is shown, so 380 is its starting figure and appears at once, without
  // counting up.
  ArchiveDataHelper::SetChip(380);
  bar->OnInit();
  bar->OnShow();
  EXPECT_EQ(bar->chipText->text(), "380");
  ArchiveDataHelper::SetChip(500);
  // Carries the change, 500 - 380 = 120. Its sign decides whether the icon pulses, while the
  // number shown ends at the saved count.
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Chip, 120));
  Step(2);
  // A short wait catches the icon in mid-pulse; after the longer one below, both the count and the
  // pulse have ended.
  StepSeconds(0.05f);
  EXPECT_GT(bar->ChipIcon()->rect().localScale().x, 1.0f) << "pulsing";
  StepSeconds(0.35f);
  EXPECT_EQ(bar->chipText->text(), "500");
  EXPECT_FLOAT_EQ(bar->ChipIcon()->rect().localScale().x, 1.0f);
  ArchiveDataHelper::SetChip(450);
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Chip, -50));
  Step(2);
  StepSeconds(0.05f);
  // Looked at at the same moment as in the gain, when a pulse would be visible.
  EXPECT_FLOAT_EQ(bar->ChipIcon()->rect().localScale().x, 1.0f) << "no pulse on a loss";
  StepSeconds(0.35f);
  EXPECT_EQ(bar->chipText->text(), "450");
  bar->OnHide();
}

}  // namespace
