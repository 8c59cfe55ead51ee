// The level generator: its parameter table, the invariants of generated layouts in every level
// range, its two scrambling phases and logs, and GenerateDifferentLevel.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>

#include "Helpers/PresetLevelHelper.h"
#include "Puzzle/BoardSolver.h"
#include "Puzzle/LayoutText.h"
#include "Puzzle/PourRules.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

// Runs the level generator from a fixed seed and checks what it leaves behind. UpdateParams writes
// the static parameters of a level, GenerateLevel scrambles in two phases and counts its steps in
// ShuffleStepUsed, and GenerateDifferentLevel goes on generating until a layout differs from the
// stored one and can be finished. Because the parameters and the counter are static, tests read
// them right after the call that set them. Several tests reseed to replay the same draws, which
// tells them which layout comes next.
class PresetLevelHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Utils::SeedRandom(20240601);
    eng::Log::SetConsole(false);
  }
  void TearDown() override {
    // The source is static and its lambda keeps a level alive, so it is cleared here; otherwise
    // the next test would still see a stored level.
    PresetLevelHelper::SetStoredLevelSource(nullptr);
    eng::Log::SetConsole(true);
  }
};

// --- Parameters --------------------------------------------------------------------------------

TEST_F(PresetLevelHelperTest, ParametersOfTheFixedLevelsFollowTheTable) {
  struct Row {
    int first, last, colors, steps;
  };
  const Row rows[] = {{1, 2, 2, 3},    {3, 4, 3, 4},    {5, 7, 3, 5},    {8, 10, 3, 6},   {11, 13, 4, 7},
                      {14, 15, 4, 8},  {16, 16, 5, 8},  {17, 19, 5, 9},  {20, 25, 5, 10}, {26, 30, 5, 11},
                      {31, 31, 6, 11}, {32, 37, 6, 12}, {38, 40, 6, 13}, {41, 43, 7, 13}, {44, 49, 7, 14},
                      {50, 50, 7, 15}};
  for (const Row& row : rows) {
    for (int level = row.first; level <= row.last; ++level) {
      PresetLevelHelper::UpdateParams(level, false);
      EXPECT_EQ(PresetLevelHelper::ColorCount, row.colors) << "level " << level;
      EXPECT_EQ(PresetLevelHelper::ShuffleSteps, row.steps) << "level " << level;
      EXPECT_EQ(PresetLevelHelper::ChipTubeCount, 1) << "level " << level;
    }
  }
}

TEST_F(PresetLevelHelperTest, LevelsFrom51AndOutOfRangeDrawTheirParameters) {
  // Levels 0 and -4 lie outside the table and must draw like those from 51 on, not fail or take a
  // fixed row.
  for (int level : {51, 52, 120, 100000, 0, -4}) {
    std::set<int> colors;
    std::set<int> steps;
    // With six possible step counts, 300 roughly even draws make a missing value practically
    // impossible, so the sets below can be compared exactly.
    for (int i = 0; i < 300; ++i) {
      PresetLevelHelper::UpdateParams(level, false);
      colors.insert(PresetLevelHelper::ColorCount);
      steps.insert(PresetLevelHelper::ShuffleSteps);
      EXPECT_EQ(PresetLevelHelper::ChipTubeCount, 2);
    }
    EXPECT_EQ(colors, (std::set<int>{7, 8, 9})) << "level " << level;
    EXPECT_EQ(steps, (std::set<int>{15, 16, 17, 18, 19, 20})) << "level " << level;
  }
}

TEST_F(PresetLevelHelperTest, UpdateParamsLogsOnlyWhenAsked) {
  eng::LogCapture log;
  PresetLevelHelper::UpdateParams(7, true);
  EXPECT_TRUE(log.Has(eng::LogLevel::Log, "LevelId:7，ColorCount=3，ShuffleSteps=5"));
  log.Clear();
  PresetLevelHelper::UpdateParams(7, false);
  // GenerateLevel must stay silent about the parameters as well; the count below covers both
  // calls.
  PresetLevelHelper::GenerateLevel(7);
  EXPECT_EQ(log.Count("LevelId:"), 0);
}

