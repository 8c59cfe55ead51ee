// The pieces the game places, met as a player meets them in the launched game: the chip notice,
// the safe area through the adapters, the stored-layout check of level generation, the debug
// switches of the test panel and of the command line, the bus's delivery frame, and the smaller
// panel and HUD behaviours.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/UIAdapt/UIAdapter.h"
#include "Datas/PanelParams/MsgParams.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/UIAdaptEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "LaunchedGameFixture.h"
#include "Puzzle/BoardSolver.h"
#include "PopPanels/TestPanel.h"
#include "Push/PushManager.h"
#include "UIElements/CurrencyElement.h"
#include "UIElements/ExchangeElement.h"
#include "UIElements/LoadingCircle.h"
#include "UIElements/SpriteSwapButton.h"
#include "Utils/Utils.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

using launched::BootOptions;
using launched::LaunchedGame;

// Adds to the launched game the helpers for looking at it as a player does: screenshots, finding
// the HUD and the test panel, and measuring nodes in canvas units.
class Placement : public LaunchedGame {
 protected:
  // Screenshots go to TULVANOR_SHOT_DIR when it is set (to look at them), else to the data folder.
  static std::string ShotDir() {
    const char* dir = std::getenv("TULVANOR_SHOT_DIR");
    return dir ? std::string(dir) : std::string();
  }
  // The request is served by a frame, so one is stepped here; a test that counts frames must allow
  // for it. Without the environment variable the pictures land in the data folder, which the
  // fixture deletes at the end.
  void Shot(const std::string& name) {
    std::string dir = ShotDir().empty() ? dir_ + "/shots" : ShotDir();
    eng::Screenshots::SetDirectory(dir);
    eng::Screenshots::Request(name);
    Step();
  }

  // Fetched anew each time, since every fresh "Game" scene builds another panel. Null while no
  // game scene is up.
  static GamePanel* Panel() { return GameManager::Instance ? GameManager::Instance->gamePanel.get() : nullptr; }
  static CurrencyElement* Bar() { return Panel() ? Panel()->currencyComponent.get() : nullptr; }

  // The coin counter opens the test panel in the debug run mode.
  TestPanel* OpenTestPanelFromTheCoinCounter() {
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded and null returned; callers assert on the result.
    EXPECT_TRUE(Bar());
    if (!Bar()) return nullptr;
    TapNode(Bar()->coinBtn->node());
    RunSeconds(0.5f);
    return PanelComponent::GetPanelByName<TestPanel>(PanelName::TestPanel);
  }
  void Press(eng::Node* root, const char* name) {
    eng::Node* n = root ? root->FindDeep(name) : nullptr;
    // This ends only the helper, not the test that called it, so the test goes on without the tap.
    ASSERT_TRUE(n) << name;
    TapNode(n);
  }

