// Starting, resuming and leaving a level in the scene "Game", as a player meets it.
#include "SceneHome/HomeScreen.h"
#include "support/GameSceneFixture.h"

namespace {

class LevelStartTest : public GameSceneFixture {
 protected:
  void SetUp() override { BringUpServices(); }
};

TEST_F(LevelStartTest, FreshSaveStartsLevelOneFromAStoredLayout) {
  ASSERT_EQ(ArchiveDataHelper::GameLevelId(), 0);
  LoadGame(false);
  ASSERT_TRUE(GM());
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 1);
  auto layout = ArchiveDataHelper::PresetLevelData();
  ASSERT_TRUE(layout);
  ASSERT_EQ(Holder()->TubeCount(), static_cast<int>(layout->tubes.size()));
  for (size_t i = 0; i < layout->tubes.size(); ++i) EXPECT_EQ(BoardBalls()[i], layout->tubes[i].colors) << i;
  EXPECT_TRUE(GM()->IsInitializing);
  EXPECT_EQ(GM()->gamePanel->levelIdTxt->text(), "Level 1");
  // No board is saved while the level is being set up.
  GM()->SaveGameLevelData();
  EXPECT_FALSE(ArchiveDataHelper::GameLevelRevertData());
  // The start banner plays for two seconds of game time, then taps count.
  ASSERT_TRUE(StepUntil([] { return GM()->gamePanel->start->activeSelf(); }, 1));
  StepSeconds(1.5f);
  EXPECT_TRUE(GM()->IsInitializing);
  EXPECT_TRUE(StepUntil([] { return !GM()->IsInitializing; }, 1));
  EXPECT_FALSE(GM()->gamePanel->start->activeSelf());
}

TEST_F(LevelStartTest, RestartRestoresBoardAddedTubeHistoryAndRewardCount) {
  // Tube 0 is sorted by the first pour (an ordinary reward); the second pour fills the added tube.
  StoreLayout({{0, 0, 0}, {1, 1, 0}, {1, 1}, {2, 2, 2, 1}, {2}}, 3);
  ArchiveDataHelper::SetGameLevelId(5);
  LoadGame();
  Pour(1, 0);  // 0 onto the zeros: tube 0 sorted
  StepSeconds(1.2f);
  GM()->AddEmptyTube();
  ASSERT_EQ(Holder()->TubeCount(), 6);
  Pour(3, 5);  // the top 1 of tube 3 onto the added tube
  auto before = BoardBalls();
  auto history = *GM()->Board().moveHistory();
  ASSERT_EQ(history.size(), 2u);
  ASSERT_EQ(ArchiveDataHelper::ChipRewardTimes(), 1);
  const int32_t chips = ArchiveDataHelper::Chip();

  RestartApp();
  ASSERT_TRUE(GM());
  EXPECT_EQ(BoardBalls(), before);
  EXPECT_EQ(GM()->AddedEmptyTubeCount(), 1);
  EXPECT_EQ(*GM()->Board().moveHistory(), history);
  EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 1);
  // A resumed board plays the sorted tube's cork at once, without a second reward.
  EXPECT_TRUE(TubeAt(0)->Cork()->activeSelf());
  StepSeconds(1.5f);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips);
  EXPECT_FALSE(GM()->IsInitializing);
  // Undo still works on the restored history, and the restored history is the archive's list.
  ASSERT_TRUE(GM()->Undo());
  EXPECT_EQ(BoardBalls()[5], std::vector<int32_t>{});
  EXPECT_EQ(ArchiveDataHelper::MoveHistory()->size(), 1u);
}

TEST_F(LevelStartTest, QuitDuringSetUpSavesNoBoardAndTheLevelStartsAgain) {
  StoreLayout({{0, 1}, {1}, {0}}, 2);
  LoadGame(false);
  ASSERT_TRUE(GM()->IsInitializing);
  RestartApp();
  EXPECT_FALSE(ArchiveDataHelper::GameLevelRevertData());
  EXPECT_EQ(BoardBalls(), (std::vector<std::vector<int32_t>>{{0, 1}, {1}, {0}}));
}

TEST_F(LevelStartTest, SaveDuringAPourKeepsEveryBallWhereTheMoveTakesIt) {
  StoreLayout({{0, 1, 1, 1}, {}, {1, 0, 0, 0}}, 2);
  LoadGame();
  TapTube(0);
  StepSeconds(0.25f);
  TapTube(1);
  StepSeconds(0.3f);  // some balls are still in the air
  ASSERT_TRUE(GM()->IsPourAnimating());
  GM()->SaveGameLevelData();
  auto saved = ArchiveDataHelper::GameLevelRevertData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->tubeDatas[0].colors, std::vector<int32_t>{0});
  EXPECT_EQ(saved->tubeDatas[1].colors, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(LevelStartTest, HomeButtonSavesTheBoardAndPlayResumesIt) {
  StoreLayout({{0, 1}, {1}, {0}}, 2);
  LoadGame();
  Pour(0, 1);  // the 1 onto the 1
  auto before = BoardBalls();
  TapNode(GM()->gamePanel->homeBtn->node());
  Step(3);
  ASSERT_FALSE(GM());
  ASSERT_TRUE(ArchiveDataHelper::GameLevelRevertData());
  HomeScreen* home = Root()->GetComponentInChildren<HomeScreen>();
  ASSERT_TRUE(home);
  TapNode(home->playBtn->node());
  Step(3);
  ASSERT_TRUE(GM());
  EXPECT_EQ(BoardBalls(), before);
}

}  // namespace
