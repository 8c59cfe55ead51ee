// A frame that starts as the last one did is drawn on from a kept copy of the output where the two
// part. What it shows must be exactly what drawing every command shows, whatever changed: a colour
// on top or at the bottom, pixels of a texture changed in place, a texture swapped for another at
// the same address, an image gone, the clear colour.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "support/UiFixture.h"

using namespace eng;

namespace {

std::shared_ptr<Sprite> Checker(uint8_t a, uint8_t b) {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &px[(y * 16 + x) * 4];
      const uint8_t v = ((x / 4 + y / 4) % 2) ? a : b;
      p[0] = v, p[1] = static_cast<uint8_t>(255 - v), p[2] = 40, p[3] = 255;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(16, 16, std::move(px), "checker");
  s->rect = {0, 0, 16, 16};
  s->pixelsPerUnit = 0.1f;
  return s;
}

class FrameReuse : public UiFixture {
 public:
  RenderSystem& Render() { return *render_; }
  SdlRenderer& Sdl() { return static_cast<SdlRenderer&>(render_->renderer()); }
  int DifferenceFromAFullDraw() { return ::DifferenceFromAFullDraw(*render_); }
  void Build(bool opaqueBack) {
    if (opaqueBack) back = MakeImage("Back", {1080, 1920}, {540, 960}, Color(0.1f, 0.2f, 0.3f, 1));
    bottom = MakeImage("Bottom", {600, 300}, {540, 400}, Color(0.9f, 0.1f, 0.1f, 0.7f));
    middle = MakeImage("Middle", {400, 400}, {540, 960}, Color::White());
    middle->setSprite(Checker(200, 30));
    top = MakeImage("Top", {300, 200}, {540, 1500}, Color(0.1f, 0.9f, 0.1f, 0.8f));
  }
  // The checker and the top large enough that drawing again where they change costs about as much
  // as drawing everything.
  void BuildLarge() {
    Build(true);
    middle->node()->rect().setSizeDelta({1000, 900});
    top->node()->rect().setSizeDelta({1000, 800});
  }
  Image* back = nullptr;
  Image* bottom = nullptr;
  Image* middle = nullptr;
  Image* top = nullptr;
};

TEST_F(FrameReuse, AStillFrameIsCopiedWholeAndShowsWhatAFullDrawShows) {
  ASSERT_TRUE(render_);
  Build(true);
  Step(4);  // a frame seen twice is kept, the next is copied
  EXPECT_EQ(Sdl().reusedCommandCount(), static_cast<int>(render_->drawList().commands.size()));
  EXPECT_EQ(DifferenceFromAFullDraw(), 0);
  Step();
  EXPECT_EQ(Sdl().reusedCommandCount(), static_cast<int>(render_->drawList().commands.size()));
  EXPECT_EQ(DifferenceFromAFullDraw(), 0);
}

TEST_F(FrameReuse, EveryKindOfChangeShowsAtOnceAndInTheFramesAfter) {
  struct Case {
    const char* name;
    bool opaqueBack;
    std::function<void(FrameReuse&)> change;
    Vec2 where;      // a canvas point the change shows at
    bool reusesSome;  // the last frames after the change start from a kept copy again
  } cases[] = {
      {"the colour on top", true, [](FrameReuse& f) { f.top->setColor(Color(0.2f, 0.2f, 1, 1)); }, {540, 1500}, true},
      {"the colour at the bottom", true, [](FrameReuse& f) { f.bottom->setColor(Color(1, 1, 0, 1)); }, {540, 400},
       true},
      {"pixels changed in place", true,
       [](FrameReuse& f) {
         Texture& t = *f.middle->sprite()->texture;
         for (size_t i = 0; i < t.MutablePixels().size(); i += 4) t.MutablePixels()[i + 2] = 250;
         t.MarkChanged();
       },
       {540, 960}, true},
      {"another texture in the same image", true, [](FrameReuse& f) { f.middle->setSprite(Checker(90, 250)); },
       {540 - 150, 960 - 150}, true},
      {"an image gone", true, [](FrameReuse& f) { f.bottom->node()->SetActive(false); }, {540, 400}, true},
      {"the clear colour", false, [](FrameReuse& f) { f.Render().setClearColor(Color(0.5f, 0, 0.5f, 1)); },
       {100, 100}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    render_->setClearColor(Color::Black());
    Build(c.opaqueBack);
    Step(4);
    ASSERT_GT(Sdl().reusedCommandCount(), 0);
    const Color before = PixelAt(c.where);
    c.change(*this);
    int reused = 0;
    for (int frame = 0; frame < 4; ++frame) {
      SCOPED_TRACE(frame);
      Step();
      reused = Sdl().reusedCommandCount();
      EXPECT_FALSE(ColorNear(PixelAt(c.where), before)) << "the change does not show";
      EXPECT_EQ(DifferenceFromAFullDraw(), 0);
    }
    if (c.reusesSome) {
      EXPECT_GT(reused, 0);
    }
  }
}

// An animation on top of still art costs its own drawing: the frames draw on from the kept copy
// below it, or draw again only the part of the output it moves over.
TEST_F(FrameReuse, AnAnimationOnTopRedrawsOnlyItself) {
  Build(true);
  Step(3);
  const int total = static_cast<int>(render_->drawList().commands.size());
  const float scale = Screen::canvasScale();
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    top->node()->rect().setAnchoredPosition({540.f + static_cast<float>(frame + 1) * 7, 1500});
    Step();
    const int reused = Sdl().reusedCommandCount();
    const std::array<int, 4> region = Sdl().redrawnRegion();
    EXPECT_EQ(DifferenceFromAFullDraw(), 0);
    if (frame >= 2) {
      // The top image is 300 x 200 and moves 7 a frame: where it was and where it is.
      const float most = (300 + 7 + 4 / scale) * (200 + 4 / scale) * scale * scale;
      const bool ownPart = region[2] > region[0] &&
                           static_cast<float>((region[2] - region[0]) * (region[3] - region[1])) <= most;
      EXPECT_TRUE(reused == total - 1 || ownPart) << "reused " << reused << ", region " << region[0] << ","
                                                  << region[1] << " to " << region[2] << "," << region[3];
    }
  }
}

}  // namespace

