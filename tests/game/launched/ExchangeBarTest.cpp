// The exchange element on the game screen of the launched game, against the reference server:
// when a chip period ends the bar asks for the new balance itself, and shows the next period's
// countdown, the cash and the chips left after the exchange, with the wallet never opened.
#include <cstdlib>

#include "LaunchedGameFixture.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/ExchangeElement.h"
#include "Utils/Utils.h"

namespace {

using launched::LaunchedGame;

class ExchangeBar : public LaunchedGame {
 protected:
  ~ExchangeBar() override { WalletKit::nowSource = nullptr; }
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
  Boot();
  // The game's clock is the server's, so its period can end during the test.
  WalletKit::nowSource = [this] { return dev_->Clock().NowMs(); };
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

}  // namespace
