// Shrinking art once for the window: area averages, no dark fringes from transparent pixels, and
// opaque art stays opaque.
#include <gtest/gtest.h>

#include <cmath>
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

// Halving exactly (reference-size art in a 540-wide window) is each 2 x 2 block's alpha-weighted
// mean, rounded half up, and its mean alpha: what shrinking by any other factor gives for a block.
TEST(TextureScale, ExactHalvingIsTheAlphaWeightedMeanOfEachBlock) {
  struct Case {
    const char* name;
    int alphaLow, alphaHigh;  // alpha drawn from this range; 0..0 gives clear pixels
  };
  const Case cases[] = {{"opaque", 255, 255}, {"translucent", 1, 254}, {"edges", 0, 255}, {"clear", 0, 0}};
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 24; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = 38, h = 22;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(next());
      const int span = c.alphaHigh - c.alphaLow + 1;
      px[i + 3] = static_cast<uint8_t>(c.alphaLow + static_cast<int>(next()) % span);
    }
    std::vector<uint8_t> out;
    DownscaleRgba(px.data(), w, h, w / 2, h / 2, out);
    ASSERT_EQ(out.size(), static_cast<size_t>(w / 2) * (h / 2) * 4);
    int mismatches = 0;
    for (int oy = 0; oy < h / 2; ++oy)
      for (int ox = 0; ox < w / 2; ++ox) {
        double a = 0, sum[3] = {0, 0, 0};
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const uint8_t* p = &px[((static_cast<size_t>(oy) * 2 + dy) * w + ox * 2 + dx) * 4];
            a += p[3];
            for (int k = 0; k < 3; ++k) sum[k] += static_cast<double>(p[3]) * p[k];
          }
        const uint8_t* q = &out[(static_cast<size_t>(oy) * (w / 2) + ox) * 4];
        uint8_t want[4] = {0, 0, 0, 0};
        if (a > 0) {
          for (int k = 0; k < 3; ++k) want[k] = static_cast<uint8_t>(std::floor(sum[k] / a + 0.5));
          want[3] = static_cast<uint8_t>(std::floor(a / 4 + 0.5));
        }
        for (int k = 0; k < 4; ++k) mismatches += q[k] != want[k];
      }
    EXPECT_EQ(mismatches, 0);
  }
}

// The renderer takes big pages in a band of rows a frame: the bands put together must be the shrink
// made at once, byte for byte, for the exact halving and the general averaging alike, whatever the
// band height (one row, a few, more than there are).
TEST(TextureScale, BandsPutTogetherAreTheWholeShrink) {
  struct Case {
    const char* name;
    int w, h, outW, outH;
  } cases[] = {{"exact half", 40, 22, 20, 11}, {"odd sizes", 37, 23, 18, 11}, {"a third across", 30, 9, 10, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> px(static_cast<size_t>(c.w) * c.h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + i / 5) % 251);
    for (size_t i = 3; i < px.size(); i += 36) px[i] = 0;  // some clear texels: the alpha weighting shows
    std::vector<uint8_t> whole;
    DownscaleRgba(px.data(), c.w, c.h, c.outW, c.outH, whole);
    for (int band : {1, 3, 100}) {
      // Garbage first: a band writes every byte of its rows, clear ones too.
      std::vector<uint8_t> banded(whole.size(), 0xAB);
      for (int y = 0; y < c.outH; y += band)
        eng::DownscaleRgbaRows(px.data(), c.w, c.h, c.outW, c.outH, y, std::min(c.outH, y + band),
                               banded.data() + static_cast<size_t>(y) * c.outW * 4);
      EXPECT_EQ(banded, whole) << "bands of " << band;
    }
  }
}
