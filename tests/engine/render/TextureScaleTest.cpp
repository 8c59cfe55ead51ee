// Shrinking art once for the window: area averages, no dark fringes from transparent pixels, and
// opaque art stays opaque.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TextureScale.h"

using eng::DownscaleRgba;

namespace {
std::vector<uint8_t> Fill(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
  return px;
}
}  // namespace

TEST(TextureScale, HalvingAveragesEachTwoByTwoBlock) {
  // Columns alternate black and white: every output pixel is mid grey.
  std::vector<uint8_t> px = Fill(4, 2, 0, 0, 0, 255);
  for (int y = 0; y < 2; ++y)
    for (int x = 1; x < 4; x += 2)
      for (int c = 0; c < 3; ++c) px[(y * 4 + x) * 4 + c] = 255;
  std::vector<uint8_t> out;
  DownscaleRgba(px.data(), 4, 2, 2, 1, out);
  ASSERT_EQ(out.size(), 2u * 1 * 4);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(out[i * 4], 128, 1);
    EXPECT_EQ(out[i * 4 + 3], 255);
  }
}

TEST(TextureScale, TransparentNeighboursLendNoColourAndOpaqueStaysOpaque) {
  // A red pixel beside a transparent black one: half covered, but still pure red.
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 0, 0};
  std::vector<uint8_t> out;
  DownscaleRgba(px.data(), 2, 1, 1, 1, out);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 0);
  EXPECT_NEAR(out[3], 128, 1);
  // An uneven factor over opaque art keeps every alpha at 255 and the colour exact.
  std::vector<uint8_t> solid = Fill(13, 7, 10, 200, 30, 255);
  DownscaleRgba(solid.data(), 13, 7, 5, 3, out);
  ASSERT_EQ(out.size(), 5u * 3 * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    EXPECT_EQ(out[i], 10);
    EXPECT_EQ(out[i + 1], 200);
    EXPECT_EQ(out[i + 3], 255);
  }
}
