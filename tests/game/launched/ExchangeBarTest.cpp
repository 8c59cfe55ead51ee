// The exchange element on the game screen of the launched game, against the reference server:
// when a chip period ends the bar asks for the new balance itself, and shows the next period's
// countdown, the cash and the chips left after the exchange, with the wallet never opened. The
// wallet guide it opens on a first visit rests on its first page however long its first frames.
#include <cstdlib>

#include "LaunchedGameFixture.h"
#include "PopPanels/Wallet/WalletGuidePanel.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PageView/PageView.h"
#include "UIElements/ExchangeElement.h"
#include "Utils/Utils.h"

namespace {

using launched::LaunchedGame;

class ExchangeBar : public LaunchedGame {
 protected:
  static ExchangeElement* Bar() {
    GameManager* gm = GameManager::Instance;
    return gm && gm->gamePanel ? gm->gamePanel->exchangeElement->GetComponent<ExchangeElement>() : nullptr;
  }
  void Shot(const std::string& name) {
    const char* env = std::getenv("TULVANOR_SHOT_DIR");
    eng::Screenshots::SetDirectory(env ? std::string(env) : std::string(TULVANOR_BINARY_DIR) + "/screenshots/wallet");
    eng::Screenshots::Request(name);
    Step();
  }
};

TEST_F(ExchangeBar, APeriodEndingOnTheBoardShowsTheNextPeriodAndTheChipsLeft) {
  Boot();  // the game's clock is the server's, so its period can end during the test
  ArchiveDataHelper::SetChip(150000);
  auto report = eng::Tasks::Start(AppNetworkManager::GetAmount());
  ASSERT_TRUE(RunUntil([&report] { return report.IsDone(); }, 3000));
  RunSeconds(1.2f);
  ExchangeElement* bar = Bar();
  ASSERT_TRUE(bar);
  ASSERT_NE(bar->nextExchangeTimeTxt->text(), "--:--:--");
  EXPECT_EQ(bar->chipAmountTxt->text(), Utils::FormatGoldText(150000));

  dev_->Clock().Advance(3 * 3600 * 1000);
  ASSERT_TRUE(RunUntil([] { return ArchiveDataHelper::Chip() < 150000; }, 6000))
      << "the bar asks for the new period itself";
  RunSeconds(1.2f);
  EXPECT_NE(bar->nextExchangeTimeTxt->text(), "--:--:--");
  EXPECT_EQ(bar->chipAmountTxt->text(), Utils::FormatGoldText(ArchiveDataHelper::Chip()));
  EXPECT_NE(bar->displayAmountTxt->text(), "$0");
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::WalletPanel));
  Shot("exchange_bar_after_period_end");
}

TEST_F(ExchangeBar, TheWalletGuideOpenedFromTheBarOverLongFramesRestsOnItsFirstPage) {
  Boot();
  ArchiveDataHelper::SetNeedShowWithdrawGuide(true);
  TapNode(Bar()->node());
  // The busy frames of a first launch: the wallet, then its guide, open over a few long ones.
  for (int i = 0; i < 6; ++i) app_.StepFrames(1, 0.12f);
  ASSERT_TRUE(RunUntil([] { return PanelComponent::IsPanelShowing(PanelName::WalletGuidePanel); }, 1200));
  for (int i = 0; i < 3; ++i) app_.StepFrames(1, 0.12f);
  RunSeconds(2.5f);
  auto* guide = PanelComponent::GetPanelByName<WalletGuidePanel>(PanelName::WalletGuidePanel);
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->mCurPageId, 1);
  EXPECT_EQ(guide->titleTxt->text(), WalletGuidePanel::Titles[0]);
  EXPECT_NEAR(guide->pageView->horizontalNormalizedPosition(), 0.0f, 0.001f) << "the content sits between pages";
  Shot("wallet_guide_from_the_bar");
}

}  // namespace
