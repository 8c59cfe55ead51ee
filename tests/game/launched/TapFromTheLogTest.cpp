// A player outside the process knows only the log (the browser tests drive the page this way):
// the board's line says where each tube is on the window, a ready panel's line where its buttons
// are. Taps at those window points must land on those tubes and buttons, at any window size.
#include <regex>

#include "LaunchedGameFixture.h"
#include "Puzzle/BoardSolver.h"
#include "Puzzle/LayoutText.h"
#include "engine/render/Screen.h"

namespace {

using launched::BootOptions;
using launched::LaunchedGame;

struct WindowSize {
  const char* name;
  int width, height;
};

class TapFromTheLog : public LaunchedGame, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void BootAt() { Boot(BootOptions{0, 0, GetParam().width, GetParam().height, false, ""}); }

  // A finger at window pixels (y down), as a browser's touch arrives.
  void TouchWindow(float x, float y) {
    const eng::Vec2 p = eng::Screen::WindowToCanvas({x, y});
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }

  // The last line matching re, with its groups.
  static std::optional<std::smatch> Last(const eng::LogCapture& log, const std::regex& re, std::string& keep) {
    const auto lines = log.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      std::smatch m;
      keep = it->text;
      if (std::regex_search(keep, m, re)) return m;
    }
    return std::nullopt;
  }
};

const std::regex kBoard(R"(Board of level 1 (ready|after a pour): layout ([^;]*); tubes at ([^;]*); \d+ coins, \d+ chips \(window (\d+)x(\d+)\))");
const std::regex kBoardAny(
    R"(Board of level 1 (ready|after a pour|after the chip panel): layout ([^;]*); tubes at ([^;]*); \d+ coins, \d+ chips \(window (\d+)x(\d+)\))");

TEST_P(TapFromTheLog, TheBoardsLineLeadsTheFingerToItsTubes) {
  eng::LogCapture log;
  BootAt();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Board of level 1 ready"); }, 600));
  std::string line;
  auto m = Last(log, kBoard, line);
  ASSERT_TRUE(m) << "no board line";
  EXPECT_EQ(std::stoi((*m)[4]), GetParam().width);
  EXPECT_EQ(std::stoi((*m)[5]), GetParam().height);
  const std::string layout = (*m)[2];

  std::map<int, eng::Vec2> tubes;
  const std::string places = (*m)[3];
  const std::regex place(R"((\d+):(-?\d+),(-?\d+))");
  for (std::sregex_iterator it(places.begin(), places.end(), place), end; it != end; ++it)
    tubes[std::stoi((*it)[1])] = {std::stof((*it)[2]), std::stof((*it)[3])};

  auto parsed = LayoutText::Parse(layout, nullptr);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(tubes.size(), parsed->size()) << line;
  BoardSolver::Result plan = BoardSolver().Solve(*parsed);
  ASSERT_EQ(plan.status, BoardSolver::Status::Solved);

  // The pours of the plan, tapped where the lines put the tubes, to the win. A sorted chip tube
  // brings its panel: its ready line leads the finger to its claim, and the board's line after the
  // claim says the board takes taps again.
  int pours = 0;
  int chipPanels = 0;
  for (const auto& move : plan.moves) {
    const int before = log.Count("Board of level 1 after a pour");
    TouchWindow(tubes[move.from].x, tubes[move.from].y);
    RunSeconds(0.3f);
    TouchWindow(tubes[move.to].x, tubes[move.to].y);
    ASSERT_TRUE(RunUntil([&] { return log.Count("Board of level 1 after a pour") > before || GameManager::Instance->IsWin; },
                         1200))
        << "pour " << pours << " (" << move.from << ">" << move.to << ") did not happen";
    ++pours;
    if (GameManager::Instance->IsWin) break;
    if (GameManager::Instance->IsChipClaimPending()) {
      const int readyBefore = log.Count("Panel GetChipsPanel ready");
      const int claimedBefore = log.Count("Board of level 1 after the chip panel");
      ASSERT_TRUE(RunUntil([&] { return log.Count("Panel GetChipsPanel ready") > readyBefore; }, 1200));
      auto ready = Last(log, std::regex(R"(Panel GetChipsPanel ready: (\w+) at (-?\d+),(-?\d+))"), line);
      ASSERT_TRUE(ready) << line;
      // Sent there at once, the finger claims: the line comes once the buttons take taps.
      TouchWindow(std::stof((*ready)[2]), std::stof((*ready)[3]));
      ASSERT_TRUE(RunUntil([&] { return log.Count("Board of level 1 after the chip panel") > claimedBefore; }, 1200))
          << line;
      EXPECT_FALSE(GameManager::Instance->IsChipClaimPending());
      ++chipPanels;
    }
    ASSERT_EQ(PanelComponent::ShowingPanelCount(), 0) << "a panel is up after pour " << pours;
    auto now = Last(log, kBoardAny, line);
    ASSERT_TRUE(now);
    EXPECT_EQ(GameManager::Instance->Board().moveHistory()->size(), static_cast<size_t>(pours));
    EXPECT_EQ((*now)[2].str(), LayoutText::Format([] {
                LayoutText::Tubes t;
                for (const auto& d : GameManager::Instance->Board().GetTubeDatas()) t.push_back(d.colors);
                return t;
              }()))
        << "the line shows the board as it is";
  }
  EXPECT_EQ(pours, static_cast<int>(plan.moves.size()));
  EXPECT_TRUE(RunUntil([] { return GameManager::Instance->IsWin; }, 1200)) << "after " << pours << " pours";
  EXPECT_GE(chipPanels, 1) << "the first level has a chip tube";
}

TEST_P(TapFromTheLog, AReadyPanelsLineLeadsTheFingerToItsButtons) {
  eng::LogCapture log;
  BootAt();
  ASSERT_TRUE(PanelComponent::ShowPanel(PanelName::SettingPanel));
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Panel SettingPanel ready"); }, 600));
  std::string line;
  auto m = Last(log, std::regex(R"(Panel SettingPanel ready: .*CloseBtn at (-?\d+),(-?\d+).*\(window (\d+)x(\d+)\))"), line);
  ASSERT_TRUE(m) << line;
  TouchWindow(std::stof((*m)[1]), std::stof((*m)[2]));
  EXPECT_TRUE(RunUntil([&] { return log.Contains("Panel SettingPanel closed"); }, 300)) << line;
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::SettingPanel));
}

const WindowSize kSizes[] = {
    {"Phone390x844", 390, 844},
    {"Phone1170x2532", 1170, 2532},
    {"Desktop540x960", 540, 960},
    {"Wide1280x720", 1280, 720},
};
INSTANTIATE_TEST_SUITE_P(Sizes, TapFromTheLog, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
