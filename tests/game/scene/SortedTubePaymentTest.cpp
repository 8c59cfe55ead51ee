// What a sorted tube pays, played by taps through the game's own scene and chip panel: each tube
// pays once a level however often Undo takes it apart and it is sorted again (in its place or
// another, after a relaunch too, from an archive written before the game kept the payments), and
// the chip panel opens only once the pour is over and takes no tap before its claim is in.
#include <nlohmann/json.hpp>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "PopPanels/GetChipsPanel.h"
#include "UIElements/PropButton.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "support/GameSceneFixture.h"

namespace {

class SortedTubePaymentTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    GetChipsPanel::RegisterTemplate();
    ArchiveDataHelper::SetNeedShowTerms(false);
    ArchiveDataHelper::UpdatePropCount(PropType::Undo, 9 - ArchiveDataHelper::GetPropCount(PropType::Undo), false);
    GameSceneHooks::PlayRewardedAds = [this](std::function<void(bool)> cb, const std::string& desc) {
      rewardedAds.push_back(desc);
      if (cb) cb(false);
    };
  }

  void TapUndo() {
    for (auto& b : GM()->gamePanel->propButtons)
      if (b && b->propType == PropType::Undo) TapNode(b->node());
    Step(2);
  }
  GetChipsPanel* ShowingChipPanel() {
    if (!PanelComponent::IsPanelShowing(PanelName::GetChipsPanel)) return nullptr;
    return PanelComponent::GetPanelByName<GetChipsPanel>(PanelName::GetChipsPanel);
  }
  // The first chip panel of a save multiplies for free: its claim pays base × multiplier.
  int32_t ClaimFirstChipPanel() {
    EXPECT_TRUE(StepUntil([this] { return ShowingChipPanel() != nullptr; }, 3));
    GetChipsPanel* panel = ShowingChipPanel();
    if (!panel) return 0;
    EXPECT_TRUE(StepUntil([panel] { return panel->doubleClaimBtn->IsInteractable(); }, 3));
    const int32_t paid = panel->baseChipCount * panel->randomFactor;
    TapCentre(panel->doubleClaimBtn->node());
    EXPECT_TRUE(StepUntil([] { return !GM()->IsChipClaimPending(); }, 3));
    StepSeconds(1.5f);
    return paid;
  }
  // The game quits and starts again. An archive written before the game kept its payments has no
  // list of paid tubes in its saved board.
  void Relaunch(bool archiveWithoutPayments) {
    ArchiveComponent::Save();
    if (archiveWithoutPayments) {
      eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
      auto text = store.FindString(ArchiveComponent::mGameArchiveDataTag);
      ASSERT_TRUE(text);
      nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text);
      ASSERT_EQ(j["gameLevelData"]["gameLevelRevertData"].erase("RewardedTubeColors"), 1u);
      ASSERT_TRUE(store.SetString(ArchiveComponent::mGameArchiveDataTag, j.dump()));
    }
    ArchiveComponent::ResetState();
    ASSERT_TRUE(RunTask(ArchiveComponent::LoadArchiveData()).value_or(false));
    LoadGame();
  }

  std::vector<std::string> rewardedAds;
};

TEST_F(SortedTubePaymentTest, ATubeUndoneAndSortedAgainPaysOnceAlsoAfterARelaunch) {
  const struct {
    const char* what;
    bool elsewhere;          // sorted again in the empty tube instead of its own place
    bool archiveWithoutList; // the relaunch reads an archive of an earlier version
  } cases[] = {
      {"in its place", false, false},
      {"in another tube", true, false},
      {"in its place, relaunched from an older archive", false, true},
      {"in another tube, relaunched from an older archive", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArchiveDataHelper::ClearLevelRevertData();
    ArchiveDataHelper::SetGameLevelId(9);
    StoreLayout({{0, 0, 0}, {0}, {1, 1, 1}, {1}, {}}, 2);
    LoadGame();
    const int32_t start = ArchiveDataHelper::Chip();
    Pour(1, 0);
    StepSeconds(1.5f);
    const int32_t first = ArchiveDataHelper::Chip() - start;
    ASSERT_GT(first, 0);
    ASSERT_EQ(ArchiveDataHelper::ChipRewardTimes(), 1);

    // Undo takes the cork off; the same colour sorted again pays nothing.
    auto sortAgain = [&] {
      TapUndo();
      ASSERT_FALSE(GM()->Board().GetTubeByIndex(0)->IsSortDone());
      if (c.elsewhere) {
        Pour(0, 4);
        Pour(1, 4);
      } else {
        Pour(1, 0);
      }
      StepSeconds(1.5f);
      ASSERT_TRUE(GM()->Board().GetTubeByIndex(c.elsewhere ? 4 : 0)->IsSortDone());
      EXPECT_EQ(ArchiveDataHelper::Chip() - start, first) << "paid twice";
      EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 1);
    };
    sortAgain();
    Relaunch(c.archiveWithoutList);
    EXPECT_EQ(ArchiveDataHelper::Chip() - start, first);
    if (c.elsewhere) {
      // Back to the first way of sorting it, then undone and sorted again after the relaunch.
      TapUndo();
      TapUndo();
      Pour(1, 0);
      StepSeconds(1.5f);
      EXPECT_EQ(ArchiveDataHelper::Chip() - start, first);
    }
    sortAgain();

    // The other colour is a tube of its own: it pays, as the second tube of the level.
    const int32_t before = ArchiveDataHelper::Chip();
    Pour(3, 2);
    EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), 2);
    EXPECT_EQ(ArchiveDataHelper::Chip() - before, GM()->rewardCount);
    EXPECT_GT(GM()->rewardCount, first) << "the second tube's reward rises";
    EXPECT_TRUE(StepUntil([] { return GM()->IsWin; }, 3));
    StepUntil([] { return GM() && !GM()->IsWin && !GM()->IsInitializing; }, 10);
  }
}

