// What the game can no longer keep while it runs (in the browser: its storage filling up, reported
// by the platform's flush) is told in the game's own message box, once per reason, and the game
// plays on. A storage known at the launch to keep nothing (a private-mode browser) is told by the
// launch's box, once.
#include "LaunchedGameFixture.h"
#include "PopPanels/DataErrorPanel.h"
#include "engine/storage/StorageFlush.h"
#include "engine/ui/Text.h"

namespace {

using launched::LaunchedGame;

class StorageFailure : public LaunchedGame {
 protected:
  ~StorageFailure() override { eng::StorageFlush::Reset(); }

  static std::string BoxText() {
    auto* box = PanelComponent::GetPanelByName<DataErrorPanel>(PanelName::DataErrorPanel);
    return box && box->msgTxt ? box->msgTxt->text() : std::string();
  }
};

TEST_F(StorageFailure, AFailureWhilePlayingIsToldOnceInTheMessageBoxAndTheGamePlaysOn) {
  Boot();
  ASSERT_FALSE(PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  eng::StorageFlush::ReportFailure("saving to the browser's storage failed (QuotaExceededError)");
  ASSERT_TRUE(RunUntil([] { return PanelComponent::IsPanelShowing(PanelName::DataErrorPanel); }, 120));
  EXPECT_NE(BoxText().find("Your progress cannot be kept on this device: saving to the browser's storage failed"),
            std::string::npos)
      << BoxText();

  // A storage that stays full fails every later flush: the player is not told again for each.
  PanelComponent::HidePanel(PanelComponent::GetPanelByName(PanelName::DataErrorPanel));
  RunSeconds(0.5f);
  eng::StorageFlush::ReportFailure("saving to the browser's storage failed (QuotaExceededError)");
  RunSeconds(0.5f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  // The level goes on.
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_TRUE(GameManager::Instance->started());
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 0);
}

TEST_F(StorageFailure, AStorageThatKeepsNothingAtTheLaunchIsToldByTheLaunchOnceAndTheGamePlaysOn) {
  // What the browser's storage reports before the game reads anything, when it has no IndexedDB.
  eng::StorageFlush::ReportStorageFailure("this browser keeps no data for the page (no IndexedDB)");
  launched::BootOptions o;
  o.playOnUnkept = true;
  Boot(o);
  EXPECT_NE(unkeptBox_.find("Your progress cannot be kept on this device: this browser keeps no data for the page "
                            "(no IndexedDB)"),
            std::string::npos)
      << unkeptBox_;
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));

  // The player knows nothing of this game is kept: a save that then fails is not told again.
  eng::StorageFlush::ReportStorageFailure("saving to the browser's storage failed (QuotaExceededError)");
  RunSeconds(0.5f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_TRUE(GameManager::Instance->started());
}

}  // namespace
