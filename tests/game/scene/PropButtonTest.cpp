// The four prop buttons as the player uses them: what each tap does, what it costs, and the
// messages of the props that cannot act.
#include "Events/PropCountChangeEvent.h"
#include "PanelDoubles.h"
#include "UIElements/PropButton.h"
#include "support/GameSceneFixture.h"

namespace {

// The tests tap prop buttons in a loaded game scene, then read the results from the archive, the
// board and the recorded panels. SetUp stores a small layout and a level number before LoadGame
// builds the scene from them, and stock is set before loading too. Panel doubles stand in for the
// real ones and keep their counts in static maps, which registering clears, so each test counts
// from zero.
class PropButtonTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    RegisterPanelDoubles();
    // The empty third tube gives Pour(0, 2) a legal target, and three tubes are the base for the
    // later count of four.
    StoreLayout({{0, 1}, {1, 0}, {}}, 2);
    ArchiveDataHelper::SetGameLevelId(8);
  }
  void TearDown() override { UnregisterPanelDoubles(); }

  // Reads the panel of the manager now in play, so it needs a loaded scene, and must be called
  // again after a restart or level change. Gives null when no button has the type.
  PropButton* Button(PropType type) {
    for (auto& b : GM()->gamePanel->propButtons)
      if (b && b->propType == type) return b.get();
    return nullptr;
  }
  void Tap(PropType type) {
    PropButton* b = Button(type);
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(b);
    TapNode(b->node());
  }
  // UpdatePropCount takes a difference, so the owned amount is subtracted first: with 3 owned and
  // 0 wanted it passes -3.
  static void SetCount(PropType type, int32_t count) {
    ArchiveDataHelper::UpdatePropCount(type, count - ArchiveDataHelper::GetPropCount(type), true);
  }
};

TEST_F(PropButtonTest, HintOpensTheBuyPanelEvenWithHintsOwned) {
  SetCount(PropType::Hint, 5);
  LoadGame();
  Tap(PropType::Hint);
  EXPECT_EQ(RecordingPanel::enters["BuyPropPanel"], 1);
  // The cast throws if the panel was never opened or got another type, which fails the test as
  // well.
  EXPECT_EQ(std::any_cast<PropType>(RecordingPanel::lastParam["BuyPropPanel"]), PropType::Hint);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), 5);
}

TEST_F(PropButtonTest, UndoWithoutPropsOpensTheBuyPanel) {
  SetCount(PropType::Undo, 0);
  LoadGame();
  Tap(PropType::Undo);
  EXPECT_EQ(RecordingPanel::enters["BuyPropPanel"], 1);
  EXPECT_EQ(std::any_cast<PropType>(RecordingPanel::lastParam["BuyPropPanel"]), PropType::Undo);
}

TEST_F(PropButtonTest, UndoWithAnEmptyHistorySaysSoAndKeepsTheCount) {
  // With stock in hand the tap gets past the buy panel, so the empty history alone decides the
  // outcome.
  SetCount(PropType::Undo, 2);
  LoadGame();
  Tap(PropType::Undo);
  EXPECT_TRUE(ToastShowing("Can not undo anymore."));
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Undo), 2);
  EXPECT_EQ(RecordingPanel::enters["BuyPropPanel"], 0);
}

TEST_F(PropButtonTest, UndoTakesBackThePourAndCostsOne) {
  SetCount(PropType::Undo, 2);
  LoadGame();
  auto start = BoardBalls();
  // The last colour is the top ball: {0, 1}, {1, 0}, {} becomes {0}, {1, 0}, {1}.
  Pour(0, 2);
  // Without this check, a pour that did nothing would let the comparison after the undo pass.
  ASSERT_NE(BoardBalls(), start);
  Tap(PropType::Undo);
  EXPECT_EQ(BoardBalls(), start);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Undo), 1);
  Step(2);
  EXPECT_EQ(Button(PropType::Undo)->countTxt->text(), "1");
  // The ball objects follow the board.
  EXPECT_EQ(TubeAt(0)->Balls().size(), 2u);
  EXPECT_EQ(TubeAt(2)->Balls().size(), 0u);
}

TEST_F(PropButtonTest, AddEmptyTubeWorksOncePerLevelAlsoAfterARestart) {
  SetCount(PropType::AddEmptyTube, 3);
  LoadGame();
  Tap(PropType::AddEmptyTube);
  EXPECT_EQ(Holder()->TubeCount(), 4);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::AddEmptyTube), 2);
  StepSeconds(2);
  Tap(PropType::AddEmptyTube);
  EXPECT_TRUE(ToastShowing("It is allowed to use once in each level."));
  EXPECT_EQ(Holder()->TubeCount(), 4);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::AddEmptyTube), 2);
  // The limit has to come back with the saved board: the refused tap must again leave four tubes
  // and two props.
  RestartApp();
  StepSeconds(2);
  Tap(PropType::AddEmptyTube);
  EXPECT_TRUE(ToastShowing("It is allowed to use once in each level."));
  EXPECT_EQ(Holder()->TubeCount(), 4);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::AddEmptyTube), 2);
}