// --- Generated layouts ---------------------------------------------------------------------------

struct Phases {
  // -1 means that the log held no such line. The check for a basic count of at least 0 catches
  // that before the two counts are compared.
  int basic = -1;
  int total = -1;
};

// The two step counts the generator logs for one layout.
Phases LoggedSteps(const eng::LogCapture& log) {
  Phases p;
  const std::string basic = "基础打乱已使用次数：";
  const std::string total = "随机打乱已使用次数：";
  // Only a line that begins with the prefix counts, and a later match overwrites an earlier one.
  // The capture must therefore cover a single generated layout.
  for (const auto& line : log.Lines()) {
    if (line.text.rfind(basic, 0) == 0) p.basic = std::stoi(line.text.substr(basic.size()));
    if (line.text.rfind(total, 0) == 0) p.total = std::stoi(line.text.substr(total.size()));
  }
  return p;
}

void ExpectLayoutInvariants(const PresetLevelData& level, int levelId) {
  // These statics belong to the last generated level, so this helper has to run before another
  // level is generated or UpdateParams is called.
  const int colors = PresetLevelHelper::ColorCount;
  const int chips = PresetLevelHelper::ChipTubeCount;
  SCOPED_TRACE("level " + std::to_string(levelId) + ": " + LayoutText::Format(level));
  EXPECT_EQ(level.ColorCount, colors);
  // For level 1 this is 2 colours + 1 chip tube + 2 empty tubes = 5. A fatal failure here leaves
  // only this helper, not the calling test.
  ASSERT_EQ(static_cast<int>(level.tubes.size()), colors + chips + PresetLevelHelper::EmptyTubeCount);
  std::map<int32_t, int> counts;
  for (const TubeData& t : level.tubes) {
    EXPECT_LE(t.colors.size(), 4u);
    // Scrambling leaves every tube with a ball: the first phase fills each to the minimum and the
    // second takes balls only from fuller tubes or from three-same tubes, at most two a pass.
    EXPECT_FALSE(t.colors.empty());
    // A tube of four equal balls would be finished before the player's first move.
    EXPECT_FALSE(PresetLevelHelper::IsSameColorTube(t));
    for (int32_t c : t.colors) ++counts[c];
  }
  EXPECT_EQ(counts[PourRules::ChipBallColor], 4 * chips);
  // With the chips taken out, the map holds ordinary colours only, so its size is the number of
  // colours in play and the range check below applies to each key.
  counts.erase(PourRules::ChipBallColor);
  EXPECT_EQ(static_cast<int>(counts.size()), colors);
  for (auto [color, count] : counts) {
    EXPECT_TRUE(color >= 0 && color <= 9) << color;
    EXPECT_EQ(count, 4) << "colour " << color;
  }
}

TEST_F(PresetLevelHelperTest, GeneratedLayoutsKeepTheirInvariantsInEveryLevelRange) {
  const int levels[] = {1, 2, 3, 5, 6, 12, 16, 20, 21, 31, 44, 50, 51, 77, 300, 0};
  for (int levelId : levels) {
    for (int i = 0; i < 150; ++i) {
      // A new capture for each layout keeps the step counts of earlier ones out of LoggedSteps.
      eng::LogCapture log;
      auto level = PresetLevelHelper::GenerateLevel(levelId);
      ASSERT_TRUE(level);
      ExpectLayoutInvariants(*level, levelId);
      const int min = PresetLevelHelper::minColorCountPerTube;
      const int tubes = static_cast<int>(level->tubes.size());
      // The minimum is the average number of balls per tube, rounded down: level 1 has 12 balls in
      // 5 tubes, which gives 2.
      EXPECT_EQ(min, (PresetLevelHelper::ColorCount + PresetLevelHelper::ChipTubeCount) * 4 / tubes);
      // The second phase runs only while the count is below the target and may overshoot by one.
      Phases p = LoggedSteps(log);
      ASSERT_GE(p.basic, 0);
      EXPECT_EQ(p.total, PresetLevelHelper::ShuffleStepUsed);
      EXPECT_GE(p.total, p.basic);
      // If the first phase alone reaches the target, the second must add nothing. With a target of
      // 3 and 4 basic steps the total stays 4; with 2 basic steps it may end at 4 at most.
      if (p.basic >= PresetLevelHelper::ShuffleSteps) {
        EXPECT_EQ(p.total, p.basic);
      } else {
        EXPECT_LE(p.total, PresetLevelHelper::ShuffleSteps + 1);
      }
    }
  }
}

