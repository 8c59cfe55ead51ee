// Stretched regions (9-slice middles and edges shown larger or smaller than their texels) are kept
// at their shown size once they are drawn the same in two frames. The kept copy must draw what a
// fresh stretch draws, and must never outlive the pixels, the sprite or the size it was made for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/UiFixture.h"
#include "engine/ui/RectMask.h"

using namespace eng;

namespace {

const Color kWhite{1, 1, 1, 1};

// A 30 x 30 page: a 10-texel red frame around a middle whose left half is `left` and right half
// `right` (the same colour for a middle of one colour).
std::shared_ptr<Sprite> FramedSprite(const uint8_t left[4], const uint8_t right[4]) {
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      uint8_t* p = &px[(y * 30 + x) * 4];
      bool frame = x < 10 || y < 10 || x >= 20 || y >= 20;
      const uint8_t red[4] = {255, 0, 0, 255};
      const uint8_t* c = frame ? red : (x < 15 ? left : right);
      for (int i = 0; i < 4; ++i) p[i] = c[i];
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(30, 30, std::move(px), "framed");
  s->rect = {0, 0, 30, 30};
  s->border = {10, 10, 10, 10};
  s->pixelsPerUnit = 0.5f;  // borders are 20 canvas units, 10 window pixels
  return s;
}

class StretchedRegions : public UiFixture {
 protected:
  SdlRenderer& Sdl() { return static_cast<SdlRenderer&>(render_->renderer()); }
  Image* Sliced(const std::shared_ptr<Sprite>& s, Vec2 size, Color tint, Node* parent = nullptr) {
    MakeImage("Back", {1080, 1920}, {540, 960}, Color(0.2f, 0.3f, 0.4f, 1), parent);
    Image* img = MakeImage("Panel", size, {540, 960}, tint, parent);
    img->setSprite(s);
    img->setType(Image::Type::Sliced);
    return img;
  }
};

TEST_F(StretchedRegions, KeptCopiesDrawWhatAFreshStretchDraws) {
  const uint8_t green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255}, halfYellow[4] = {255, 255, 0, 128};
  struct Case {
    const char* name;
    const uint8_t* left;
    const uint8_t* right;
    Color tint;
  } cases[] = {
      {"two colours", green, blue, kWhite},
      {"two colours, tinted and translucent", green, blue, Color(0.5f, 1, 1, 0.6f)},
      {"one colour, drawn as a fill", green, green, Color(1, 0.5f, 1, 1)},
      {"one translucent colour under a translucent tint", halfYellow, halfYellow, Color(1, 1, 1, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    Sliced(FramedSprite(c.left, c.right), {600, 200}, c.tint);
    Step();
    Pixels fresh = Renderer::CapturePixels();
    Step(3);
    ASSERT_GT(Sdl().stretchedRegionCount(), 0);
    EXPECT_LE(MaxChannelDifference(fresh, Renderer::CapturePixels()), 3);
  }
}

// A region of one colour is a fill of that colour at any size, from its first frame: a panel popping
// in shows a new size every frame, and its middle must be the middle's colour under the tint, edge
// to edge, in every one.
TEST_F(StretchedRegions, ARegionOfOneColourShowsItsColourAtEverySize) {
  const uint8_t green[4] = {0, 255, 0, 255}, halfYellow[4] = {255, 255, 0, 128};
  struct Case {
    const char* name;
    const uint8_t* middle;
    Color tint;
    Color middleShown, frameShown;  // over the backdrop (0.2, 0.3, 0.4)
  } cases[] = {
      {"opaque, tinted", green, Color(1, 0.5f, 1, 1), Color(0, 0.5f, 0, 1), Color(1, 0, 0, 1)},
      {"translucent under a translucent tint", halfYellow, Color(1, 1, 1, 0.5f), Color(0.40f, 0.48f, 0.30f, 1),
       Color(0.6f, 0.15f, 0.2f, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    Image* img = Sliced(FramedSprite(c.middle, c.middle), {600, 200}, c.tint);
    for (int frame = 0; frame < 8; ++frame) {
      SCOPED_TRACE(frame);
      const float w = 600.f + 37.f * static_cast<float>(frame);
      img->rect().setSizeDelta({w, 200});
      Step();
      const float left = 540 - w / 2 + 20;  // where the middle begins (borders are 20 units)
      EXPECT_TRUE(ColorNear(PixelAt({540, 960}), c.middleShown));
      EXPECT_TRUE(ColorNear(PixelAt({left + 3, 960}), c.middleShown));
      EXPECT_TRUE(ColorNear(PixelAt({left - 3, 960}), c.frameShown));
      EXPECT_TRUE(ColorNear(PixelAt({540, 1040 - 3}), c.middleShown));
      EXPECT_TRUE(ColorNear(PixelAt({540, 1040 + 3}), c.frameShown));
    }
    // Its left half turns white: no longer one colour, drawn as it now is.
    Texture& t = *img->sprite()->texture;
    for (int y = 10; y < 20; ++y)
      for (int x = 10; x < 15; ++x)
        for (int i = 0; i < 4; ++i) t.MutablePixels()[(y * 30 + x) * 4 + i] = 255;
    t.MarkChanged();
    Step();
    EXPECT_FALSE(ColorNear(PixelAt({540 - 150, 960}), c.middleShown));
    EXPECT_TRUE(ColorNear(PixelAt({540 + 150, 960}), c.middleShown));
  }
}

TEST_F(StretchedRegions, KeptCopiesStayInsideTheirMask) {
  const uint8_t green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
  Node* view = MakeRect("Viewport", {500, 150}, {740, 990});  // x 490..990, y 915..1065
  view->AddComponent<RectMask>();
  Sliced(FramedSprite(green, blue), {600, 200}, kWhite, view);  // middle x 260..820, y 880..1040
  Step(4);
  ASSERT_GT(Sdl().stretchedRegionCount(), 0);
  EXPECT_TRUE(ColorNear(PixelAt({600, 960}), Color(0, 0, 1, 1)));
  EXPECT_TRUE(ColorNear(PixelAt({510, 1000}), Color(0, 1, 0, 1)));
  // The backdrop is inside the mask too: outside it the frame stays cleared.
  EXPECT_TRUE(ColorNear(PixelAt({400, 960}), Color(0, 0, 0, 1)));  // left of the mask
  EXPECT_TRUE(ColorNear(PixelAt({600, 900}), Color(0, 0, 0, 1)));  // below it
}

TEST_F(StretchedRegions, ChangedPixelsAreDrawnInTheNextFrame) {
  const uint8_t green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
  auto s = FramedSprite(green, blue);
  Sliced(s, {600, 200}, kWhite);
  Step(4);
  ASSERT_GT(Sdl().stretchedRegionCount(), 0);
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960}), Color(0, 1, 0, 1)));
  // The middle's left half turns white.
  auto& px = s->texture->MutablePixels();
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 15; ++x)
      for (int i = 0; i < 4; ++i) px[(y * 30 + x) * 4 + i] = 255;
  s->texture->MarkChanged();
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960}), kWhite));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 100, 960}), Color(0, 0, 1, 1)));
}

