// "No way out": the game scene says when the board can no longer be finished, once per position,
// with rings on the props that help, never on a board that can still be finished, never during an
// autoplay run, and not at all with the setting off.
#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "BaseComponents/Setting/SettingComponent.h"
#include "Constants/Constant.Game.h"
#include "Helpers/PresetLevelHelper.h"
#include "Puzzle/BoardSolver.h"
#include "SceneGame/GameLogic/NoWayOut.h"
#include "SceneGame/GamePanel/NoWayOutNotice.h"
#include "UIElements/PropButton.h"
#include "Utils/Utils.h"
#include "support/BoardWalk.h"
#include "support/GameSceneFixture.h"

namespace {

using boardwalk::Board;
using Move = boardwalk::Pour;

class NoWayOutTest : public GameSceneFixture {
 protected:
  void SetUp() override { BringUpServices(); }

  static NoWayOutNotice* Notice() {
    GameManager* gm = GM();
    return gm && gm->gamePanel ? gm->gamePanel->node()->GetComponent<NoWayOutNotice>() : nullptr;
  }
  static PropButton* Button(PropType type) {
    for (auto& b : GM()->gamePanel->propButtons)
      if (b && b->propType == type) return b.get();
    return nullptr;
  }
  // Pours (board indexes) from the board in play to the first position that cannot be finished,
  // found by seeded walks and judged by the plain oracle: every position before it can be finished.
  // The game proves a dead end within its own search budget, so the walk takes one it can prove.
  static std::vector<Move> PathToDeadEnd(const Board& start, boardwalk::Oracle& oracle) {
    BoardSolver gameSearch(NoWayOut::kStateBudget);
    std::mt19937 rng(7);
    for (int walk = 0; walk < 500; ++walk) {
      Board b = start;
      std::vector<Move> path;
      for (int step = 0; step < 60; ++step) {
        auto pour = boardwalk::RandomPour(b, rng, rng() % 3 != 0);
        if (!pour || PourRules::IsBoardWon(b)) break;
        b = boardwalk::Apply(b, *pour);
        path.push_back(*pour);
        // A sorted chip tube brings its panel and holds the board's taps until it is answered:
        // this walk stays on the board.
        if (std::any_of(b.begin(), b.end(), [](const std::vector<int32_t>& t) {
              return t.size() == 4 && std::all_of(t.begin(), t.end(), [](int32_t c) { return c == Constant::Game::ChipBallColor; });
            }))
          break;
        const std::optional<bool> finishable = oracle.Finishable(b);
        if (!finishable) break;
        if (!*finishable) {
          if (NoWayOut::Judge(gameSearch, b, false).deadEnd) return path;
          break;
        }
      }
    }
    return {};
  }
  std::string Screenshot(const std::string& name) { return GameSceneFixture::Screenshot("scene", name); }
};

TEST_F(NoWayOutTest, ARealLevelDrivenIntoADeadEndByTapsShowsTheNoticeOncePerPosition) {
  ArchiveDataHelper::UpdatePropCount(PropType::Undo, 5 - ArchiveDataHelper::GetPropCount(PropType::Undo), false);
  // A level of many colours (the first ones leave too much room to get stuck).
  ArchiveDataHelper::SetGameLevelId(300);
  Utils::SeedRandom(301);
  eng::LogCapture log;
  LoadGame();
  NoWayOutNotice* notice = Notice();
  ASSERT_TRUE(notice);
  boardwalk::Oracle oracle;
  const std::vector<Move> path = PathToDeadEnd(BoardBalls(), oracle);
  ASSERT_FALSE(path.empty()) << "the level has no dead end within reach";

  for (size_t i = 0; i < path.size(); ++i) {
    Pour(path[i].first, path[i].second);
    Step(2);
    // Every position before the last can still be finished.
    if (i + 1 < path.size()) {
      EXPECT_FALSE(notice->IsShowing()) << "after pour " << i + 1;
    }
  }
  ASSERT_TRUE(StepUntil([&] { return notice->IsShowing(); }, 1));
  eng::Node* banner = notice->banner.get();
  ASSERT_TRUE(banner && banner->activeInHierarchy());
  // The words name what the rings point at.
  EXPECT_EQ(banner->GetComponentInChildren<eng::Text>()->text(),
            notice->IsRingShown(PropType::AddEmptyTube) ? "No way out \u2014 add a tube, undo or replay"
                                                        : "No way out \u2014 undo or replay");
  EXPECT_TRUE(notice->IsRingShown(PropType::Undo));
  EXPECT_TRUE(notice->IsRingShown(PropType::Replay));
  EXPECT_FALSE(notice->IsRingShown(PropType::Hint));
  EXPECT_EQ(log.Count("No way out after"), 1);
  const std::string shot = Screenshot("no_way_out");
  EXPECT_TRUE(std::filesystem::exists(shot)) << shot;

  // Undo by the button: the notice goes with the position. (A chip tube sorted on the way has its
  // panel first: the board takes taps once it has been answered.)
  StepUntil([] { return GM()->Interactable(); }, 2);
  TapNode(Button(PropType::Undo)->node());
  StepUntil([&] { return !notice->IsShowing(); }, 1);
  EXPECT_FALSE(notice->IsShowing());
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(notice->IsRingShown(PropType::Undo));
  // The same pour again leads back to the same dead end: it was said already.
  Pour(path.back().first, path.back().second);
  Step(5);
  EXPECT_FALSE(notice->IsShowing());
  EXPECT_EQ(notice->noticesShown(), 1);
  EXPECT_EQ(log.Count("No way out after"), 1);
}

TEST_F(NoWayOutTest, AnUnusedExtraTubeThatWouldSaveTheBoardIsPointedAtToo) {
  // Two full tubes locked under each other: no pour at all; an empty tube frees them.
  StoreLayout({{0, 0, 1, 1}, {1, 1, 0, 0}}, 2);
  ArchiveDataHelper::UpdatePropCount(PropType::AddEmptyTube,
                                     2 - ArchiveDataHelper::GetPropCount(PropType::AddEmptyTube), false);
  LoadGame();
  NoWayOutNotice* notice = Notice();
  ASSERT_TRUE(StepUntil([&] { return notice->IsShowing(); }, 1));
  EXPECT_TRUE(notice->IsRingShown(PropType::AddEmptyTube));
  EXPECT_TRUE(notice->IsRingShown(PropType::Undo));
  // The words name the tube as a way out, as the ring does.
  EXPECT_EQ(notice->banner->GetComponentInChildren<eng::Text>()->text(), "No way out \u2014 add a tube, undo or replay");
  Screenshot("no_way_out_extra_tube");

  TapNode(Button(PropType::AddEmptyTube)->node());
  Step(3);
  ASSERT_EQ(GM()->AddedEmptyTubeCount(), 1);
  EXPECT_FALSE(notice->IsShowing()) << "the board with the added tube can be finished";
  // Into the same lock again, now with the tube used up: no ring on it any more.
  Pour(0, 2);  // 1,1 into the added tube
  Pour(1, 0);  // 0,0 onto 0,0: a sorted tube
  Pour(2, 1);  // 1,1 onto 1,1: sorted, won
  EXPECT_TRUE(StepUntil([] { return GM() == nullptr || GM()->IsWin; }, 3));
  EXPECT_EQ(notice->noticesShown(), 1);
}

struct WhoCase {
  const char* what;
  bool settingOn;
  bool autoplay;
  bool shown;
};

TEST_F(NoWayOutTest, OnlyAPlayerWithTheSettingOnIsTold) {
  const WhoCase cases[] = {
      {"a player, setting on", true, false, true},
      {"a player, setting off", false, false, false},
      {"the autoplay", true, true, false},
  };
  for (const WhoCase& c : cases) {
    SCOPED_TRACE(c.what);
    SettingComponent::OpenStuckNotice(c.settingOn);
    ArchiveDataHelper::ClearLevelRevertData();
    StoreLayout({{0, 1, 0, 1}, {1, 0, 1, 0}}, 2);
    LoadGame();
    if (c.autoplay) Autoplay::Begin(1);
    bool seen = false;
    for (int i = 0; i < 120; ++i) {
      if (NoWayOutNotice* n = Notice()) seen = seen || n->IsShowing();
      Step();
    }
    EXPECT_EQ(seen, c.shown);
    if (Autoplay* a = Autoplay::Instance) eng::Destroy(a->node());
    Step();
    Autoplay::begun = false;
  }
}

TEST_F(NoWayOutTest, SwitchingTheSettingOffHidesANoticeOnShow) {
  StoreLayout({{0, 1, 0, 1}, {1, 0, 1, 0}}, 2);
  LoadGame();
  NoWayOutNotice* notice = Notice();
  ASSERT_TRUE(StepUntil([&] { return notice->IsShowing(); }, 1));
  SettingComponent::OpenStuckNotice(false);
  Step(2);
  EXPECT_FALSE(notice->IsShowing());
  EXPECT_FALSE(notice->banner->activeSelf());
}

// Positions met on random walks through real generated levels, each judged by the game and by a
// plain exhaustive search: a board that can be finished is never called a dead end, and every
// board that cannot be finished is, with the extra-tube advice matching too.
TEST_F(NoWayOutTest, TheVerdictMatchesAnExhaustiveSearchOnThousandsOfRealPositions) {
  BoardSolver solver(NoWayOut::kStateBudget);
  Utils::SeedRandom(20261225);
  std::mt19937 rng(20261225);
  int positions = 0, deadEnds = 0, finishable = 0, rescues = 0, unknown = 0;
  int64_t maxStates = 0;
  for (int level = 1; level <= 400; level += 7) {
    auto layout = PresetLevelHelper::GenerateLevel(level);
    ASSERT_TRUE(layout) << level;
    Board start;
    for (const TubeData& t : layout->tubes) start.push_back(t.colors);
    boardwalk::Oracle oracle, wideOracle;
    std::set<Board> met;
    for (int walk = 0; walk < 10; ++walk) {
      Board b = start;
      for (int step = 0; step < 60; ++step) {
        if (met.insert(b).second) {
          SCOPED_TRACE(::testing::Message() << "level " << level << " walk " << walk << " step " << step);
          const std::optional<bool> truth = oracle.Finishable(b);
          const NoWayOut::Verdict v = NoWayOut::Judge(solver, b, true);
          maxStates = std::max(maxStates, v.states);
          ++positions;
          if (!truth) {
            ++unknown;
            EXPECT_FALSE(v.deadEnd) << "a board the search could not settle is not called a dead end";
          } else if (*truth) {
            ++finishable;
            EXPECT_FALSE(v.deadEnd);
          } else {
            ++deadEnds;
            EXPECT_TRUE(v.deadEnd);
            EXPECT_EQ(v.noLegalPour, boardwalk::LegalPours(b).empty());
            Board wider = b;
            wider.emplace_back();
            const std::optional<bool> saved = wideOracle.Finishable(wider);
            if (saved) {
              EXPECT_EQ(v.extraTubeRescues, *saved);
            }
            rescues += v.extraTubeRescues ? 1 : 0;
          }
        }
        const auto pour = boardwalk::RandomPour(b, rng, walk % 2 == 1);
        if (!pour || PourRules::IsBoardWon(b)) break;
        b = boardwalk::Apply(b, *pour);
      }
    }
  }
  RecordProperty("positions", positions);
  RecordProperty("maxStates", static_cast<int>(maxStates));
  EXPECT_GE(positions, 3000);
  // Both kinds are well represented, so neither half of the check is empty.
  EXPECT_GT(deadEnds, 30);
  EXPECT_GT(finishable, 500);
  EXPECT_GT(rescues, 0);
  EXPECT_LT(unknown, positions / 20);
  std::printf("positions %d: %d finishable, %d dead ends (%d saved by a tube), %d unsettled; at most %lld boards\n",
              positions, finishable, deadEnds, rescues, unknown, static_cast<long long>(maxStates));
}

}  // namespace
