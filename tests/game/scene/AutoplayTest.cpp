// The built-in player on the real scene: it plays levels from a fresh save by taps alone, writes
// its screenshots, and ends with the summary line and the exit code.
#include <filesystem>

#include "Autoplay/Autoplay.h"
#include "Puzzle/LayoutText.h"
#include "engine/render/Screenshots.h"
#include "support/GameSceneFixture.h"

namespace {

class AutoplayTest : public GameSceneFixture {
 protected:
  void SetUp() override { BringUpServices(); }
};

TEST_F(AutoplayTest, PlaysThreeLevelsFromAFreshSaveAndWritesItsScreenshots) {
  const std::string shots = dir_ + "/shots";
  eng::Screenshots::SetDirectory(shots);
  eng::LogCapture log;
  // As with --autoplay 3: the scene "Game" starts the player.
  LaunchOptions::Current().autoplayLevels = 3;
  LoadGame(false);
  Autoplay* player = Autoplay::Instance;
  ASSERT_TRUE(player);
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 240));
  EXPECT_EQ(player->exitCode(), 0);
  EXPECT_EQ(player->levelsWon, 3);
  EXPECT_GT(player->pours, 3);
  EXPECT_GT(player->chipsEarned(), 0);
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 4);
  EXPECT_TRUE(app_.QuitRequested());
  EXPECT_EQ(app_.ExitCode(), 0);
  EXPECT_TRUE(log.Contains(fmt::format("Autoplay: 3 levels won, {} pours, {} chips earned", player->pours,
                                       player->chipsEarned())));
  EXPECT_TRUE(log.Contains("Autoplay: the guess-ball check is switched off for this run (debug switch IsGuessBall)"));
  Step(2);
  for (const char* name : {"level001_start.png", "level001_pour001.png", "level001_settle.png", "level003_settle.png"})
    EXPECT_TRUE(std::filesystem::exists(shots + "/" + name)) << "missing " << name;
}

TEST_F(AutoplayTest, ALevelItCannotFinishEndsTheRunWithTheLayout) {
  // Two colours locked under each other with no room to move: no pour finishes it.
  StoreLayout({{0, 1, 0, 1}, {1, 0, 1, 0}}, 2);
  eng::LogCapture log;
  LoadGame();
  Autoplay* player = Autoplay::Begin(1);
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 5));
  EXPECT_EQ(player->exitCode(), 1);
  EXPECT_TRUE(log.Contains("Autoplay: level 1 cannot be finished"));
  EXPECT_TRUE(log.Contains(LayoutText::Format({{0, 1, 0, 1}, {1, 0, 1, 0}})));
  EXPECT_EQ(app_.ExitCode(), 1);
}

}  // namespace
