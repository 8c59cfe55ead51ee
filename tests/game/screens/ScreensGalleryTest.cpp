// The screens a player meets, drawn headless at phone and tablet aspects into
// <build>/screenshots/screens/<size>/: the home screen, the first level with the wallet guide,
// the victory panel's first frames, settings, the wallet guide's pages, the skin shop with a
// toast, the records and debug panels, the terms panel and the notice of a board with no way out.
// Only checks that each screen is up; the pictures are for the eye.
#include "PopPanels/SkinPanel.h"
#include "ScreensFixture.h"

namespace {

struct Size {
  int w, h;
};

class ScreensGallery : public ScreensFixture, public ::testing::WithParamInterface<Size> {
 protected:
  ScreensGallery() : ScreensFixture(GetParam().w, GetParam().h) {}
  std::string Shot(const std::string& name) {
    return Screenshot(std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "_" + name);
  }
};

TEST_P(ScreensGallery, DrawsTheScreens) {
  // A fresh save: the first level opens the terms panel and then the wallet guide.
  LoadGame(false);
  StepSeconds(0.6f);
  ASSERT_TRUE(Showing(PanelName::TermsPanel));
  Shot("terms");
  PanelComponent::HidePanel(PanelName::TermsPanel);
  StepSeconds(2.5f);
  Shot("guide");
  GuideHelper::CompleteNowGuideStep();
  StepSeconds(2.5f);

  PanelComponent::ShowPanel(PanelName::SettingPanel);
  StepSeconds(0.4f);
  Shot("settings");
  if (auto* settings = PanelComponent::GetPanelByName(PanelName::SettingPanel)) {
    TapCentre(settings->FindDeep("SoundTog"));
    StepSeconds(0.3f);
    Shot("settings_sound_off");
    TapCentre(settings->FindDeep("SoundTog"));
  }
  PanelComponent::HidePanel(PanelName::SettingPanel);
  StepSeconds(0.4f);

  PanelComponent::ShowPanel(PanelName::WalletGuidePanel);
  StepSeconds(0.5f);
  Shot("wallet_guide_1");
  for (int page = 2; page <= 3; ++page) {
    auto* guide = PanelComponent::GetPanelByName(PanelName::WalletGuidePanel);
    ASSERT_TRUE(guide);
    TapCentre(guide->FindDeep("NextBtn"));
    StepSeconds(0.6f);
    Shot("wallet_guide_" + std::to_string(page));
  }
  PanelComponent::HidePanelIfShow(PanelName::WalletGuidePanel);
  StepSeconds(0.4f);

  // A skin the player cannot afford: the shop's toast.
  ArchiveDataHelper::SetCoin(0);
  PanelComponent::ShowPanel(PanelName::SkinPanel);
  StepSeconds(0.4f);
  SkinPanel* shop = PanelComponent::GetPanelByName<SkinPanel>(PanelName::SkinPanel);
  ASSERT_TRUE(shop);
  const std::string message = UnlockMessage(TapUnaffordableSkin(shop));
  StepSeconds(0.4f);
  EXPECT_TRUE(ToastShowing(message));
  Shot("skin_toast");
  PanelComponent::HidePanel(PanelName::SkinPanel);
  StepSeconds(0.1f);
  Shot("skin_toast_after_close");
  StepSeconds(2.0f);

  PanelComponent::ShowPanel(PanelName::CashoutRecordPanel);
  StepSeconds(0.5f);
  PanelComponent::HidePanelIfShow(PanelName::DataErrorPanel);  // no server in this test
  StepSeconds(0.4f);
  Shot("records");
  PanelComponent::HidePanelIfShow(PanelName::CashoutRecordPanel);
  StepSeconds(0.4f);
  PanelComponent::ShowPanel(PanelName::TestPanel);
  StepSeconds(0.5f);
  Shot("test_panel");
  PanelComponent::HidePanelIfShow(PanelName::TestPanel);
  StepSeconds(0.4f);

  PanelComponent::ShowPanel(PanelName::VictoryPanel);
  Shot("victory_frame1");
  Shot("victory_frame2");
  StepSeconds(0.2f);
  Shot("victory_0_2s");
  StepSeconds(3.0f);
  Shot("victory_end");
  PanelComponent::HidePanel(PanelName::VictoryPanel);
  StepSeconds(0.4f);

  LoadHome();
  StepSeconds(0.5f);
  Shot("home");
  // The level played into, in another ball skin.
  ArchiveDataHelper::SetBallSkinIndex(2);
  StoreLayout({{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {}, {}}, 3);
  ArchiveDataHelper::SetGameLevelId(7);
  LoadGame();
  Pour(0, 3);
  GM()->GoHomePage();
  Step(3);
  StepSeconds(0.5f);
  Shot("home_in_progress");

  // A board with no pour left: the notice above the prop bar.
  ArchiveDataHelper::ClearLevelRevertData();
  StoreLayout({{0, 1}, {1, 0}}, 2);
  LoadGame();
  StepSeconds(0.5f);
  PanelComponent::HidePanelIfShow(PanelName::DataErrorPanel);
  StepSeconds(0.4f);
  Shot("no_way_out");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensGallery, ::testing::Values(Size{540, 960}, Size{450, 975}, Size{720, 960},
                                                                   Size{1080, 2400}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
