// Moments of play drawn headless at two phone aspects into <build>/screenshots/screens/: the chip
// panel once a pour has ended, the extra-tube button once used, the stuck notice that names the
// extra tube, the guess-ball reveal's word, and the wallet guide after an opening of long frames. Each is checked to be up; the pictures are for the eye.
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/GetChipsPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "PopPanels/Wallet/WalletGuidePanel.h"
#include "SceneGame/GamePanel/NoWayOutNotice.h"
#include "Services/AdsManager.h"
#include "UIElements/GuessBall/BallCup.h"
#include "UIElements/PageView/PageView.h"
#include "UIElements/PropButton.h"
#include "ScreensFixture.h"

namespace {

struct Size {
  int w, h;
};

class PlayScreens : public ScreensFixture, public ::testing::WithParamInterface<Size> {
 protected:
  PlayScreens() : ScreensFixture(GetParam().w, GetParam().h) {}
  void SetUp() override {
    ScreensFixture::SetUp();
    ArchiveDataHelper::SetNeedShowTerms(false);
    GuideHelper::CompleteGuideStep(GuideStep::GuideCashout);
  }
  std::string Shot(const std::string& name) {
    return Screenshot(std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "_" + name);
  }
  PropButton* Button(PropType type) {
    for (auto& b : GM()->gamePanel->propButtons)
      if (b && b->propType == type) return b.get();
    return nullptr;
  }
};

TEST_P(PlayScreens, DrawsTheMomentsOfPlay) {
  // A chip tube sorted: the panel comes once the source is back and the tube corked.
  ArchiveDataHelper::SetGameLevelId(8);
  ArchiveDataHelper::SetFirstGetChips(false);
  StoreLayout({{0, 0, 0}, {0}, {100, 100, 100}, {100}, {1, 1, 1, 1}}, 2);
  LoadGame();
  Pour(3, 2);
  Shot("chip_pour_ended");
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GetChipsPanel); }, 3));
  Shot("chip_panel_opening");
  StepSeconds(1.2f);
  Shot("chip_panel_open");
  PanelComponent::HidePanel(PanelName::GetChipsPanel);
  StepSeconds(1.5f);

  // The level's extra tube used: its button says so.
  ArchiveDataHelper::UpdatePropCount(PropType::AddEmptyTube, 1 - ArchiveDataHelper::GetPropCount(PropType::AddEmptyTube),
                                     false);
  TapCentre(Button(PropType::AddEmptyTube)->node());
  StepSeconds(1.0f);
  ASSERT_EQ(GM()->AddedEmptyTubeCount(), 1);
  Shot("extra_tube_used");
  TapCentre(Button(PropType::AddEmptyTube)->node());
  StepSeconds(0.3f);
  Shot("extra_tube_used_tapped");

  // Locked without a pour: the notice names the extra tube that would free it.
  ArchiveDataHelper::ClearLevelRevertData();
  StoreLayout({{0, 0, 1, 1}, {1, 1, 0, 0}}, 2);
  LoadGame();
  StepSeconds(0.5f);
  auto* notice = GM()->gamePanel->node()->GetComponent<NoWayOutNotice>();
  ASSERT_TRUE(notice && notice->IsShowing());
  EXPECT_EQ(notice->text->text(), NoWayOutNotice::kMessageExtraTube);
  Shot("no_way_out_extra_tube");

  // The wallet guide opened over a few long frames rests on its first page.
  PanelComponent::ShowPanel(PanelName::WalletGuidePanel);
  Step(3, 0.12f);
  StepSeconds(2.0f);
  auto* guide = PanelComponent::GetPanelByName<WalletGuidePanel>(PanelName::WalletGuidePanel);
  ASSERT_TRUE(guide);
  EXPECT_NEAR(guide->pageView->horizontalNormalizedPosition(), 0.0f, 0.001f);
  Shot("wallet_guide_after_long_frames");
  PanelComponent::HidePanel(PanelName::WalletGuidePanel);
  StepSeconds(0.5f);

  // The guess-ball reveal: a right guess, then a wrong one and the message box before the close.
  for (bool right : {true, false}) {
    ArchiveDataHelper::SetNextGuessBallDate(0);
    ArchiveDataHelper::SetAdPlaySuccessTimes(JsonConfigHelper::checkAdTimes());
    AdsManager::ShowGuessBallGame();
    StepSeconds(0.6f);
    auto* p = PanelComponent::GetPanelByName<GuessBallPanel>(PanelName::GuessBallPanel);
    ASSERT_TRUE(p && Showing(PanelName::GuessBallPanel));
    TapCentre(p->startBnt->node());
    StepSeconds(3.6f);
    int holder = 0;
    for (int i = 0; i < 3; ++i)
      if (p->cupList[i]->IsBallIn) holder = i;
    TapCentre(p->cupList[right ? holder : (holder + 1) % 3]->front->node());
    StepSeconds(0.4f);
    Shot(right ? "guessball_right" : "guessball_wrong");
    StepSeconds(1.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, PlayScreens, ::testing::Values(Size{540, 960}, Size{450, 975}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
