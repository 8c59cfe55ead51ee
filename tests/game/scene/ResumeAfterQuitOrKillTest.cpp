// A level taken up again after the game ended at an awkward moment: by a quit (the archive is
// written on the way out) or by a kill (only what the game had already saved is there). A board
// already sorted goes on to its settlement; a chip tube whose panel was open is offered again and
// paid once; a kill loses at most the pour in flight.
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "PopPanels/GetChipsPanel.h"
#include "support/GameSceneFixture.h"

namespace {

enum class Ending { Quit, Kill };
const char* Name(Ending e) { return e == Ending::Quit ? "quit" : "kill"; }

class ResumeAfterQuitOrKill : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    GetChipsPanel::RegisterTemplate();
    ArchiveDataHelper::SetNeedShowTerms(false);
  }

  // The process ends and the game starts again on the same data folder. A quit writes the
  // archive on the way out; a kill writes nothing, and every routine and animation just stops.
  void EndAndRelaunch(Ending how) {
    if (how == Ending::Quit) ArchiveComponent::Save();
    eng::Tasks::Clear();
    eng::Tweens::Clear();
    // Panels of the ended process are gone without answering anyone.
    for (auto& ref : std::vector<eng::Ref<eng::Node>>(PanelComponent::ShowingPanelStack)) {
      eng::Node* panel = ref.get();
      if (!panel) continue;
      if (auto* chips = panel->GetComponent<GetChipsPanel>()) chips->claimCallback = nullptr;
      panel->SetActive(false);
    }
    PanelComponent::ShowingPanelStack.clear();
    ArchiveComponent::ResetState();
    ASSERT_TRUE(RunTask(ArchiveComponent::LoadArchiveData()).value_or(false));
    LoadGame();
  }

  // Taps source and destination, then steps until the last ball has landed (the pour's reward
  // is paid, the cork not yet down).
  void PourUntilLanded(int from, int to) {
    const size_t moves = GM()->Board().moveHistory()->size();
    TapTube(from);
    StepSeconds(0.25f);
    TapTube(to);
    ASSERT_TRUE(StepUntil(
        [moves] { return GM()->Board().moveHistory()->size() > moves && !GM()->Board().IsPouring(); }, 5));
  }

  // A fresh save's level with a chip tube one pour from done: the first colour sorted and
  // corked, the chip tube's last ball still to pour (from tube 3 to tube 2).
  void PlayUpToTheChipTube() {
    ArchiveDataHelper::ClearLevelRevertData();
    ArchiveDataHelper::SetGameLevelId(9);
    StoreLayout({{0, 0, 0}, {0}, {100, 100, 100}, {100}}, 1);
    ArchiveDataHelper::SetFirstGetChips(true);
    LoadGame();
    Pour(1, 0);
    StepSeconds(1.5f);
  }

  GetChipsPanel* ShowingChipPanel() {
    if (PanelComponent::ShowingPanelStack.empty()) return nullptr;
    eng::Node* top = PanelComponent::ShowingPanelStack.back().get();
    return top ? top->GetComponent<GetChipsPanel>() : nullptr;
  }
  // The player takes the chips (the first chip panel of a save multiplies for free).
  void ClaimChipPanel() {
    ASSERT_TRUE(StepUntil([this] { return ShowingChipPanel() != nullptr; }, 2));
    GetChipsPanel* panel = ShowingChipPanel();
    // Taps count once its claim button has popped in.
    ASSERT_TRUE(StepUntil([panel] { return panel->doubleClaimBtn->IsInteractable(); }, 3));
    TapNode(panel->doubleClaimBtn->node());
    // The chips are credited once the panel has popped out.
    ASSERT_TRUE(StepUntil([] { return !GM()->IsChipClaimPending(); }, 3));
  }
};

TEST_F(ResumeAfterQuitOrKill, ABoardSortedBeforeItsWinIsSettledAfterTheRelaunch) {
  for (Ending how : {Ending::Quit, Ending::Kill}) {
    SCOPED_TRACE(Name(how));
    ArchiveDataHelper::ClearLevelRevertData();
    ArchiveDataHelper::SetGameLevelId(1);
    StoreOnePourLevel();
    LoadGame();
    PourUntilLanded(1, 0);
    ASSERT_FALSE(GM()->IsWin) << "the game ends while the last cork lands";
    const int32_t chips = ArchiveDataHelper::Chip();
    EndAndRelaunch(how);
    EXPECT_EQ(ArchiveDataHelper::Chip(), chips) << "the sorted tube is not paid again";
    EXPECT_EQ(GM()->rewardCount, 0);
    ASSERT_TRUE(StepUntil([] { return GM()->IsWin; }, 2)) << "the restored board must reach its win";
    EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 2);
    const GameManager* settled = GM();
    // Level 1 ends with the bravo banner and the extra rewards, then the next level loads.
    ASSERT_TRUE(StepUntil([settled] { return GM() && GM() != settled && !GM()->IsInitializing; }, 10));
    EXPECT_GT(ArchiveDataHelper::Chip(), chips) << "the level's end reward is paid";
    EXPECT_FALSE(GM()->IsWin);
  }
}

