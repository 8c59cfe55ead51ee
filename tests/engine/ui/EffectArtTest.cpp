// The art the renderer generates for materials: the focus mask's holes and the sprite glow.
#include <gtest/gtest.h>

#include "engine/render/FocusMaskArt.h"
#include "engine/render/GlowArt.h"
#include "engine/ui/Material.h"

using namespace eng;

namespace {

TEST(FocusMask, HolesClearInsideAndDimOutside) {
  // Only the first hole is filled in. The second keeps its defaults, which open nothing.
  FocusHole holes[2];
  holes[0] = {{0, 0}, {100, 50}, 20};
  struct Case {
    Vec2 p;
    float alpha;
  };
  // The corner's arc has its centre at (80, 30) and radius 20. The point (95, 45) is 21.2 away and
  // dimmed, (85, 35) is 7.1 away and clear.
  const Case cases[] = {
      {{0, 0}, 0},      {{95, 0}, 0},     {{110, 0}, 1},  {{0, 60}, 1},
      {{95, 45}, 1},    // cut off by the rounded corner
      {{85, 35}, 0},    // just inside the corner's arc
      {{-95, -45}, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(FocusMaskArt::AlphaAt(c.p, holes), c.alpha, 0.01) << c.p.x << "," << c.p.y;
  EXPECT_NEAR(FocusMaskArt::AlphaAt({100, 0}, holes), 0.5f, 0.01);  // soft over one unit at the edge
}

TEST(FocusMask, ClosedHugeAndSecondHoles) {
  FocusHole holes[2];
  EXPECT_EQ(FocusMaskArt::AlphaAt({0, 0}, holes), 1);  // both closed
  holes[0] = {{0, 0}, {3000, 3000}, 40};
  EXPECT_EQ(FocusMaskArt::AlphaAt({1000, -900}, holes), 0);
  // Closes the first hole again, so that the next checks depend on the second alone.
  holes[0] = {};
  holes[1] = {{300, 300}, {10, 10}, 0};
  EXPECT_EQ(FocusMaskArt::AlphaAt({300, 300}, holes), 0);
  EXPECT_EQ(FocusMaskArt::AlphaAt({0, 0}, holes), 1);
  // The radius is cut to the half-size of 10. The point (309, 309) is 12.7 from the centre,
  // outside that circle, though the square hole with radius 0 would have contained it.
  holes[1].radius = 1000;  // rounding past the half-size makes a circle, not a wider hole
  EXPECT_EQ(FocusMaskArt::AlphaAt({309, 309}, holes), 1);
}

TEST(FocusMask, TextureIsRemadeInPlaceWhenTheSizeHolds) {
  std::shared_ptr<Texture> t;
  FocusHole holes[2];
  holes[0] = {{0, 0}, {100, 100}, 0};
  FocusMaskArt::Build(t, {-540, -960, 1080, 1920}, holes);
  ASSERT_TRUE(t);
  // The mask has one pixel per four units: 1080 / 4 = 270.
  EXPECT_EQ(t->Width(), 270);
  Texture* first = t.get();
  // Since the same texture object is reused, its pointer cannot show that the pixels changed. The
  // version has to grow instead.
  uint64_t v = t->Version();
  holes[0].halfSize = {0, 0};
  FocusMaskArt::Build(t, {-540, -960, 1080, 1920}, holes);
  EXPECT_EQ(t.get(), first);
  EXPECT_GT(t->Version(), v);
  // Row 240, column 135 is the middle of the mask. With four bytes per pixel, + 3 picks the alpha.
  EXPECT_EQ(t->Pixels()[(240 * 270 + 135) * 4 + 3], 255);  // centre dimmed now
}

// Makes a black sprite that is opaque in the middle, with a transparent margin of inset pixels.
// Only alpha is written, the colour bytes stay 0.
std::shared_ptr<Sprite> Square(int size, int inset) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
  for (int y = inset; y < size - inset; ++y)
    for (int x = inset; x < size - inset; ++x) px[(y * size + x) * 4 + 3] = 255;
  auto s = std::make_shared<Sprite>();
  s->name = "square";
  s->texture = std::make_shared<Texture>(size, size, std::move(px));
  s->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
  return s;
}

TEST(Glow, GrowsTheOutlineByItsWidthAndIsCached) {
  auto s = Square(20, 0);
  // A width of zero yields no texture, so a caller has to check for that.
  EXPECT_FALSE(GlowArt::Get(*s, 0).texture);
  GlowTexture g = GlowArt::Get(*s, 4);
  ASSERT_TRUE(g.texture);
  EXPECT_EQ(g.texture->Width(), 20 + 2 * g.pad);
  auto alphaAt = [&](int x, int y) { return g.texture->Pixels()[(y * g.texture->Width() + x) * 4 + 3]; };
  // The sprite starts g.pad pixels into the glow texture, so this is the centre of the 20-pixel
  // square in texture coordinates.
  int c = g.pad + 10;
  EXPECT_EQ(alphaAt(c, c), 255);
  EXPECT_GT(alphaAt(g.pad - 3, c), 80);   // 3 pixels outside the sprite: glowing
  EXPECT_EQ(alphaAt(0, 0), 0);            // far corner: nothing
  EXPECT_EQ(GlowArt::Get(*s, 4.1f).texture, g.texture);  // same quarter-pixel step
  // A width of 5 is four quarter-pixel steps beyond 4, so it needs its own texture.
  EXPECT_NE(GlowArt::Get(*s, 5).texture, g.texture);
}

TEST(MaterialParams, NamedValuesWithFallbacksAndCopies) {
  auto m = Material::Create(Material::kFocusMask);
  // Taken before the setters, as the version must rise when values change.
  uint64_t v = m->version();
  m->SetFloat("_Width", 3000);
  m->SetVector("_Center", {1, 2, 3, 0});
  m->SetColor("_GlowColor", Color(0, 1, 0, 1));
  EXPECT_GT(m->version(), v);
  EXPECT_EQ(m->GetFloat("_Width"), 3000);
  EXPECT_EQ(m->GetFloat("_Missing", 7), 7);
  EXPECT_EQ(m->GetVector("_Center").y, 2);
  EXPECT_TRUE(m->HasProperty("_GlowColor"));
  auto copy = m->Clone();
  // Writing to the clone must leave the original at 3000, so the two cannot share their values.
  copy->SetFloat("_Width", 1);
  EXPECT_EQ(m->GetFloat("_Width"), 3000);
  EXPECT_EQ(copy->shader(), Material::kFocusMask);
}

}  // namespace
