// Frames of the ad screens drawn headless with the baked package's art, written as PNG files to
// <build>/screenshots/ads for a person to look at, with a few pixels checked where the layout is
// certain.
#include <gtest/gtest.h>

#include <filesystem>

#include "AdsFixture.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "PopPanels/AdBreakPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "PopPanels/TestAdPanel.h"
#include "UIElements/GuessBall/BallCup.h"
#include "engine/assets/PackageManager.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAdOverlay.h"
#include "engine/ui/Button.h"

namespace {

// Runs over UiFixture because these tests need drawn frames. SetUp stops at its first failed
// assertion, either for a missing renderer or for a package that did not load.
class AdScreenshotTest : public AdsFixtureOf<UiFixture> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_) << "no offscreen renderer";
    dir = std::string(TULVANOR_BINARY_DIR) + "/screenshots/ads";
    eng::Screenshots::SetDirectory(dir);
    // The root is set before the loading task starts, since the package is looked up from there.
    ResourceComponent::SetPackageRoot(TULVANOR_BINARY_DIR);
    eng::Node* assets = eng::Node::Create("Assets", Root());
    auto* rc = assets->AddComponent<ResourceComponent>();
    assets->AddComponent<SpriteAtlasComponent>();
    auto task = eng::Tasks::Start(rc->InitResourcePackage(), rc);
    // Loading runs as a task on the manual clock, so frames must be stepped for it to advance. The
    // limit of 30 turns a stuck load into a failed assertion instead of an endless loop.
    for (int i = 0; i < 30 && task.IsRunning(); ++i) Step();
    ASSERT_TRUE(rc->isInitialized) << "build the package first (target asset_package)";
    AdBreakPanel::RegisterTemplate();
    GuessBallPanel::RegisterTemplate();
  }
  // Nodes and tasks go before the package whose art they use. The package root is static and is
  // put back to empty for later tests. The fixture's destructor runs afterwards and resets the
  // world and tasks again.
  void TearDown() override {
    eng::World::Reset();
    eng::Tasks::Clear();
    eng::PackageManager::Destroy();
    ResourceComponent::package.reset();
    ResourceComponent::SetPackageRoot("");
  }
  // Writes the next frame as <name>.png and checks the file is there.
  void Shoot(const std::string& name) {
    std::string path = dir + "/" + name + ".png";
    // A picture left by an earlier run would otherwise satisfy the check below even if nothing was
    // written.
    std::filesystem::remove(path);
    eng::Screenshots::Request(name);
    Step(1);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  std::string dir;
};

TEST_F(AdScreenshotTest, TheLocalAdCoversTheWholeScreen) {
  eng::SdkSettings s;
  s.loadLatency = 0.2;
  s.startDelay = 0.1;
  auto net = std::make_shared<eng::LocalAdNetwork>(s);
  // Takes the place of the fixture's FakeAdSdk, so it must happen before InitAds. StartSdks is not
  // used because it would finish the start on the fake.
  eng::AdMediationSdk::Install(net);
  attributionManager->InitAttribution();
  manager->InitAds();
  // 40 frames are about 0.67 s, enough for the 0.1 s start delay and the 0.2 s load latency.
  Step(40);
  std::vector<bool> answers;
  AdsManager::PlayRewardedAds([&](bool ok) { answers.push_back(ok); }, "结算翻倍奖励");
  ASSERT_NE(net->ShowingAd(), nullptr);
  Step(60);
  Shoot("ad_overlay");
  // The creative's accent fills its lower left; the backdrop darkens the rest of the screen.
  EXPECT_TRUE(ColorNear(PixelAt({150, 700}), eng::Color::FromRgb(0xFB8C00)));
  eng::Color corner = PixelAt({20, 20});
  // The three channels add up to 3 for white, so a sum under 0.4 means nearly black.
  EXPECT_LT(corner.r + corner.g + corner.b, 0.4f);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  // Ten more seconds pass before the close is requested, which must then succeed. The answer and
  // the end of the pause are checked two frames later.
  Step(600);
  ASSERT_TRUE(net->CloseShowingAd());
  Step(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

TEST_F(AdScreenshotTest, TheAdBreakPanel) {
  PanelComponent::ShowPanel(PanelName::AdBreakPanel);
  Step(22);  // popped in, the hourglass turned
  Shoot("ad_break");
  // An offset of 230 right and 150 down from 540, 960, so the pixel read is 770, 1110.
  EXPECT_TRUE(ColorNear(PixelAt({540 + 230, 960 + 150}), eng::Color::White())) << "the window's card";
}

TEST_F(AdScreenshotTest, TheTestAdPanel) {
  // SetUp registers only the other two panels, so this one is added here.
  TestAdPanel::RegisterTemplate();
  testConfig->m_UseTestAd = true;
  AdsManager::PlayRewardedAds(nullptr, "重玩关卡");
  // 1.5 s is half of a rewarded test ad's 3 s, so the frame shows it still counting down. The ad
  // is never closed, which is why a null callback will do.
  Step(90);
  Shoot("test_ad");
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::TestAdPanel));
}

TEST_F(AdScreenshotTest, TheGuessBallGameInTheMiddleOfASwap) {
  // A fixed seed makes the random draws the same on each run, so the pictures can be compared.
  Utils::SeedRandom(11);
  ArchiveDataHelper::SetGuessBallTimes(2);
  auto* panel = PanelComponent::ShowPanel<GuessBallPanel>(PanelName::GuessBallPanel);
  ASSERT_NE(panel, nullptr);
  Step(30);
  Shoot("guess_ball_start");
  panel->startBnt->Press();
  // 1.5 s is 90 frames, which lands inside a swap; the next 2 s are 120 frames and reach the hint.
  // Changing the panel's timings would move what these pictures show.
  Step(static_cast<int>((1.2 + 0.3) * 60));
  Shoot("guess_ball_swap");
  Step(static_cast<int>(2.0 * 60));
  Shoot("guess_ball_hint");
  // Presses the cup that holds the ball, wherever the swaps left it, so the last picture shows a
  // right choice.
  for (int i = 0; i < 3; ++i)
    if (panel->cupList[i]->IsBallIn) panel->cupList[i]->CupBtn()->Press();
  Shoot("guess_ball_chosen");
}

}  // namespace
