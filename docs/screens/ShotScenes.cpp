// Screens of the game drawn headless at 450 x 975 into $SHOT_DIR (default <build>/screenshots/shots):
// the scene builders for the board and its panels, the launched game against the reference server
// for the wallet bar, the stand-in ad, the wallet guide and the guess-ball check. Only pictures.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../launched/LaunchedGameFixture.h"
#include "../screens/ScreensFixture.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/GetChipsPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "PopPanels/SkinPanel.h"
#include "PopPanels/Wallet/WalletGuidePanel.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "Services/AdsManager.h"
#include "UIElements/ExchangeElement.h"
#include "UIElements/GuessBall/BallCup.h"
#include "UIElements/PropButton.h"
#include "UIElements/Skin/SkinItem.h"
#include "engine/sdk/LocalAdOverlay.h"

namespace {

// Two fixtures bring the game to chosen moments and save a named picture of each. SceneShots
// stores a hand-made layout or archive values, loads the game scene, then pours, taps and steps
// time; LaunchedShots boots the whole game and steers it by taps, archive writes and the device
// clock. In both, Shot sets the directory and requests the picture before it steps, so taking a
// picture also moves the game on. The assertions only check that a wanted state was reached; no
// picture is compared.
constexpr int kW = 450, kH = 975;

std::string ShotDir() {
  const char* env = std::getenv("SHOT_DIR");
  return env ? std::string(env) : std::string(TULVANOR_BINARY_DIR) + "/screenshots/shots";
}

class SceneShots : public ScreensFixture {
 protected:
  SceneShots() : ScreensFixture(kW, kH) {}
  void SetUp() override {
    ScreensFixture::SetUp();
    // Settled before any test loads the game, so neither the terms nor the cashout guide is still
    // due when a scene opens.
    ArchiveDataHelper::SetNeedShowTerms(false);
    GuideHelper::CompleteGuideStep(GuideStep::GuideCashout);
  }
  void TearDown() override {
    // Reset here and not at the end of the test: a failed ASSERT leaves the test body early, but
    // TearDown still runs.
    SettingComponent::SetReduceMotion(false);
    ScreensFixture::TearDown();
  }
  // The directory holds for this one step only, so the step must come between the request and the
  // second SetDirectory.
  void Shot(const std::string& name) {
    eng::Screenshots::SetDirectory(ShotDir());
    eng::Screenshots::Request(name);
    Step();
    eng::Screenshots::SetDirectory("");
  }
  // Needs a loaded game, since GM() and its panel are read unchecked. Empty slots are skipped, and
  // null means no button has that type.
  PropButton* Button(PropType type) {
    for (auto& b : GM()->gamePanel->propButtons)
      if (b && b->propType == type) return b.get();
    return nullptr;
  }
};

TEST_F(SceneShots, ChipPanelWithReducedMotion) {
  SettingComponent::SetReduceMotion(true);
  ArchiveDataHelper::SetGameLevelId(8);
  ArchiveDataHelper::SetFirstGetChips(false);
  // Colour 100 lies three in tube 2 and one in tube 3, so the single pour below gathers all four,
  // while colour 0 stays split between tubes 0 and 1.
  StoreLayout({{0, 0, 0}, {0}, {100, 100, 100}, {100}, {1, 1, 1, 1}}, 2);
  LoadGame();
  Pour(3, 2);
  ASSERT_TRUE(StepUntil([] { return Showing(PanelName::GetChipsPanel); }, 3));
  for (int i = 1; i <= 8; ++i) {
    StepSeconds(0.1f);
    Shot("reduce_motion_chip_panel_" + std::to_string(i));
  }
  StepSeconds(2.5f);
  Shot("reduce_motion_chip_panel_settled");
  auto* panel = PanelComponent::GetPanelByName(PanelName::GetChipsPanel);
  ASSERT_TRUE(panel);
  eng::Node* close = panel->FindDeep("CloseBtn");
  ASSERT_TRUE(close);
  TapCentre(close);
  // Shot steps too, so the pictures lie further apart than the six frames stepped here.
  for (int i = 1; i <= 8; ++i) {
    Step(6);
    Shot("reduce_motion_claim_" + std::to_string(i));
  }
}

TEST_F(SceneShots, NoWayOutWhereAnExtraTubeWouldSave) {
  // Both tubes hold four and their top colours differ (1 and 0, the last entries), so no pour is
  // possible. An empty tube would take the two 1s, then the 0s could join the 0s.
  StoreLayout({{0, 0, 1, 1}, {1, 1, 0, 0}}, 2);
  LoadGame();
  StepSeconds(0.8f);
  Shot("no_way_out_extra_tube");
}

TEST_F(SceneShots, ExtraTubeUsed) {
  StoreLayout({{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {}, {}}, 3);
  LoadGame();
  StepSeconds(0.5f);
  // The argument is a change, not a total: with 3 held it is 1 - 3 = -2, leaving one for the first
  // tap.
  ArchiveDataHelper::UpdatePropCount(PropType::AddEmptyTube, 1 - ArchiveDataHelper::GetPropCount(PropType::AddEmptyTube),
                                     false);
  TapCentre(Button(PropType::AddEmptyTube)->node());
  StepSeconds(1.0f);
  ASSERT_EQ(GM()->AddedEmptyTubeCount(), 1);
  Shot("extra_tube_used");
  TapCentre(Button(PropType::AddEmptyTube)->node());
  StepSeconds(0.3f);
  Shot("extra_tube_used_tapped");
}

TEST_F(SceneShots, SkinShopShortOfCoins) {
  LoadGame();
  StepSeconds(0.5f);
  // Emptied before the shop opens, so the tapped unlock cannot be paid for.
  ArchiveDataHelper::SetCoin(0);
  PanelComponent::ShowPanel(PanelName::SkinPanel);
  StepSeconds(0.5f);
  SkinPanel* shop = PanelComponent::GetPanelByName<SkinPanel>(PanelName::SkinPanel);
  ASSERT_TRUE(shop);
  std::vector<SkinItem*> items;
  shop->node()->GetComponentsInChildren<SkinItem>(items);
  bool tapped = false;
  // Taps only the first item whose unlock button is visible; if there is none, the assertion below
  // fails before a picture is taken.
  for (SkinItem* item : items) {
    eng::Button* b = item->unlockBtn.get();
    if (b && b->node()->activeInHierarchy()) {
      TapCentre(b->node());
      tapped = true;
      break;
    }
  }
  ASSERT_TRUE(tapped);
  StepSeconds(0.4f);
  Shot("skin_shop_locked");
}

class LaunchedShots : public launched::LaunchedGame {
 protected:
  // The clock source set in a test captures this fixture, so it must not outlive it.
  ~LaunchedShots() override { WalletKit::nowSource = nullptr; }
  void BootPhone() {
    launched::BootOptions o;
    o.width = kW;
    o.height = kH;
    Boot(o);
  }
  // Leaves the directory set, unlike the Shot of SceneShots; each call sets it again.
  void Shot(const std::string& name) {
    eng::Screenshots::SetDirectory(ShotDir());
    eng::Screenshots::Request(name);
    Step();
  }
  static ExchangeElement* Bar() {
    GameManager* gm = GameManager::Instance;
    return gm && gm->gamePanel ? gm->gamePanel->exchangeElement->GetComponent<ExchangeElement>() : nullptr;
  }
  // Looks in the persistent scene first, then the active one; null while no ad is up.
  static eng::LocalAdOverlay* Ad() {
    for (eng::Scene* scene : {&eng::SceneManager::PersistentScene(), &eng::SceneManager::ActiveScene()})
      if (auto* overlay = scene->root()->GetComponentInChildren<eng::LocalAdOverlay>()) return overlay;
    return nullptr;
  }
  // Writes the archive values on each call, so a second check can be opened after the first.
  // Returns null unless the panel is really showing after 0.6 s.
  GuessBallPanel* OpenCheck() {
    ArchiveDataHelper::SetNextGuessBallDate(0);
    ArchiveDataHelper::SetIsAttributionPlayer(false);
    ArchiveDataHelper::SetAdPlaySuccessTimes(JsonConfigHelper::checkAdTimes());
    AdsManager::ShowGuessBallGame();
    RunSeconds(0.6f);
    auto* p = PanelComponent::GetPanelByName<GuessBallPanel>(PanelName::GuessBallPanel);
    return p && PanelComponent::IsPanelShowing(PanelName::GuessBallPanel) ? p : nullptr;
  }
  // Falls back to 0 when no cup reports the ball, so the result is always a valid index.
  static int Holder(GuessBallPanel* p) {
    for (int i = 0; i < 3; ++i)
      if (p->cupList[i]->IsBallIn) return i;
    return 0;
  }
};

TEST_F(LaunchedShots, WalletGuideFromTheBarOverLongFrames) {
  BootPhone();
  ArchiveDataHelper::SetNeedShowWithdrawGuide(true);
  TapNode(Bar()->node());
  for (int i = 0; i < 6; ++i) app_.StepFrames(1, 0.12f);
  ASSERT_TRUE(RunUntil([] { return PanelComponent::IsPanelShowing(PanelName::WalletGuidePanel); }, 1200));
  for (int i = 0; i < 3; ++i) app_.StepFrames(1, 0.12f);
  RunSeconds(2.5f);
  Shot("wallet_guide");
}

TEST_F(LaunchedShots, ExchangeBarAfterAPeriodEnds) {
  BootPhone();
  // The wallet now reads the device clock, so the three hours added below (3 * 3600 * 1000 ms)
  // pass for it at once.
  WalletKit::nowSource = [this] { return dev_->Clock().NowMs(); };
  ArchiveDataHelper::SetChip(150000);
  auto report = eng::Tasks::Start(AppNetworkManager::GetAmount());
  ASSERT_TRUE(RunUntil([&report] { return report.IsDone(); }, 3000));
  RunSeconds(1.2f);
  Shot("exchange_bar_before_period_end");
  dev_->Clock().Advance(3 * 3600 * 1000);
  // Not asserted: the second picture is taken even if the chips have not dropped.
  RunUntil([] { return ArchiveDataHelper::Chip() < 150000; }, 1800);
  RunSeconds(1.2f);
  Shot("exchange_bar_after_period_end");
}

TEST_F(LaunchedShots, StandInAd) {
  BootPhone();
  int frame = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Asks again on every 30th check (0, 30, 60...) until an ad appears; the counter stands
        // still once one is up.
        if (!Ad() && frame++ % 30 == 0) AdsManager::PlayRewardedAds([](bool) {}, "重玩关卡");
        return Ad() != nullptr;
      },
      1800));
  eng::LocalAdOverlay* ad = Ad();
  RunSeconds(0.5f);
  Shot("ad_countdown");
  ASSERT_TRUE(RunUntil([ad] { return ad->canClose(); }, 1200));
  Step();
  Shot("ad_closable");
}