TEST_F(PresetLevelHelperTest, LevelOneHasFiveTubesOfTwelveBallsAndAtLeastTwoInEach) {
  for (int i = 0; i < 300; ++i) {
    auto level = PresetLevelHelper::GenerateLevel(1);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->tubes.size(), 5u);
    size_t balls = 0;
    for (const auto& t : level->tubes) {
      balls += t.colors.size();
      EXPECT_GE(t.colors.size(), 2u) << LayoutText::Format(*level);
    }
    // Two colours and one chip tube at four balls each make 12, and scrambling may only move
    // balls, not add or lose them.
    EXPECT_EQ(balls, 12u);
  }
}

TEST_F(PresetLevelHelperTest, SecondPhaseReachesItsTargetOnMostLayouts) {
  int reached = 0;
  for (int i = 0; i < 200; ++i) {
    PresetLevelHelper::GenerateLevel(60);
    if (PresetLevelHelper::ShuffleStepUsed >= PresetLevelHelper::ShuffleSteps) ++reached;
  }
  // The second phase may stop short of its target, so this is a rate and not a rule for each
  // layout: at most 9 of the 200 may fall short.
  EXPECT_GT(reached, 190);
}

// --- First phase ---------------------------------------------------------------------------------

TEST_F(PresetLevelHelperTest, FirstPhaseLevelsTubesAndBreaksEveryFullOne) {
  for (int colors : {2, 5, 9}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<TubeData> tubes;
      for (int c = 0; c < colors; ++c) tubes.push_back(TubeData{std::vector<int32_t>(4, c)});
      tubes.push_back(TubeData{std::vector<int32_t>(4, 100)});
      tubes.push_back(TubeData{});
      tubes.push_back(TubeData{});
      // The phases are called directly here, so the test sets the minimum and the step counter
      // itself. For 2 colours it is 12 / 5 = 2, for 5 colours 24 / 8 = 3 and for 9 colours 40 / 12
      // = 3.
      PresetLevelHelper::minColorCountPerTube = (colors + 1) * 4 / static_cast<int>(tubes.size());
      PresetLevelHelper::ShuffleStepUsed = 0;
      PresetLevelHelper::LevelTubes(tubes);
      EXPECT_EQ(PresetLevelHelper::LowerColorsTubesCount(tubes, PresetLevelHelper::minColorCountPerTube), 0);
      // Breaking comes after levelling and must not undo it, which is why the minimum is checked
      // again afterwards.
      PresetLevelHelper::BreakFullTubes(tubes);
      EXPECT_EQ(PresetLevelHelper::SameColorTubesCount(tubes), 0);
      EXPECT_EQ(PresetLevelHelper::LowerColorsTubesCount(tubes, PresetLevelHelper::minColorCountPerTube), 0);
      EXPECT_GT(PresetLevelHelper::ShuffleStepUsed, 0);
    }
  }
}