  // The rectangle of a node on the canvas (x, y, w, h), from its corners.
  static eng::Rect CanvasRect(eng::Node* n) {
    eng::Vec2 c[4];
    n->rect().GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const eng::Vec2& p : c) {
      // Taking the extremes of all four corners gives an upright box whichever order or rotation
      // they come in.
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // Checks the vertical extent only, with half a unit of slack at each end. For a safe area from
  // 60 to 1830, a node from 59.6 to 1830.4 passes and one starting at 59.4 fails.
  static ::testing::AssertionResult InsideSafeArea(eng::Node* n) {
    eng::Rect r = CanvasRect(n);
    eng::Rect safe = Utils::GetScreenSafeArea();
    if (r.y + 0.5f >= safe.y && r.y + r.h <= safe.y + safe.h + 0.5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n->name() << " spans y " << r.y << ".." << r.y + r.h << ", the safe area "
                                         << safe.y << ".." << safe.y + safe.h;
  }
};

// --- the chip notice ---

TEST_F(Placement, ChipsGainedPastTheStepSlideANoticeToTheExchangeElement) {
  Boot();
  TestPanel* test = OpenTestPanelFromTheCoinCounter();
  ASSERT_TRUE(test) << "the coin counter opens the test panel";
  test->chipCountTxt->setText("250000");
  Press(test->node(), "SetChipBtn");
  // The notice follows the chip change by way of an event, so it needs some frames. The loop stops
  // at the first frame that has it, which lets the next checks catch the banner before it slides
  // in.
  ASSERT_TRUE(RunUntil([] { return PushManager::instance && !PushManager::instance->activeItems.empty(); }, 10))
      << "the chip gain raises a notice";
  // Kept for the end of the test: the banner leaves activeItems when it is done, but the node goes
  // back to the pool and can still be asked whether it is active.
  eng::Node* banner = PushManager::instance->activeItems.front().get();
  EXPECT_EQ(banner->Find("Tips")->GetComponent<eng::Text>()->text(),
            "You now have <color=#038B1C>250000</color> chips");
  EXPECT_FLOAT_EQ(banner->Find("Progress/Fill")->GetComponent<eng::Image>()->fillAmount(), 0.5f)
      << "half the server's goal of 500000";
  const eng::Vec2 start = banner->rect().position();
  EXPECT_GT(start.y, eng::Screen::kCanvasHeight) << "it waits above the screen";
  RunSeconds(0.6f);
  // Read after the slide, so the banner is compared with where the element is now.
  const eng::Vec2 exchange = Panel()->exchangeElement->rect().position();
  EXPECT_NEAR(banner->rect().position().x, exchange.x, 1.0f);
  EXPECT_NEAR(banner->rect().position().y, exchange.y, 1.0f) << "it rests on the exchange element";
  Shot("chip_notice");
  RunSeconds(2.0f);
  EXPECT_TRUE(PushManager::instance->activeItems.empty()) << "back in the pool";
  EXPECT_FALSE(banner->activeSelf());
}

// --- the safe area ---

TEST_F(Placement, TheSafeAreaReachesTheGameHomeAndEveryPanelThroughTheAdapters) {
  // Must exist before Boot, because the fit is logged during the launch.
  eng::LogCapture log;
  std::vector<eng::Ref<PanelBase>> adapted;
  // Insets of 90 at the top and 60 at the bottom. They count in canvas units although the window
  // is half the canvas's size, so the safe height is 1920 - 90 - 60 = 1770.
  Boot(BootOptions{90, 60, 540, 960, false, ""});
  // The lines of the safe-area fit, once per fitted rectangle.
  EXPECT_TRUE(log.Contains("顶部安全区高度: 90"));
  EXPECT_TRUE(log.Contains("底部安全区高度: 60"));
  EXPECT_TRUE(log.Contains("安全区域: x=0, y=60, width=1080, height=1770"));

  // The game panel's bars: the top bar reaches into the notch, the content ends above the bottom.
  eng::Node* panel = Panel()->node();
  auto* adapter = panel->GetComponent<UIAdapter>();
  ASSERT_TRUE(adapter);
  // The bar keeps its own 180 and grows by the inset to 270; the bottom bar is nothing but its
  // inset.
  EXPECT_FLOAT_EQ(adapter->topBar->rect().size().y, 180 + 90);
  EXPECT_FLOAT_EQ(adapter->bottomBar->rect().size().y, 60);
  eng::Rect content = CanvasRect(adapter->contentArea.get());
  EXPECT_FLOAT_EQ(content.y, 60);
  // The content ends where the top bar begins, at 1920 - 270 = 1650.
  EXPECT_FLOAT_EQ(content.y + content.h, eng::Screen::kCanvasHeight - 270);
  EXPECT_FLOAT_EQ(CanvasRect(adapter->topBar.get()).y + 270, eng::Screen::kCanvasHeight) << "from the top edge";
  // Every button of the HUD is clear of both insets, and the wallpaper still fills the screen.
  std::vector<eng::Button*> buttons;
  panel->GetComponentsInChildren(buttons);
  // Guards the loop below, which would pass without checking anything if no buttons were found.
  ASSERT_GE(buttons.size(), 9u);
  for (eng::Button* b : buttons) EXPECT_TRUE(InsideSafeArea(b->node()));
  EXPECT_TRUE(InsideSafeArea(Panel()->tubeHolder->node()));
  eng::Rect wall = CanvasRect(SceneNode("Wallpaper"));
  EXPECT_FLOAT_EQ(wall.y, 0);
  EXPECT_FLOAT_EQ(wall.h, eng::Screen::kCanvasHeight);
  Shot("safe_area_game");

  // The panels sit in the safe area; their backdrops still cover the whole screen.
  for (PanelName name : {PanelName::SettingPanel, PanelName::SkinPanel, PanelName::WalletPanel, PanelName::TestPanel}) {
    SCOPED_TRACE(std::string(ToString(name)));
    eng::Node* p = PanelComponent::ShowPanel(name);
    ASSERT_TRUE(p);
    RunSeconds(0.5f);
    eng::Node* window = p->FindDeep("Window");
    ASSERT_TRUE(window);
    // The card is measured and not the whole panel, whose backdrop is meant to run past the safe
    // area.
    EXPECT_TRUE(InsideSafeArea(window->FindDeep("Bg")));
    EXPECT_FLOAT_EQ(CanvasRect(p->FindDeep("BgMask")).h, eng::Screen::kCanvasHeight);
    if (name == PanelName::WalletPanel) Shot("safe_area_wallet");
    PanelComponent::HidePanel(p);
    RunSeconds(0.5f);
  }

  GameManager::Instance->GoHomePage();
  ASSERT_TRUE(RunUntil([] { return eng::SceneManager::ActiveScene().name() == "Home"; }, 300));
  Step(2);
  EXPECT_TRUE(InsideSafeArea(SceneNode("SafeArea")));
  EXPECT_FLOAT_EQ(CanvasRect(SceneNode("SafeArea")).h, 1770);
}

TEST_F(Placement, TheBoardLaysItselfOutWhenTheGamePanelIsAdapted) {
  // The adapter tells the game once the bars are fitted; the board answers for its own panel.
  std::vector<int64_t> frames;
  // The game panel built during Boot has been adapted by the time this returns, before the test
  // listens. That is why the level is started again after subscribing.
  Boot(BootOptions{120, 80, 540, 960, false, ""});
  int key = 0;
  EventComponent::Subscribe(UIAdaptEvent::EventId(), EventHandler::Make(&key, 1, [&](const GameEvent& e) {
    auto& a = static_cast<const UIAdaptEvent&>(e);
    // Other panels are adapted too, so only events naming the current game panel count.
    if (a.panel.get() == Panel()) frames.push_back(eng::Time::frameCount());
  }));
  // Each fresh "Game" builds the panel and its adapter anew.
  GameManager::Instance->StartLevelById(ArchiveDataHelper::GameLevelId());
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance && GameManager::Instance->started(); }, 600));
  ASSERT_TRUE(AnswerStartPanels());
  ASSERT_EQ(frames.size(), 1u) << "one UIAdaptEvent naming the game panel";
  TubesHolder* holder = Panel()->tubeHolder.get();
  // Worked out: 1920 less the top bar's 300, the bottom inset's 80, and 150 and 240 for the label
  // and the prop bar leaves 1150.
  const float height = eng::Screen::kCanvasHeight - (180 + 120) - 80 - (110 + 40) - 240;
  EXPECT_FLOAT_EQ(holder->rect().size().y, height) << "the board fills the content between the label and the prop bar";
  // The holder's size and the height its grid used are separate values; a grid laid out before the
  // bars were fitted would keep an old height here.
  EXPECT_FLOAT_EQ(holder->holderHeight, height) << "and its grid was laid out for that height";
}