TEST_F(LaunchedShots, GuessBallReveal) {
  BootPhone();
  GuessBallPanel* p = OpenCheck();
  ASSERT_TRUE(p);
  TapNode(p->startBnt->node());
  RunSeconds(3.6f);
  // The holder is looked up after the 3.6 s run, so the tap uses the ball's place at that moment.
  TapNode(p->cupList[Holder(p)]->front->node());
  RunSeconds(0.4f);
  Shot("guessball_right");
  RunSeconds(2.0f);
  PanelComponent::HidePanelIfShow(PanelName::GuessBallPanel);
  RunSeconds(0.5f);
  p = OpenCheck();
  ASSERT_TRUE(p);
  TapNode(p->startBnt->node());
  RunSeconds(3.6f);
  // The next cup round is a wrong one: with the ball in cup 2, (2 + 1) % 3 taps cup 0.
  TapNode(p->cupList[(Holder(p) + 1) % 3]->front->node());
  RunSeconds(0.4f);
  Shot("guessball_wrong");
  // Ends early once the app asks to quit; the two pictures after the loop are taken either way.
  for (int i = 1; i <= 10 && !app_.QuitRequested(); ++i) {
    Step(6);
    std::fprintf(stderr, "frame %d quit %d box %d\n", i * 6, app_.QuitRequested(),
                 PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
    Shot("guessball_after_" + std::to_string(i));
  }
  RunSeconds(0.8f);
  Shot("guessball_lost_1");
  RunSeconds(0.5f);
  Shot("guessball_lost_2");
}

}  // namespace
