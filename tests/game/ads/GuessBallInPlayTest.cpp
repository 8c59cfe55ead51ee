// The guess-ball game inside the running game scene, played through the pointer as a player plays
// it: the panel opened by the ad manager, Start and the cups tapped where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Launcher/GameContent.h"
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "Services/AdsManager.h"
#include "UIElements/GuessBall/BallCup.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCollector.h"
#include "support/GameSceneFixture.h"

namespace {

class GuessBallInPlayTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    RegisterGameContent();
    StoreLayout({{0, 1}, {1, 0}, {}}, 2);
    LoadGame();
  }

  // The next game of the check, as the ad manager opens it after a run of watched ads.
  GuessBallPanel* Open() {
    // Each round is a fresh check period: no verdict ends the series of games.
    ArchiveDataHelper::SetNextGuessBallDate(0);
    ArchiveDataHelper::SetGuessBallSuccessTimes(0);
    ArchiveDataHelper::SetGuessBallFailTimes(0);
    ArchiveDataHelper::SetAdPlaySuccessTimes(JsonConfigHelper::checkAdTimes());
    AdsManager::ShowGuessBallGame();
    StepSeconds(0.6f);  // the pop-in
    auto* p = PanelComponent::GetPanelByName<GuessBallPanel>(PanelName::GuessBallPanel);
    EXPECT_TRUE(p && PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
    return p;
  }
  void TapAt(eng::Vec2 p) {
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }
  static eng::Rect Drawn(const eng::Node* n) { return DrawnBounds(n); }
  static eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  static float Overlap(const eng::Rect& a, const eng::Rect& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
  }
  static float Overlap3(const eng::Rect& a, const eng::Rect& b, const eng::Rect& c) {
    float w = std::min({a.x + a.w, b.x + b.w, c.x + c.w}) - std::max({a.x, b.x, c.x});
    float h = std::min({a.y + a.h, b.y + b.h, c.y + c.h}) - std::max({a.y, b.y, c.y});
    return w > 0 && h > 0 ? w * h : 0;
  }
  static int Holder(GuessBallPanel* p) {
    for (int i = 0; i < 3; ++i)
      if (p->cupList[i]->IsBallIn) return i;
    return -1;
  }
  // The position of a graphic in the draw list (back to front), or -1.
  static int DrawIndex(const std::vector<eng::UiItem>& items, const eng::Graphic* g) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].graphic == g) return static_cast<int>(i);
    return -1;
  }
  void CloseByWinning(GuessBallPanel* p) {
    TapAt(Centre(Drawn(p->cupList[Holder(p)]->front->node())));
    StepSeconds(1.3f);
  }
};

// Every frame from Start to the hint: no cup covers the middle of another (where a player taps it),
// the three never pile up on one spot, and the ball stays inside the cup that holds it, drawn
// between that cup's back and front.
TEST_F(GuessBallInPlayTest, TheCupsNeverPileUpAndTheBallRidesInItsCup) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    Utils::SeedRandom(seed);
    GuessBallPanel* p = Open();
    ASSERT_TRUE(p);
    TapNode(p->startBnt->node());
    const int holder = Holder(p);
    ASSERT_GE(holder, 0) << "Start dropped the ball";
    std::vector<eng::UiItem> items;
    float worst = 0;
    for (int frame = 0; frame < 200; ++frame) {
      if (seed == 1 && (frame == 95 || frame == 155)) Shot("guessball_swap_frame" + std::to_string(frame));
      Step();
      eng::Rect r[3];
      for (int i = 0; i < 3; ++i) r[i] = Drawn(p->cupList[i]->front->node());
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          if (j == i) continue;
          EXPECT_FALSE(r[j].Contains(Centre(r[i]))) << "frame " << frame << ": cup " << j << " covers the middle of cup " << i;
        }
      worst = std::max(worst, Overlap3(r[0], r[1], r[2]));
      BallCup* cup = p->cupList[holder].get();
      // Until the drop ends the ball is on its way down into its cup.
      if (p->ball->node()->parent() != cup->BallRoot() ||
          std::fabs(p->ball->node()->rect().localPosition().y - GuessBallPanel::BallDropDestPosY[p->styleIndex]) > 0.5f)
        continue;
      eng::Vec2 ball = p->ball->node()->rect().position();
      EXPECT_TRUE(r[holder].Contains(ball)) << "frame " << frame << ": the ball left its cup";
      eng::UiCollector::Collect(items);
      const int back = DrawIndex(items, cup->back.get()), front = DrawIndex(items, cup->front.get()),
                at = DrawIndex(items, p->ball.get());
      EXPECT_TRUE(back < at && at < front) << "frame " << frame << ": back " << back << " ball " << at << " front "
                                           << front;
    }
    EXPECT_EQ(worst, 0) << "all three cups overlapped while swapping";
    CloseByWinning(p);
  }
}