TEST_F(PresetLevelHelperTest, TubeTests) {
  EXPECT_TRUE(PresetLevelHelper::IsSameColorTube(TubeData{{3, 3, 3, 3}}));
  EXPECT_FALSE(PresetLevelHelper::IsSameColorTube(TubeData{{3, 3, 3}}));
  EXPECT_FALSE(PresetLevelHelper::IsSameColorTube(TubeData{{2, 3, 3, 3}}));
  // The second argument is the colour to look for, and the tube must hold exactly three balls:
  // three of another colour or four of the same do not count.
  EXPECT_TRUE(PresetLevelHelper::IsThreeSameColorTube(TubeData{{4, 4, 4}}, 4));
  EXPECT_FALSE(PresetLevelHelper::IsThreeSameColorTube(TubeData{{4, 4, 4}}, 5));
  EXPECT_FALSE(PresetLevelHelper::IsThreeSameColorTube(TubeData{{4, 4, 4, 4}}, 4));
  std::vector<TubeData> tubes{TubeData{{1}}, TubeData{{1, 1, 1, 1}}, TubeData{}, TubeData{{2, 2}}};
  // The limit itself is not below the limit: the tubes hold 1, 4, 0 and 2 balls, so only the first
  // and the third count for 2.
  EXPECT_EQ(PresetLevelHelper::LowerColorsTubesCount(tubes, 2), 2);
  EXPECT_EQ(PresetLevelHelper::SameColorTubesCount(tubes), 1);
}