// --- the stored-layout check ---

TEST_F(Placement, ANewLayoutIsNeverTheOneStoredForThePreviousLevel) {
  Boot();
  const int level = ArchiveDataHelper::GameLevelId();
  // The layout the generator would make next, stored as the level's layout.
  const std::mt19937 before = Utils::Random();
  // Generating draws from the shared random engine, whose state was copied just before so that the
  // same draws can be repeated.
  std::shared_ptr<PresetLevelData> next = PresetLevelHelper::GenerateLevel(level);
  ASSERT_TRUE(next);
  BoardSolver solver(200000);
  ASSERT_EQ(solver.Solve(*next, false).status, BoardSolver::Status::Solved)
      << "a playable layout, which the generator would hand out as it is";
  ArchiveDataHelper::SetPresetLevelData(next);
  // With the engine put back, the next generation draws the same numbers and first meets the very
  // layout that was stored. Without this the two would differ by chance and the check would prove
  // nothing.
  Utils::Random() = before;
  std::shared_ptr<PresetLevelData> made = PresetLevelHelper::GenerateDifferentLevel(level);
  ASSERT_TRUE(made);
  EXPECT_FALSE(made->IsContentEqual(next.get())) << "the game checks the layout stored in the archive";
}

// --- debug switches ---

TEST_F(Placement, TheTestPanelSetsTheDebugSwitchesAtRunTime) {
  Boot();
  TestConfig* config = TestConfig::Instance;
  ASSERT_TRUE(config);
  // The switch has to start off: the loop flips it once, and the end of the test needs it on.
  ASSERT_FALSE(config->IsUseTestAd());
  TestPanel* test = OpenTestPanelFromTheCoinCounter();
  ASSERT_TRUE(test);
  Shot("test_panel");
  struct Case {
    const char* toggle;
    // A pointer to the member lets one loop read each switch straight from the config, next to the
    // toggle that should set it.
    bool TestConfig::*field;
  };
  const Case cases[] = {{"TestAdTog", &TestConfig::m_UseTestAd},  {"AdTog", &TestConfig::m_AdEnable},
                        {"PropTog", &TestConfig::m_InfiniteProp}, {"PushTog", &TestConfig::m_PushEnable},
                        {"GuessBallTog", &TestConfig::m_GuessBall}, {"NetworkTog", &TestConfig::m_CheckNetwork}};
  for (const Case& c : cases) {
    // Taken before the tap, so a case holds whatever the switch's starting value is.
    const bool was = config->*c.field;
    eng::Toggle* toggle = test->node()->FindDeep(c.toggle)->FindDeep("Box")->GetComponent<eng::Toggle>();
    ASSERT_TRUE(toggle) << c.toggle;
    EXPECT_EQ(toggle->isOn(), was) << c.toggle << " shows the switch";
    TapNode(toggle->node());
    EXPECT_EQ(config->*c.field, !was) << c.toggle;
    EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::TestPanel)) << "switches leave the panel open";
  }
  // The loop flipped the ad switch as well, which left ads off; they must be on for the request
  // below to bring up the test ad.
  TapNode(test->adTog->node());  // ads back on
  PanelComponent::HidePanel(test->node());
  RunSeconds(0.5f);
  // The test-ad stand-in now answers the game's rewarded ads.
  bool answered = false;
  // The callback only notes that an answer came. Half a second later it must still be unanswered,
  // with the ad panel open.
  GameSceneHooks::RewardedAd([&](bool) { answered = true; }, "测试");
  RunSeconds(0.5f);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::TestAdPanel));
  EXPECT_FALSE(answered) << "the stand-in waits for the player";
}

