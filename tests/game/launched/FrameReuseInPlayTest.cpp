// The software renderer draws a frame on from a kept copy of the last frame where the two part. In
// the launched game (panels opened over the board and closed again, then a level played to its end
// by the built-in player) each frame must show what drawing all of its commands shows.
#include <algorithm>
#include <cstdlib>

#include "Autoplay/Autoplay.h"
#include "LaunchedGameFixture.h"
#include "support/UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace {

// After the render pass of every third frame (a full draw under the sanitizers is slow): the frame
// drawn again with every command, compared. A wrong copy stays on screen until the frames part
// elsewhere, so it is met within a few frames.
class FullDrawCheck final : public eng::FrameSystem {
 public:
  explicit FullDrawCheck(eng::RenderSystem& render) : render_(render) {}
  int Order() const override { return 101; }  // right after the render pass
  void Render() override {
    if (++seen % 3 != 0) return;
    const int reused = static_cast<eng::SdlRenderer&>(render_.renderer()).reusedCommandCount();
    const int worst = DifferenceFromAFullDraw(render_);
    ++frames;
    framesReused += reused > 0;
    if (worst > worstDifference) {
      worstDifference = worst;
      worstFrame = seen;
    }
  }
  int seen = 0, frames = 0, framesReused = 0, worstDifference = 0, worstFrame = 0;

 private:
  eng::RenderSystem& render_;
};

class FrameReuseInPlay : public launched::LaunchedGame {
 protected:
  void TearDown() override {
    if (check_) app_.RemoveSystem(check_.get());
  }
  std::unique_ptr<FullDrawCheck> check_;
};

TEST_F(FrameReuseInPlay, FramesOfALevelAndOfEachPanelShowWhatAFullDrawShows) {
  Boot();
  ASSERT_TRUE(platform_.render());
  check_ = std::make_unique<FullDrawCheck>(*platform_.render());
  app_.AddSystem(check_.get());
  for (PanelName name : {PanelName::SettingPanel, PanelName::SkinPanel, PanelName::ReStartPanel,
                         PanelName::WalletPanel, PanelName::GetChipsPanel}) {
    SCOPED_TRACE(ToString(name));
    ASSERT_TRUE(PanelComponent::ShowPanel(name));
    RunSeconds(0.7f);
    PanelComponent::HidePanelIfShow(name);
    RunSeconds(0.5f);
  }
  Autoplay* player = Autoplay::Begin(1);
  ASSERT_TRUE(RunUntil([&] { return player->finished(); }, 120 * 60));
  EXPECT_EQ(player->levelsWon, 1);
  EXPECT_GT(check_->frames, 300);
  EXPECT_GT(check_->framesReused, check_->frames / 2) << "frames seldom start from the kept copy";
  // A region kept stretched and one stretched in the frame may differ by a step or two.
  EXPECT_LE(check_->worstDifference, 3) << "at frame " << check_->worstFrame;
}

}  // namespace