namespace {

// Frames drawn on from the kept copy copy back only where the last frame drew over it, and frames
// drawn again in part draw only where it changed: art that moves, jumps, is clipped by a mask or
// goes away must leave no trace of where it was. Compared
// against a full draw only at the end (a comparison redraws the whole frame, and the frame after
// it would copy back everything).
TEST_F(FrameReuse, MovingArtLeavesNoTraceWhereItWas) {
  struct Case {
    const char* name;
    std::function<void(FrameReuse&, int)> move;
  } cases[] = {
      {"slides", [](FrameReuse& f, int i) { f.top->node()->rect().setAnchoredPosition({540.f + i * 9.f, 1500}); }},
      {"jumps across the window",
       [](FrameReuse& f, int i) { f.top->node()->rect().setAnchoredPosition({i % 2 ? 200.f : 880.f, i % 3 ? 300.f : 1700.f}); }},
      {"leaves the window",
       [](FrameReuse& f, int i) { f.top->node()->rect().setAnchoredPosition({540.f + i * 120.f, 1500}); }},
      {"grows, then goes",
       [](FrameReuse& f, int i) {
         f.top->node()->rect().setSizeDelta({300.f + i * 40.f, 200.f + i * 30.f});
         if (i == 9) f.top->node()->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    for (int frames : {5, 8, 10}) {
      SCOPED_TRACE(std::string(c.name) + ", frames " + std::to_string(frames));
      World::Reset();
      Build(true);
      Step(4);
      for (int i = 0; i < frames; ++i) {
        c.move(*this, i);
        Step();
      }
      // Drawn on from the kept copy, or again only where the art was and is.
      const std::array<int, 4> region = Sdl().redrawnRegion();
      EXPECT_TRUE(Sdl().reusedCommandCount() > 0 || region[2] > region[0]);
      EXPECT_EQ(DifferenceFromAFullDraw(), 0);
    }
  }
}

}  // namespace

namespace {

// Two animations that take turns (a ball lifted while a counter ticks) part from the last frame at
// two places in turn: the frames draw on from the lower of the two, not from the start each time.
TEST_F(FrameReuse, AnimationsTakingTurnsDrawOnFromTheLowerOfTheirCommands) {
  BuildLarge();
  Step(4);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    if (frame % 2)
      middle->node()->rect().setAnchoredPosition({540.f + static_cast<float>(frame) * 5, 960});
    else
      top->node()->rect().setAnchoredPosition({540.f + static_cast<float>(frame) * 7, 1500});
    Step();
    // From the third frame on, the backdrop under the checker comes from the kept copy.
    if (frame >= 2) {
      EXPECT_GE(Sdl().reusedCommandCount(), 1);
    }
  }
  EXPECT_EQ(DifferenceFromAFullDraw(), 0);
}

// A second animation starting below one that runs: the frame after the start draws on from the
// lower one's command already.
TEST_F(FrameReuse, AnAnimationStartingBelowTheRunningOneIsDrawnOnFromTheFrameAfter) {
  BuildLarge();
  Step(3);
  for (int frame = 0; frame < 6; ++frame) {
    top->node()->rect().setAnchoredPosition({540.f + static_cast<float>(frame + 1) * 7, 1500});
    Step();
  }
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    top->node()->rect().setAnchoredPosition({700.f - static_cast<float>(frame) * 7, 1500});
    middle->node()->rect().setAnchoredPosition({540.f + static_cast<float>(frame + 1) * 5, 960});
    Step();
    if (frame >= 1) {
      EXPECT_EQ(Sdl().reusedCommandCount(), 1);
    }
    EXPECT_EQ(DifferenceFromAFullDraw(), 0);
  }
}

}  // namespace