TEST_F(StretchedRegions, AnotherSpriteOrAnotherSizeIsDrawnAsItIs) {
  const uint8_t green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255}, white[4] = {255, 255, 255, 255};
  Image* img = Sliced(FramedSprite(green, blue), {600, 200}, kWhite);
  Step(4);
  ASSERT_GT(Sdl().stretchedRegionCount(), 0);

  // Another sprite of the same layout in the same place.
  img->setSprite(FramedSprite(blue, white));
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960}), Color(0, 0, 1, 1)));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 100, 960}), kWhite));
  Step(3);
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960}), Color(0, 0, 1, 1)));

  // Wider: the red frame moves out with the edges and the middle's halves follow; each size drawn
  // over two frames is compared with a fresh stretch of it in a scene of its own.
  for (float w : {900.f, 400.f, 900.f}) {
    SCOPED_TRACE(w);
    img->rect().setSizeDelta({w, 200});
    Step(3);
    Pixels kept = Renderer::CapturePixels();
    EXPECT_TRUE(ColorNear(PixelAt({540 - w / 2 + 8, 960}), Color(1, 0, 0, 1)));
    EXPECT_TRUE(ColorNear(PixelAt({540 - w / 2 + 30, 960}), Color(0, 0, 1, 1)));
    EXPECT_TRUE(ColorNear(PixelAt({540 + w / 2 - 30, 960}), kWhite));
    World::Reset();
    Image* again = Sliced(FramedSprite(blue, white), {w, 200}, kWhite);
    Step();
    EXPECT_LE(MaxChannelDifference(kept, Renderer::CapturePixels()), 3);
    img = again;
  }
}

}  // namespace