TEST_F(Placement, LaunchSwitchesReachTheSameSwitchesInTheDebugRunModeOnly) {
  std::string error;
  // Filled before Boot, as the launch is what applies them. The fixture's destructor clears the
  // map, so they do not leak into the next test.
  ASSERT_TRUE(TestConfig::ParseSwitches("UseTestAd=on,GuessBall=off,InfiniteProp=1", TestConfig::LaunchSwitches, error))
      << error;
  Boot();
  TestConfig* config = TestConfig::Instance;
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->IsUseTestAd());
  EXPECT_FALSE(config->IsGuessBall());
  EXPECT_TRUE(config->IsInfiniteProp());
  EXPECT_TRUE(config->IsAdEnable()) << "a switch not named keeps its value";
  TestPanel* test = OpenTestPanelFromTheCoinCounter();
  ASSERT_TRUE(test);
  // The panel's toggles must agree with the switches given at launch, not with the defaults.
  EXPECT_TRUE(test->testAdTog->isOn());
  EXPECT_FALSE(test->guessBallTog->isOn());
  EXPECT_TRUE(test->propTog->isOn());
}

TEST_F(Placement, LaunchSwitchesAreOffInTheReleaseRunMode) {
  std::string error;
  ASSERT_TRUE(TestConfig::ParseSwitches("UseTestAd=on,InfiniteProp=on", TestConfig::LaunchSwitches, error));
  eng::LogCapture log;
  // The fifth value starts the release run mode; the switches parsed above are well formed, so
  // only the mode can turn them off.
  Boot(BootOptions{0, 0, 540, 960, true, ""});
  ASSERT_TRUE(TestConfig::Instance);
  EXPECT_FALSE(TestConfig::Instance->IsUseTestAd());
  EXPECT_FALSE(TestConfig::Instance->IsInfiniteProp());
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "Debug switches are ignored in the release run mode"));
  TapNode(Bar()->coinBtn->node());
  RunSeconds(0.5f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::TestPanel)) << "no test panel in a release run";
}

