// Image geometry: fills cover their share of the rect, slices keep borders, native size and
// preserve-aspect.
#include <gtest/gtest.h>

#include <cmath>

#include "support/UiFixture.h"

using namespace eng;

namespace {

// Sums half the cross product of each triangle's edges. The absolute value makes winding
// irrelevant, but overlapping triangles count twice. Testing i + 2 against the size avoids the
// unsigned wrap that size() - 2 would have on an empty list, which gives 0.
float Area(const DrawList& l) {
  float a = 0;
  for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
    const Vertex& p = l.vertices[l.indices[i]];
    const Vertex& q = l.vertices[l.indices[i + 1]];
    const Vertex& r = l.vertices[l.indices[i + 2]];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

// The limits start inverted so that the first vertex replaces them all. An empty list therefore
// gives a negative width and height, not a zero rect.
Rect Bounds(const DrawList& l) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& v : l.vertices) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

class ImageGeometry : public UiFixture {
 protected:
  // Fills a fresh list straight from the image, so a test can change a property and measure again
  // without running a frame.
  DrawList Build(Image* img) {
    DrawList l;
    img->Populate(l, {});
    return l;
  }
  // Opaque white pixels, with the sprite's rect covering the whole texture.
  std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::make_shared<Texture>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255));
    s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return s;
  }
};

TEST_F(ImageGeometry, RadialFillCoversItsShareForEveryOrigin) {
  Image* img = MakeImage("Clock", {300, 200}, {540, 960}, Color::White());
  img->setType(Image::Type::Filled);
  img->setFillMethod(Image::FillMethod::Radial360);
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false})
      for (float f : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f}) {
        img->setFillOrigin(origin);
        img->setFillClockwise(cw);
        img->setFillAmount(f);
        // Angles are taken on the unit square: each eighth of a turn (centre to a corner and to
        // an edge's middle) covers an eighth of the area.
        EXPECT_NEAR(Area(Build(img)), 300 * 200 * f, 300 * 200 * 0.002f) << origin << cw << f;
        // For f = 0.25 the amount is 0.19, so the area must lie between one eighth and two eighths
        // of the rect. This catches a fill that only moves in whole eighths.
        img->setFillAmount(f - 0.06f);  // in between: less, but more than the eighth before
        float between = Area(Build(img));
        EXPECT_LT(between, 300 * 200 * f);
        EXPECT_GT(between, 300 * 200 * (f - 0.125f));
      }
  // An empty fill must give no triangles at all, not ones without area.
  img->setFillAmount(0);
  EXPECT_TRUE(Build(img).indices.empty());
}

TEST_F(ImageGeometry, LinearFillsTakeTheirEnd) {
  Image* img = MakeImage("Bar", {400, 100}, {540, 960}, Color::White());
  img->setType(Image::Type::Filled);
  struct Case {
    Image::FillMethod m;
    int origin;
    Rect expect;
  };
  // The bar spans x 340 to 740 and y 910 to 1010. A quarter is 100 wide or 25 high, so the right
  // fill starts at 740 - 100 = 640 and the top one at 1010 - 25 = 985, as y grows upwards.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::OriginLeft, {340, 910, 100, 100}},
      {Image::FillMethod::Horizontal, Image::OriginRight, {640, 910, 100, 100}},
      {Image::FillMethod::Vertical, Image::OriginBottom, {340, 910, 400, 25}},
      {Image::FillMethod::Vertical, Image::OriginTop, {340, 985, 400, 25}},
  };
  for (const Case& c : cases) {
    img->setFillMethod(c.m);
    img->setFillOrigin(c.origin);
    img->setFillAmount(0.25f);
    Rect b = Bounds(Build(img));
    EXPECT_NEAR(b.x, c.expect.x, 0.01);
    EXPECT_NEAR(b.y, c.expect.y, 0.01);
    EXPECT_NEAR(b.w, c.expect.w, 0.01);
    EXPECT_NEAR(b.h, c.expect.h, 0.01);
  }
  // Amounts above 1 are clamped, so the getter returns 1 and not the value passed in.
  img->setFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);
}

TEST_F(ImageGeometry, SlicedBordersShrinkTogetherWhenTheRectIsSmall) {
  Image* img = MakeImage("Panel", {30, 200}, {540, 960}, Color::White());
  auto s = MakeSprite(40, 40);
  // The first two borders are the left and right ones. Together they take all 40 pixels of the
  // sprite's width.
  s->border = {20, 20, 10, 10};
  img->setSprite(s);
  img->setType(Image::Type::Sliced);
  DrawList l = Build(img);
  // The shrunken borders must still fill the rect exactly, without overlap or gap.
  EXPECT_NEAR(Area(l), 30 * 200, 0.5);
  // Left and right borders (20 + 20 > 30) become 15 each: no centre column.
  int quads = static_cast<int>(l.indices.size()) / 6;
  EXPECT_EQ(quads, 6);
  // At 200 wide the borders fit and leave a centre column of 160, so all 3 x 3 quads appear.
  img->rect().setSize({200, 200});
  EXPECT_EQ(static_cast<int>(Build(img).indices.size()) / 6, 9);
}

TEST_F(ImageGeometry, NativeSizeAndPreserveAspect) {
  Image* img = MakeImage("Icon", {10, 10}, {540, 960}, Color::White());
  auto s = MakeSprite(200, 100);
  s->pixelsPerUnit = 2;
  img->setSprite(s);
  // Size is pixels over pixels per unit: 200 / 2 by 100 / 2.
  img->SetNativeSize();
  EXPECT_EQ(img->rect().size(), (Vec2{100, 50}));
  img->rect().setSize({300, 300});
  // The 2:1 sprite is limited by the width of the square, so it is drawn 300 x 150 and centred on
  // y = 960.
  img->setPreserveAspect(true);
  Rect b = Bounds(Build(img));
  EXPECT_NEAR(b.w, 300, 0.01);
  EXPECT_NEAR(b.h, 150, 0.01);
  EXPECT_NEAR(b.y + b.h / 2, 960, 0.01);
}

TEST_F(ImageGeometry, RotationAndScaleReachTheVertices) {
  Image* img = MakeImage("Tube", {100, 340}, {540, 960}, Color::White());
  img->rect().setLocalRotation(90);
  Rect b = Bounds(Build(img));
  EXPECT_NEAR(b.w, 340, 0.01);
  EXPECT_NEAR(b.h, 100, 0.01);
  // Undone first, so that the halved width comes from 100 and gives 50. Still rotated, it would be
  // 170.
  img->rect().setLocalRotation(0);
  img->rect().setLocalScale(0.5f);
  b = Bounds(Build(img));
  EXPECT_NEAR(b.w, 50, 0.01);
}

}  // namespace