TEST_F(PropButtonTest, TheUsedExtraTubeButtonSaysSoAndOffersNoOtherForAnAd) {
  // With one prop left the tube is added and the count runs out: a tap would usually sell one.
  SetCount(PropType::AddEmptyTube, 1);
  LoadGame();
  PropButton* button = Button(PropType::AddEmptyTube);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->node()->Find("Used"), nullptr);
  Tap(PropType::AddEmptyTube);
  Step(2);
  ASSERT_EQ(GM()->AddedEmptyTubeCount(), 1);
  eng::Node* tag = button->node()->Find("Used");
  ASSERT_TRUE(tag && tag->activeInHierarchy()) << "the button shows it is used for this level";
  EXPECT_EQ(tag->GetComponentInChildren<eng::Text>()->text(), PropButton::kUsedTag);
  EXPECT_FALSE(button->count->activeSelf());
  EXPECT_LT(button->icon->alpha(), 1.0f);
  GameSceneFixture::Screenshot("scene", "extra_tube_used");
  // Compared as a difference, so only a panel opened by the second tap counts.
  const int buysBefore = RecordingPanel::enters["BuyPropPanel"];
  StepSeconds(2);
  Tap(PropType::AddEmptyTube);
  EXPECT_EQ(RecordingPanel::enters["BuyPropPanel"], buysBefore) << "no ad is offered for a tube that cannot be added";
  EXPECT_TRUE(ToastShowing(PropButton::kOncePerLevelMsg));
  EXPECT_EQ(Holder()->TubeCount(), 4);
  // Resumed after a restart, the button shows it from the start.
  RestartApp();
  Step(2);
  button = Button(PropType::AddEmptyTube);
  tag = button ? button->node()->Find("Used") : nullptr;
  EXPECT_TRUE(tag && tag->activeInHierarchy());
  // The next level's button is fresh again.
  GM()->StartLevelById(9);
  // The manager may be null while levels change. The old level has one added tube, so a count of
  // zero marks the new one.
  StepUntil([] { return GM() && !GM()->IsInitializing && GM()->AddedEmptyTubeCount() == 0; }, 10);
  Step(2);
  button = Button(PropType::AddEmptyTube);
  ASSERT_TRUE(button);
  tag = button->node()->Find("Used");
  // Either no tag at all or a hidden one counts as fresh.
  EXPECT_TRUE(!tag || !tag->activeInHierarchy());
}

TEST_F(PropButtonTest, ReplayIsFreeToUseAndAsksForConfirmation) {
  LoadGame();
  PropButton* replay = Button(PropType::Replay);
  ASSERT_TRUE(replay);
  // The shipped Replay has getAmount 0: no badge, always usable.
  EXPECT_TRUE(replay->infiniteUse);
  EXPECT_FALSE(replay->count->activeSelf());
  const int32_t owned = ArchiveDataHelper::GetPropCount(PropType::Replay);
  Tap(PropType::Replay);
  EXPECT_EQ(RecordingPanel::enters["ReStartPanel"], 1);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Replay), owned);
}

TEST_F(PropButtonTest, RetryRestartsTheLayoutWithAnEmptyHistory) {
  LoadGame();
  auto start = BoardBalls();
  Pour(0, 2);
  ASSERT_NE(BoardBalls(), start);
  GameManager* gm = GM();
  // Runs the retry directly, without the confirmation panel that the button opens.
  gm->Run(gm->RetryGame(), "test retry");
  // The old pointer is only compared, never followed, to tell when a new manager has filled its
  // board.
  ASSERT_TRUE(StepUntil([&] { return GM() && GM() != gm && GM()->Board().TubeCount() > 0; }, 2));
  EXPECT_EQ(BoardBalls(), start);
  EXPECT_TRUE(GM()->Board().moveHistory()->empty());
  EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 0);
}

TEST_F(PropButtonTest, ReceivedPropsFloatTheirAmountOverTheirOwnButtonOnly) {
  std::vector<std::pair<eng::Vec3, int32_t>> flown;
  GameSceneHooks::FlyAmount = [&](eng::Vec3 at, int32_t value) { flown.emplace_back(at, value); };
  LoadGame();
  ArchiveDataHelper::UpdatePropCount(PropType::Hint, 3, true);
  Step(2);
  // A single entry shows that the other buttons ignored the change.
  ASSERT_EQ(flown.size(), 1u);
  EXPECT_EQ(flown[0].second, 3);
  eng::Vec2 hint = Button(PropType::Hint)->rect().position();
  EXPECT_NEAR(flown[0].first.x, hint.x, 0.5f);
  EXPECT_NEAR(flown[0].first.y, hint.y, 0.5f);
  // Checked against the archive, not 3, because this test never sets the starting stock.
  EXPECT_EQ(Button(PropType::Hint)->countTxt->text(), std::to_string(ArchiveDataHelper::GetPropCount(PropType::Hint)));
}

}  // namespace