TEST(DebugSwitchText, NamesAndValuesAreChecked) {
  struct Case {
    const char* text;
    bool ok;
    std::map<std::string, bool> parsed;
  };
  // The rules the cases pin down: empty text and a trailing comma are fine, a repeated name takes
  // its last value, names are case sensitive, and an unknown name, a missing value or an odd value
  // is refused.
  const Case cases[] = {
      {"", true, {}},
      {"UseTestAd=on", true, {{"UseTestAd", true}}},
      {"AdEnable=off,PushEnable=true,GuessBall=0,", true, {{"AdEnable", false}, {"PushEnable", true}, {"GuessBall", false}}},
      {"TestApi=on,TestApi=off", true, {{"TestApi", false}}},
      {"Bogus=on", false, {}},
      {"UseTestAd", false, {}},
      {"UseTestAd=maybe", false, {}},
      {"usetestad=on", false, {}},
  };
  for (const Case& c : cases) {
    // The stale entry shows that a successful parse replaces the map and does not merge into it:
    // for the empty text the result must be empty. After a refused text only the message is
    // checked.
    std::map<std::string, bool> out{{"Stale", true}};
    std::string error;
    EXPECT_EQ(TestConfig::ParseSwitches(c.text, out, error), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(out, c.parsed) << c.text;
    else EXPECT_NE(error.find("InfiniteProp"), std::string::npos) << "the message lists the switches: " << error;
  }
}

// --- the bus's delivery frame ---

TEST_F(Placement, AnEventRaisedByAClickArrivesInTheNextFrame) {
  Boot();
  TestPanel* test = OpenTestPanelFromTheCoinCounter();
  ASSERT_TRUE(test);
  std::vector<int64_t> deliveries;
  int key = 0;
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(&key, 1, [&](const GameEvent& e) {
    // The added amount picks out this test's own event from other currency changes.
    if (static_cast<const CurrencyChangeEvent&>(e).addValue == 40) deliveries.push_back(eng::Time::frameCount());
  }));
  test->coinCountTxt->setText("40");
  // Press and release are injected by hand, not through TapNode, so that the coins and the frame
  // number can be read around the release, which is what makes the click.
  eng::Vec2 p = test->node()->FindDeep("SetCoinBtn")->rect().position();
  eng::Input::InjectPress(p);
  Step();
  const int before = ArchiveDataHelper::Coin();
  eng::Input::InjectRelease(p);
  Step();  // the click frame
  const int64_t clickFrame = eng::Time::frameCount();
  ASSERT_EQ(ArchiveDataHelper::Coin(), before + 40) << "the click added the coins";
  EXPECT_TRUE(deliveries.empty()) << "not in the frame of the click";
  Step();
  // Exactly one delivery, one frame after the click. Comparing the whole list also catches a
  // second one in the same frame.
  EXPECT_EQ(deliveries, (std::vector<int64_t>{clickFrame + 1}));
  // The handler refers to locals of this test, so it is removed before they go. It is named by the
  // same key and number, with no function.
  EventComponent::Unsubscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(&key, 1, nullptr));
}

// --- smaller behaviours ---

TEST_F(Placement, BuyingAPropWithCoinsPlaysNoCoinSound) {
  Boot();
  // Makes sure the purchase can be paid for, since otherwise there would be no sound to miss.
  ArchiveDataHelper::AddCoins(1000, true);
  auto coinsCost = AudioComponent::GetAudioClipByName(AudioClipName::UI_CoinsCost);
  ASSERT_TRUE(coinsCost) << "the package has the sound, so playing it would show";
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::BuyPropPanel, PropType::Hint);
  ASSERT_TRUE(panel);
  RunSeconds(0.5f);
  const int coins = ArchiveDataHelper::Coin();
  eng::Node* buy = panel->FindDeep("CoinBuyBtn");
  ASSERT_TRUE(buy);
  TapNode(buy);
  RunSeconds(0.2f);
  EXPECT_LT(ArchiveDataHelper::Coin(), coins) << "the prop was bought";
  // Looks at the clip each player holds, not at whether it is playing, so a sound that has already
  // ended is still found while its player keeps the clip.
  for (const auto& player : AudioComponent::AllAudioPlayers())
    EXPECT_FALSE(player && player->clip() == coinsCost) << "no sound plays the coins cost";
}

TEST_F(Placement, TheMessageBoxShowsARedErrorSign) {
  Boot();
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DataErrorPanel, MsgParams{MsgType::Error, "Server says no"});
  ASSERT_TRUE(panel);
  RunSeconds(0.6f);
  eng::Node* mark = panel->FindDeep("Mark");
  ASSERT_TRUE(mark && mark->activeInHierarchy());
  // Inside the warning triangle, beside its cut-out "!".
  eng::Vec2 c = mark->rect().position();
  // Canvas y grows upwards, so this is 32 to the left of the mark's centre and 35 below it.
  eng::Vec2 probe{c.x - 32, c.y - 35};
  eng::Pixels pixels = eng::Renderer::CapturePixels();
  // The captured picture is indexed in window pixels, so the canvas point has to be converted
  // first; here the window is half the canvas's size.
  eng::Vec2 w = eng::Screen::CanvasToWindow(probe);
  eng::Color drawn = pixels.At(static_cast<int>(w.x), static_cast<int>(w.y));
  // White has a high red value too, so this alone would pass on the bare card; the low green and
  // blue are what tell red from white.
  EXPECT_GT(drawn.r, 0.7f);
  EXPECT_LT(drawn.g, 0.45f) << "red, not white on the white card";
  EXPECT_LT(drawn.b, 0.45f);
  Shot("data_error_panel");
}

