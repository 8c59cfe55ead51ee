// The cash-out guide as the player meets it in the scene "Game": it shows at the first level of a
// new save once the terms are accepted, holds the game, lets only the exchange element take taps,
// and never comes back after that element was tapped, also across restarts.
#include "../panels/MenuFixture.h"
#include "Helpers/GuideHelper.h"
#include "engine/ui/Button.h"

namespace {

class CashoutGuideTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Stands in for the wallet's exchange element: what its click does before it opens the wallet.
    GameSceneHooks::BuildHudParts = [this](const GameSceneNodes& nodes) {
      eng::Node* element = eng::Node::Create("ExchangeStandIn", nodes.exchangeSlot);
      element->rect().SetStretched();
      element->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0x37474F));
      auto* button = element->AddComponent<eng::Button>();
      button->onClick().AddListener([this] {
        if (GuideManager::IsGuidingStep(GuideStep::GuideCashout)) GuideHelper::CompleteNowGuideStep();
        ++walletOpens;
      });
    };
  }

  eng::Node* Exchange() { return GM() ? GM()->gamePanel->exchangeElement.get() : nullptr; }

  // Loads the level and accepts the terms when they show.
  void StartLevel() {
    LoadGame(false);
    if (ArchiveDataHelper::NeedShowTerms()) {
      ASSERT_TRUE(StepUntil([] { return Showing(PanelName::TermsPanel); }, 2));
      StepSeconds(0.4f);
      TapCentre(PanelOf<TermsPanel>(PanelName::TermsPanel)->m_CloseBtn->node());
    }
  }

  // A restart of the app: the archive is written and read back, the guide's state starts fresh.
  void Restart() {
    ArchiveComponent::Save();
    // Nothing of the last run stays on screen.
    for (auto panels = PanelComponent::ShowingPanelStack; auto& panel : panels) PanelComponent::ExitPanel(panel.get());
    Step();
    ArchiveComponent::ResetState();
    GuideManager::Reset();
    ASSERT_TRUE(RunTask(ArchiveComponent::LoadArchiveData()).value_or(false));
    StartLevel();
  }

  int walletOpens = 0;
};

TEST_F(CashoutGuideTest, NewSaveShowsTheGuideOnceTheTermsAreAcceptedAndHoldsTheGame) {
  StartLevel();
  EXPECT_FALSE(ArchiveDataHelper::NeedShowTerms());
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GuidePanel); }, 2));
  EXPECT_TRUE(GuideManager::IsGuiding);
  EXPECT_EQ(GuideManager::CurGuideStep(), GuideStep::GuideCashout);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  // The level waits: its start banner does not play under the guide.
  StepSeconds(3);
  EXPECT_TRUE(GM()->IsInitializing);
  EXPECT_FALSE(GuideHelper::IsCompleteGuideStep(GuideStep::GuideCashout));
}

TEST_F(CashoutGuideTest, TapsOutsideTheExchangeElementDoNothing) {
  StartLevel();
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GuidePanel); }, 2));
  StepSeconds(1);
  auto board = BoardBalls();
  TapCentre(GM()->gamePanel->skinBtn->node());
  TapCentre(GM()->gamePanel->settingBtn->node());
  TapTube(0);
  TapTube(1);
  TapCentre(PanelOf<GuidePanel>(PanelName::GuidePanel)->dialog.get());
  TapAt({540, 300});
  StepSeconds(1);
  EXPECT_FALSE(Showing(PanelName::SkinPanel));
  EXPECT_FALSE(Showing(PanelName::SettingPanel));
  EXPECT_EQ(BoardBalls(), board);
  EXPECT_EQ(walletOpens, 0);
  EXPECT_TRUE(Showing(PanelName::GuidePanel));
  EXPECT_TRUE(GuideManager::IsGuiding);
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 1);
}

TEST_F(CashoutGuideTest, TappingTheExchangeElementCompletesTheStepForGood) {
  StartLevel();
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GuidePanel); }, 2));
  StepSeconds(1);
  TapCentre(Exchange());
  EXPECT_EQ(walletOpens, 1);
  EXPECT_FALSE(Showing(PanelName::GuidePanel));
  EXPECT_FALSE(GuideManager::IsGuiding);
  EXPECT_EQ(GuideManager::CurGuideStep(), GuideStep::None);
  EXPECT_TRUE(GuideHelper::IsCompleteGuideStep(GuideStep::GuideCashout));
  // The game goes on: the start banner plays and the level becomes playable.
  EXPECT_FALSE(BaseComponent::IsGamePaused());
  EXPECT_TRUE(StepUntil([] { return !GM()->IsInitializing; }, 4));
  // A second tap just opens the wallet.
  TapCentre(Exchange());
  EXPECT_EQ(walletOpens, 2);
  EXPECT_EQ(*ArchiveDataHelper::CompletedGuideStepList(), std::vector<GuideStep>{GuideStep::GuideCashout});

  for (int restart = 0; restart < 2; ++restart) {
    Restart();
    EXPECT_TRUE(StepUntil([] { return !GM()->IsInitializing; }, 5)) << restart;
    EXPECT_FALSE(Showing(PanelName::GuidePanel)) << restart;
    EXPECT_FALSE(GuideManager::IsGuiding) << restart;
  }
}

TEST_F(CashoutGuideTest, QuittingWhileTheGuideShowsBringsItBackAtTheNextStart) {
  StartLevel();
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GuidePanel); }, 2));
  Restart();
  EXPECT_FALSE(Showing(PanelName::GuidePanel));
  EXPECT_FALSE(Showing(PanelName::TermsPanel));  // accepted once, shown once
  EXPECT_TRUE(StepUntil([] { return Showing(PanelName::GuidePanel); }, 2));
  EXPECT_TRUE(GuideManager::IsGuidingStep(GuideStep::GuideCashout));
}

TEST_F(CashoutGuideTest, ScreenshotOfTheGuideOverTheGame) {
  StartLevel();
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GuidePanel); }, 2));
  StepSeconds(1.2f);
  GuidePanel* panel = PanelOf<GuidePanel>(PanelName::GuidePanel);
  ASSERT_TRUE(panel->dialog->activeSelf());
  ASSERT_TRUE(panel->hand->activeSelf());
  const std::string path = Screenshot("guide", "guide_cashout");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  // The screen is dimmed everywhere but in the hole over the exchange element.
  const eng::Vec2 far{60, 1000};
  // Left of the hand, which points at the element's centre.
  const eng::Vec2 inHole = Exchange()->rect().position() - eng::Vec2{100, 0};
  const eng::Color dimmed = PixelAt(far), hole = PixelAt(inHole);
  TapCentre(Exchange());
  Step();
  const eng::Color plain = PixelAt(far), plainHole = PixelAt(inHole);
  EXPECT_TRUE(ColorNear(dimmed, plain * eng::Color(0.4f, 0.4f, 0.4f, 1), 0.03f));
  EXPECT_TRUE(ColorNear(hole, plainHole));
}

}  // namespace