TEST_F(ResumeAfterQuitOrKill, AChipPanelOpenAtTheEndIsOfferedAgainAndPaidOnce) {
  for (Ending how : {Ending::Quit, Ending::Kill}) {
    SCOPED_TRACE(Name(how));
    PlayUpToTheChipTube();
    const int32_t chips = ArchiveDataHelper::Chip();
    PourUntilLanded(3, 2);
    ASSERT_TRUE(StepUntil([this] { return ShowingChipPanel() != nullptr; }, 2));
    EndAndRelaunch(how);
    EXPECT_EQ(ShowingChipPanel(), nullptr);
    EXPECT_EQ(ArchiveDataHelper::Chip(), chips) << "nothing was paid for the chip tube";
    // The board is taken up from before the pour whose reward was still open.
    EXPECT_EQ(BoardBalls(), (std::vector<std::vector<int32_t>>{{0, 0, 0, 0}, {}, {100, 100, 100}, {100}}));
    EXPECT_EQ(GM()->Board().moveHistory()->size(), 1u);
    PourUntilLanded(3, 2);
    ASSERT_TRUE(StepUntil([this] { return ShowingChipPanel() != nullptr; }, 2)) << "the chip tube's panel is offered again";
    const int32_t base = ShowingChipPanel()->baseChipCount;
    const int32_t factor = ShowingChipPanel()->randomFactor;
    ClaimChipPanel();
    EXPECT_EQ(ArchiveDataHelper::Chip(), chips + base * factor);
    EXPECT_TRUE(StepUntil([] { return GM()->IsWin; }, 3));
  }
}

TEST_F(ResumeAfterQuitOrKill, AChipPanelClaimedBeforeTheEndIsNotOfferedAgain) {
  for (Ending how : {Ending::Quit, Ending::Kill}) {
    SCOPED_TRACE(Name(how));
    PlayUpToTheChipTube();
    PourUntilLanded(3, 2);
    ClaimChipPanel();
    ASSERT_FALSE(GM()->IsWin) << "the game ends while the chip tube's cork lands";
    const int32_t chips = ArchiveDataHelper::Chip();
    EndAndRelaunch(how);
    // Read before the settlement's own end rewards, which may be paid as soon as 0.5 s after the win.
    EXPECT_EQ(ArchiveDataHelper::Chip(), chips) << "the claimed chip tube is not paid again";
    StepSeconds(0.5f);
    EXPECT_EQ(ShowingChipPanel(), nullptr);
    EXPECT_TRUE(StepUntil([] { return GM()->IsWin; }, 2));
  }
}

TEST_F(ResumeAfterQuitOrKill, AKillLosesAtMostThePourInFlight) {
  ArchiveDataHelper::SetGameLevelId(9);
  StoreLayout({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {2, 1, 0}, {}}, 3);
  LoadGame();
  Pour(3, 0);
  const auto afterFirst = BoardBalls();
  const int32_t chips = ArchiveDataHelper::Chip();
  EndAndRelaunch(Ending::Kill);
  EXPECT_EQ(BoardBalls(), afterFirst) << "a kill after a pour keeps it";
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips) << "and the chips it paid";
  // A kill while the next pour's balls are in the air loses that pour, and only it.
  TapTube(3);
  StepSeconds(0.25f);
  TapTube(1);
  ASSERT_TRUE(StepUntil([] { return GM()->Board().IsPouring() && !GM()->Board().moveColors.empty(); }, 2));
  EndAndRelaunch(Ending::Kill);
  EXPECT_EQ(BoardBalls(), afterFirst);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips);
  Pour(3, 1);
  Pour(3, 2);
  EXPECT_TRUE(StepUntil([] { return GM()->IsWin; }, 3)) << "the level taken up can be finished";
}

TEST_F(ResumeAfterQuitOrKill, AKillAfterTheWinKeepsTheWonLevel) {
  ArchiveDataHelper::SetGameLevelId(9);
  StoreOnePourLevel();
  LoadGame();
  Pour(1, 0);
  ASSERT_TRUE(StepUntil([] { return GM()->IsWin; }, 3));
  const int32_t chips = ArchiveDataHelper::Chip();
  EndAndRelaunch(Ending::Kill);
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 10);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips);
  EXPECT_FALSE(GM()->IsWin);
  EXPECT_FALSE(GM()->Board().IsGameWin()) << "the next level starts from its own layout";
}

}  // namespace