TEST_F(PresetLevelHelperTest, MoveTopBallMovesTheLastColourAndCountsAStep) {
  TubeData a{{1, 2}};
  TubeData b{{3}};
  PresetLevelHelper::ShuffleStepUsed = 4;
  PresetLevelHelper::MoveTopBall(&a, &b);
  EXPECT_EQ(a.colors, (std::vector<int32_t>{1}));
  EXPECT_EQ(b.colors, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(PresetLevelHelper::ShuffleStepUsed, 5);
  // With either tube missing, the call must neither move a ball nor count a step, or the counter
  // would drift from the real moves.
  PresetLevelHelper::MoveTopBall(nullptr, &b);
  PresetLevelHelper::MoveTopBall(&a, nullptr);
  EXPECT_EQ(PresetLevelHelper::ShuffleStepUsed, 5);
  EXPECT_EQ(b.colors.size(), 2u);
}

// --- GenerateDifferentLevel ----------------------------------------------------------------------

void ExpectProven(const PresetLevelData& level) {
  // The solver's answer is not taken on its word: its moves are replayed with PourRules on a copy
  // of the tubes, each must be allowed when its turn comes, and the last must leave a won board.
  BoardSolver solver;
  BoardSolver::Result r = solver.Solve(level);
  ASSERT_EQ(r.status, BoardSolver::Status::Solved) << LayoutText::Format(level);
  std::vector<std::vector<int32_t>> b;
  for (const auto& t : level.tubes) b.push_back(t.colors);
  for (const auto& m : r.moves) {
    auto& from = b[static_cast<size_t>(m.from)];
    auto& to = b[static_cast<size_t>(m.to)];
    ASSERT_TRUE(PourRules::CanPour(from, PourRules::IsDone(from), to));
    // The pour size is read once before the loop, because moving balls changes both tubes and so
    // the answer.
    for (int n = PourRules::PourSize(from, to); n > 0; --n) {
      to.push_back(from.back());
      from.pop_back();
    }
  }
  EXPECT_TRUE(PourRules::IsBoardWon(b));
}

// Replaying the random draws makes the stored layout the first one generated: it must be skipped.
TEST_F(PresetLevelHelperTest, DifferentLevelSkipsTheStoredLayout) {
  for (int levelId : {1, 4, 15, 30, 51, 90}) {
    for (uint32_t seed = 1; seed <= 25; ++seed) {
      Utils::SeedRandom(seed);
      std::shared_ptr<PresetLevelData> stored = PresetLevelHelper::GenerateLevel(levelId);
      // The lambda holds its own shared pointer to the level. Setting the source between the two
      // seedings leaves the replay intact, as the second seeding follows it.
      PresetLevelHelper::SetStoredLevelSource([stored] { return stored; });
      Utils::SeedRandom(seed);
      eng::LogCapture log;
      auto level = PresetLevelHelper::GenerateDifferentLevel(levelId);
      ASSERT_TRUE(level);
      // Each generated layout logs this line once, so two or more show that the first, equal to
      // the stored one, was passed over.
      EXPECT_GE(log.Count("随机打乱已使用次数："), 2) << "level " << levelId << " seed " << seed;
      EXPECT_FALSE(level->IsContentEqual(stored.get())) << "level " << levelId << " seed " << seed;
    }
  }
}

TEST_F(PresetLevelHelperTest, DifferentLevelTakesTheFirstProvenLayoutWhenNothingIsStored) {
  Utils::SeedRandom(31);
  std::shared_ptr<PresetLevelData> first = PresetLevelHelper::GenerateLevel(3);
  Utils::SeedRandom(31);
  auto level = PresetLevelHelper::GenerateDifferentLevel(3);
  ASSERT_TRUE(level);
  // This holds only while the first layout drawn from seed 31 can be finished. A change in how the
  // generator uses its draws may call for another seed.
  EXPECT_TRUE(level->IsContentEqual(first.get()));
}

TEST_F(PresetLevelHelperTest, DifferentLevelIsAlwaysProvenFinishable) {
  for (int levelId : {1, 9, 18, 33, 50, 51, 64, 99, 250}) {
    for (int i = 0; i < 40; ++i) {
      auto level = PresetLevelHelper::GenerateDifferentLevel(levelId);
      ASSERT_TRUE(level);
      ExpectProven(*level);
    }
  }
}

// The scrambling alone does make layouts that cannot be finished; GenerateDifferentLevel skips
// them. Replaying the random draws puts such a layout first in line.
TEST_F(PresetLevelHelperTest, DifferentLevelSkipsALayoutThatCannotBeFinished) {
  const uint32_t seed = 777;
  Utils::SeedRandom(seed);
  BoardSolver solver;
  int before = -1;
  std::shared_ptr<PresetLevelData> stuck;
  // The search stops at the first layout the solver calls unsolvable and keeps its index, which is
  // also the number of layouts generated before it. The replay below relies on the solver taking
  // no draws from the shared generator.
  for (int i = 0; i < 50000 && !stuck; ++i) {
    auto level = PresetLevelHelper::GenerateLevel(51);
    if (solver.Solve(*level, false).status == BoardSolver::Status::Unsolvable) {
      before = i;
      stuck = level;
    }
  }
  ASSERT_TRUE(stuck) << "no stuck layout among the generated ones";
  // The solver's verdict agrees with a search of every reachable board.
  {
    std::vector<std::vector<int32_t>> start;
    for (const auto& t : stuck->tubes) start.push_back(t.colors);
    // Boards are marked as seen when they are queued, not when they are taken out, so no board
    // enters the queue twice.
    std::set<std::vector<std::vector<int32_t>>> seen{start};
    std::deque<std::vector<std::vector<int32_t>>> queue{start};
    while (!queue.empty()) {
      auto b = queue.front();
      queue.pop_front();
      ASSERT_FALSE(PourRules::IsBoardWon(b));
      // A stuck layout reaches few boards; a search that grows this far has missed a way out.
      ASSERT_LT(seen.size(), 100000u);
      for (size_t s = 0; s < b.size(); ++s) {
        for (size_t d = 0; d < b.size(); ++d) {
          if (s == d || !PourRules::CanPour(b[s], PourRules::IsDone(b[s]), b[d])) continue;
          auto next = b;
          for (int n = PourRules::PourSize(b[s], b[d]); n > 0; --n) {
            next[d].push_back(next[s].back());
            next[s].pop_back();
          }
          // Pours can lead back to an earlier board. Queuing only boards that are new to the set
          // is what lets the search end.
          if (seen.insert(next).second) queue.push_back(next);
        }
      }
    }
  }
  Utils::SeedRandom(seed);
  // Exactly this many layouts are generated and dropped, so the next one drawn is the stuck one.
  // One more or fewer would test some other layout.
  for (int i = 0; i < before; ++i) PresetLevelHelper::GenerateLevel(51);
  eng::LogCapture log;
  auto level = PresetLevelHelper::GenerateDifferentLevel(51);
  ASSERT_TRUE(level);
  EXPECT_GE(log.Count("随机打乱已使用次数："), 2) << "the stuck layout was generated first and skipped";
  EXPECT_FALSE(level->IsContentEqual(stuck.get()));
  ExpectProven(*level);
}

}  // namespace