TEST_F(SortedTubePaymentTest, AChipTubeUndoneAndSortedAgainOpensNoSecondPanel) {
  ArchiveDataHelper::SetGameLevelId(8);
  ArchiveDataHelper::SetFirstGetChips(true);
  StoreLayout({{100, 100, 100}, {100}, {0, 0, 0}, {0}, {}}, 1);
  LoadGame();
  const int32_t start = ArchiveDataHelper::Chip();
  Pour(1, 0);
  const int32_t paid = ClaimFirstChipPanel();
  ASSERT_GT(paid, 0);
  EXPECT_EQ(ArchiveDataHelper::Chip() - start, paid);
  for (int round = 0; round < 2; ++round) {
    TapUndo();
    Pour(1, 0);
    EXPECT_FALSE(StepUntil([this] { return ShowingChipPanel() != nullptr; }, 2)) << "round " << round;
    EXPECT_TRUE(GM()->Board().GetTubeByIndex(0)->IsSortDone());
    EXPECT_EQ(ArchiveDataHelper::Chip() - start, paid) << "round " << round;
    if (round == 0) RestartApp();
  }
  EXPECT_TRUE(rewardedAds.empty());
}

TEST_F(SortedTubePaymentTest, TheChipPanelTakesNoTapUntilItsClaimIsIn) {
  // Two chip tubes: each pays. The first panel shows where its claim button sits.
  ArchiveDataHelper::SetGameLevelId(8);
  ArchiveDataHelper::SetFirstGetChips(true);
  StoreLayout({{100, 100, 100}, {100}, {100, 100, 100}, {100}, {0, 0, 0, 0}}, 1);
  LoadGame();
  Pour(1, 0);
  ASSERT_TRUE(StepUntil([this] { return ShowingChipPanel() != nullptr; }, 3));
  GetChipsPanel* panel = ShowingChipPanel();
  ASSERT_TRUE(StepUntil([panel] { return panel->doubleClaimBtn->IsInteractable(); }, 3));
  const eng::Rect claim = DrawnBounds(panel->doubleClaimBtn->node());
  const eng::Vec2 at{claim.x + claim.w / 2, claim.y + claim.h / 2};
  TapAt(at);
  ASSERT_TRUE(StepUntil([] { return !GM()->IsChipClaimPending(); }, 3));
  StepSeconds(1.5f);
  ASSERT_FALSE(ArchiveDataHelper::FirstGetChips());

  // The second chip tube: the player keeps tapping where the claim button will be, from the last
  // ball's landing on. Nothing starts an ad and nothing is lifted until the claim is in.
  const int32_t chips = ArchiveDataHelper::Chip();
  TapTube(3);
  StepSeconds(0.25f);
  TapTube(2);
  ASSERT_TRUE(StepUntil([] { return GM()->Board().GetTubeByIndex(2)->IsSortDone(); }, 5));
  int early = 0;
  for (int i = 0; i < 120; ++i) {
    GetChipsPanel* open = ShowingChipPanel();
    if (open && open->doubleClaimBtn->IsInteractable()) break;
    TapAt(at);
    ++early;
    EXPECT_TRUE(rewardedAds.empty()) << "tap " << early;
    EXPECT_EQ(GM()->Board().selectedTubeFrom(), nullptr) << "tap " << early;
  }
  EXPECT_GT(early, 10) << "the panel must wait for the pour's end and its own pop-in";
  ASSERT_TRUE(ShowingChipPanel());
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips);
  GameSceneFixture::Screenshot("scene", "chip_panel_after_pour");
  // Once it is in, the claim button is the claim button.
  TapAt(at);
  EXPECT_EQ(rewardedAds, std::vector<std::string>{GetChipsPanel::kDoubleClaimDesc});
}

}  // namespace