namespace {

// A small change under still art (a ball lifted under a panel) draws again only its own part of
// the output, every command there, and the kept copy stays right: when the change stops and the
// art on top moves instead, the frames draw on from the kept copy again.
TEST_F(FrameReuse, ASmallChangeUnderStillArtDrawsOnlyItsPartAndKeepsTheKeptCopyRight) {
  Build(true);
  Step(4);
  const int total = static_cast<int>(render_->drawList().commands.size());
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    middle->node()->rect().setAnchoredPosition({540.f + static_cast<float>(frame + 1) * 4, 960});
    Step();
    const std::array<int, 4> region = Sdl().redrawnRegion();
    ASSERT_GT(region[2], region[0]) << "drawn whole";
    const Pixels shown = Renderer::CapturePixels();
    EXPECT_LT((region[2] - region[0]) * (region[3] - region[1]), shown.width * shown.height / 4);
  }
  EXPECT_EQ(DifferenceFromAFullDraw(), 0);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    top->node()->rect().setAnchoredPosition({540.f - static_cast<float>(frame + 1) * 6, 1500});
    Step();
    // Two frames to see that only the top moves, then on from the kept copy below it.
    if (frame >= 2) {
      EXPECT_EQ(Sdl().reusedCommandCount(), total - 1);
    }
  }
  EXPECT_EQ(DifferenceFromAFullDraw(), 0);
}

}  // namespace

namespace {

// A panel's backdrop fading in over still art: every frame puts the kept copy back under the
// backdrop and dims it, in one pass; what shows is what drawing every command shows, with art on
// top of the backdrop and with an animation under it the frame after.
TEST_F(FrameReuse, ABackdropFadingOverStillArtShowsWhatAFullDrawShows) {
  MakeImage("Back", {1080, 1920}, {540, 960}, Color(0.1f, 0.2f, 0.3f, 1));
  Image* under = MakeImage("Under", {400, 400}, {540, 960}, Color::White());
  under->setSprite(Checker(200, 30));
  Image* dim = MakeImage("Dim", {1080, 1920}, {540, 960}, Color(0, 0, 0, 0.1f));
  Image* over = MakeImage("Over", {300, 300}, {540, 1400}, Color::White());
  over->setSprite(Checker(90, 250));
  Step(4);
  const int total = static_cast<int>(render_->drawList().commands.size());
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    dim->setColor(Color(0, 0, 0, 0.1f + 0.05f * static_cast<float>(frame)));
    if (frame == 8) under->node()->rect().setAnchoredPosition({500, 900});
    Step();
    if (frame >= 2 && (frame < 8 || frame > 10)) {
      EXPECT_EQ(Sdl().reusedCommandCount(), total - 2);  // the backdrop and what lies on it drawn
    }
    EXPECT_EQ(DifferenceFromAFullDraw(), 0);
  }
}

}  // namespace