TEST_F(Placement, TheExchangeElementCountsOnFromTheNumberItShows) {
  Boot();
  ExchangeElement* exchange = Panel()->exchangeComponent.get();
  ASSERT_TRUE(exchange);
  eng::Text* text = exchange->chipAmountTxt.get();
  const int start = ArchiveDataHelper::Chip();
  auto shown = [text] { return std::atoi(text->text().c_str()); };
  ArchiveDataHelper::AddChips(300, true);
  // Eight frames are about 0.13 s, so the number must lie strictly between the old and the new
  // amount. The two assertions below make sure the second gain really lands during the count.
  Step(8);  // part of the way through the 0.3 s count
  const int midway = shown();
  ASSERT_GT(midway, start);
  ASSERT_LT(midway, start + 300);
  ArchiveDataHelper::AddChips(300, true);
  int last = midway;
  // Thirty frames are 0.5 s, longer than a 0.3 s count, so the last number read is the settled
  // one.
  for (int i = 0; i < 30; ++i) {
    Step();
    const int now = shown();
    EXPECT_GE(now, last) << "the count never goes back";
    // Under 600 spread over the 18 frames of a count is below 34 a frame on average, so 60 leaves
    // room for uneven steps. Finishing the first count at once, say from start + 130 to start +
    // 300, would be a jump of 170.
    EXPECT_LE(now - last, 60) << "nor jumps to where the first count was headed";
    last = now;
  }
  EXPECT_EQ(last, start + 600);
}

class Offline : public eng::Reachability {
 public:
  eng::NetworkReachability Current() override { return eng::NetworkReachability::NotReachable; }
};

TEST_F(Placement, TheNetworkWarningGreysItsCheckButtonAndTurnsASpinnerWhileACheckWaits) {
  Boot();
  // Has to come after Boot, which installs the always reachable network itself and would replace
  // this one.
  NetworkStateChecker::SetReachability(std::make_shared<Offline>());
  ASSERT_TRUE(RunUntil([] { return PanelComponent::IsPanelShowing(PanelName::NetworkErrorPanel); }, 6 * 60))
      << "the watcher shows the warning once the network is gone";
  RunSeconds(0.5f);
  eng::Node* panel = PanelComponent::GetPanelByName(PanelName::NetworkErrorPanel);
  auto* check = panel->FindDeep("CheckBtn")->GetComponent<SpriteSwapButton>();
  ASSERT_TRUE(check);
  eng::Node* spinner = panel->FindDeep("CheckingSpinner");
  ASSERT_TRUE(spinner && spinner->GetComponent<LoadingCircle>());
  auto* image = check->node()->GetComponent<eng::Image>();
  // Both sprites must be there, or the comparisons below could pass by matching null with null.
  ASSERT_TRUE(check->NormalStateSprite && check->DisableStateSprite) << "the button art arrived";
  EXPECT_EQ(image->sprite(), check->NormalStateSprite);
  EXPECT_FALSE(spinner->activeSelf());
  TapNode(check->node());
  EXPECT_FALSE(check->interactable());
  EXPECT_EQ(image->sprite(), check->DisableStateSprite) << "grey while the check waits";
  EXPECT_TRUE(spinner->activeInHierarchy());
  const float turn = spinner->rect().localRotation();
  // Short enough that the check is still waiting, so the spinner is caught in motion.
  RunSeconds(0.25f);
  EXPECT_NE(spinner->rect().localRotation(), turn) << "the spinner turns";
  Shot("network_warning_checking");
  // Long enough for the check to end. The network is still gone, so the button must come back for
  // another try.
  RunSeconds(3.0f);
  EXPECT_TRUE(check->interactable());
  EXPECT_EQ(image->sprite(), check->NormalStateSprite);
  EXPECT_FALSE(spinner->activeSelf());
}

}  // namespace