// A tap on the cup drawn under the finger is a guess of that cup, at every stage of the game.
TEST_F(GuessBallInPlayTest, ATapIsAGuessOfTheCupDrawnUnderIt) {
  struct Moment {
    float after;    // seconds after Start
    bool holder;    // tap the cup with the ball, or the one after it
  };
  const Moment moments[] = {{0.5f, true}, {1.45f, true}, {1.85f, false}, {2.4f, true}, {2.7f, true}, {3.6f, true}};
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.after);
    eng::LogCapture log;
    GuessBallPanel* p = Open();
    ASSERT_TRUE(p);
    TapNode(p->startBnt->node());
    StepSeconds(m.after);
    const int holder = Holder(p);
    const int target = m.holder ? holder : (holder + 1) % 3;
    TapAt(Centre(Drawn(p->cupList[target]->front->node())));
    EXPECT_TRUE(log.Contains(m.holder ? "猜球结果：True" : "猜球结果：False"));
    EXPECT_FLOAT_EQ(p->cupList[target]->front->alpha(), 0) << "the tapped cup turned see-through";
    StepSeconds(1.3f);
    EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
  }
}

// A guess stops the game where it is: the cups stand still for the second the result shows, and
// nothing of that game goes on after the panel closes; the next opening waits for Start.
TEST_F(GuessBallInPlayTest, AGuessStopsEveryMotionAndTheNextGameWaitsForStart) {
  Utils::SeedRandom(5);
  GuessBallPanel* p = Open();
  ASSERT_TRUE(p);
  TapNode(p->startBnt->node());
  StepSeconds(0.5f);  // the ball is still on its way to its cup
  TapAt(Centre(Drawn(p->cupList[Holder(p)]->front->node())));
  eng::Vec2 at[3];
  for (int i = 0; i < 3; ++i) at[i] = p->cupList[i]->node()->rect().position();
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p->cupList[i]->node()->rect().position(), at[i]) << "cup " << i;
    EXPECT_FALSE(p->hand->activeSelf());
  }
  EXPECT_EQ(p->ball->node()->parent(), p->cupList[Holder(p)]->BallRoot()) << "the ball is shown in its cup";
  StepSeconds(5.0f);  // long past the swaps and the first hints
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));

  GuessBallPanel* next = Open();
  ASSERT_EQ(next, p);
  StepSeconds(1.0f);
  Shot("guessball_next_opening_before_start");
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    ASSERT_FALSE(next->hand->activeSelf()) << "the hint ran before Start, frame " << frame;
    for (int i = 0; i < 3; ++i)
      ASSERT_FLOAT_EQ(next->cupList[i]->node()->rect().localPosition().x, GuessBallPanel::CupsPosX[i]);
  }
  TapAt(Centre(Drawn(next->cupList[1]->front->node())));  // a Start is needed before any cup can be chosen
  StepSeconds(1.3f);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
}

// A wrong guess shows where the ball was for a second, then records the loss and closes.
TEST_F(GuessBallInPlayTest, TheRevealSaysRightOrWrong) {
  const struct {
    const char* what;
    bool right;
    const char* word;
  } cases[] = {{"the ball's cup", true, "Right!"}, {"another cup", false, "Wrong"}};
  for (const auto& c : cases) {
    GuessBallPanel* p = Open();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->resultText->node()->activeSelf()) << c.what << ": nothing is said before the guess";
    TapNode(p->startBnt->node());
    StepSeconds(3.6f);
    const int holder = Holder(p);
    // A lost check must not end this test's process: the panel is judged, the quit is not taken.
    TapAt(Centre(Drawn(p->cupList[c.right ? holder : (holder + 1) % 3]->front->node())));
    StepSeconds(0.3f);
    EXPECT_TRUE(p->resultText->node()->activeInHierarchy()) << c.what;
    EXPECT_EQ(p->resultText->text(), c.word) << c.what;
    Shot(std::string("guessball_reveal_") + (c.right ? "right" : "wrong"));
    StepSeconds(1.0f);
    PanelComponent::HidePanelIfShow(PanelName::DataErrorPanel);
    StepSeconds(0.5f);
  }
}

TEST_F(GuessBallInPlayTest, AWrongGuessIsCountedAtTheTapWhileTheRevealStillShows) {
  GuessBallPanel* p = Open();
  ASSERT_TRUE(p);
  TapNode(p->startBnt->node());
  StepSeconds(3.6f);
  const int holder = Holder(p);
  TapAt(Centre(Drawn(p->cupList[(holder + 1) % 3]->front->node())));
  Step();
  // Counted at the tap and on disk at once: ending the game during the reveal cannot take it back.
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 1);
  eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
  const auto stored = store.FindString(ArchiveComponent::mGameArchiveDataTag);
  ASSERT_TRUE(stored);
  EXPECT_EQ(nlohmann::json::parse(*stored)["othersData"]["GuessBallFailTimes"], 1);
  StepSeconds(0.5f);
  Shot("guessball_wrong_guess_reveal");
  // The reveal stays as it was: the ball's cup see-through, the ball lit, the panel up a second.
  EXPECT_FLOAT_EQ(p->cupList[holder]->front->alpha(), 0) << "the ball's cup is see-through";
  EXPECT_FLOAT_EQ(p->ball->alpha(), 0.9f);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
  StepSeconds(0.7f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
}

}  // namespace
