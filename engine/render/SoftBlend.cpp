#include "engine/render/SoftBlend.h"

#include <algorithm>
#include <vector>

namespace eng::soft {
namespace {

constexpr uint32_t kLanes = 0x00FF00FFu;  // two 8-bit channels a word, 16 bits apart

// p × (256 − w) + q × w, over 256, in both lane pairs; w in 0..256.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t rb = (((p & kLanes) * (256 - w) + (q & kLanes) * w) >> 8) & kLanes;
  const uint32_t ag = ((((p >> 8) & kLanes) * (256 - w) + ((q >> 8) & kLanes) * w) >> 8) & kLanes;
  return rb | (ag << 8);
}

// x × m / 255, rounded, for x and m in 0..255.
inline uint32_t Mul255(uint32_t x, uint32_t m) {
  const uint32_t t = x * m + 128;
  return (t + (t >> 8)) >> 8;
}

// A straight-alpha colour blended over dst with opacity a (0..255).
inline uint32_t Over(uint32_t rgb, uint32_t a, uint32_t dst) {
  if (a == 255) return 0xFF000000u | (rgb & 0x00FFFFFFu);
  const uint32_t w = a + (a >> 7);  // 0..256
  const uint32_t rb = (((rgb & kLanes) * w + (dst & kLanes) * (256 - w)) >> 8) & kLanes;
  const uint32_t g = ((((rgb >> 8) & 0xFFu) * w + ((dst >> 8) & 0xFFu) * (256 - w)) >> 8) & 0xFFu;
  const uint32_t alpha = a + Mul255(dst >> 24, 255 - a);
  return (alpha << 24) | (g << 8) | rb;
}

// The pixels of dst that are drawn: within clip and the target.
Box Visible(const Image32& target, Box dst, Box clip) {
  return {std::max({dst.x0, clip.x0, 0}), std::max({dst.y0, clip.y0, 0}), std::min({dst.x1, clip.x1, target.width}),
          std::min({dst.y1, clip.y1, target.height})};
}

// Where each output pixel samples along one axis: the first texel, the second and the weight of
// the second (0..256), texel centres on pixel centres and the edges clamped.
struct Taps {
  std::vector<int> first, second;
  std::vector<uint32_t> weight;
  void Make(int dstFrom, int dstSize, int srcFrom, int srcSize, int from, int to) {
    first.resize(static_cast<size_t>(to - from));
    second.resize(first.size());
    weight.resize(first.size());
    const int64_t step = (static_cast<int64_t>(srcSize) << 16) / dstSize;
    const int64_t start = step / 2 - 32768;
    for (int x = from; x < to; ++x) {
      const int64_t f = start + static_cast<int64_t>(x - dstFrom) * step;
      const size_t i = static_cast<size_t>(x - from);
      if (f <= 0) {
        first[i] = second[i] = srcFrom;
        weight[i] = 0;
        continue;
      }
      const int t = static_cast<int>(f >> 16);
      first[i] = srcFrom + std::min(t, srcSize - 1);
      second[i] = srcFrom + std::min(t + 1, srcSize - 1);
      weight[i] = static_cast<uint32_t>((f >> 8) & 0xFF);
    }
  }
};

}  // namespace

void BlendFill(const Image32& target, Box dst, Box clip, Tint c) {
  const Box v = Visible(target, dst, clip);
  if (v.x1 <= v.x0 || v.y1 <= v.y0 || c.a == 0) return;
  const uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  const uint32_t w = c.a + (c.a >> 7u);
  const uint32_t srcRb = (rgb & kLanes) * w, srcG = ((rgb >> 8) & 0xFFu) * w;
  for (int y = v.y0; y < v.y1; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (int x = v.x0; x < v.x1; ++x) {
      const uint32_t d = row[x];
      if (c.a == 255) {
        row[x] = 0xFF000000u | rgb;
        continue;
      }
      const uint32_t rb = ((srcRb + (d & kLanes) * (256 - w)) >> 8) & kLanes;
      const uint32_t g = ((srcG + ((d >> 8) & 0xFFu) * (256 - w)) >> 8) & 0xFFu;
      row[x] = ((c.a + Mul255(d >> 24, 255u - c.a)) << 24) | (g << 8) | rb;
    }
  }
}

void BlendCopy(const Image32& target, Box dst, Box clip, const Image32& source, Box src, Tint tint) {
  const Box v = Visible(target, dst, clip);
  const int dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0, sw = src.x1 - src.x0, sh = src.y1 - src.y0;
  if (v.x1 <= v.x0 || v.y1 <= v.y0 || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || tint.a == 0) return;
  thread_local Taps cols, rows;
  cols.Make(dst.x0, dw, src.x0, sw, v.x0, v.x1);
  rows.Make(dst.y0, dh, src.y0, sh, v.y0, v.y1);
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const int n = v.x1 - v.x0;
  for (int y = v.y0; y < v.y1; ++y) {
    const size_t ry = static_cast<size_t>(y - v.y0);
    const uint32_t* top = source.pixels + static_cast<size_t>(rows.first[ry]) * source.pitch;
    const uint32_t* bottom = source.pixels + static_cast<size_t>(rows.second[ry]) * source.pitch;
    const uint32_t wy = rows.weight[ry];
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch + v.x0;
    for (int i = 0; i < n; ++i) {
      const int a = cols.first[static_cast<size_t>(i)], b = cols.second[static_cast<size_t>(i)];
      const uint32_t wx = cols.weight[static_cast<size_t>(i)];
      uint32_t texel = wx ? Lerp(top[a], top[b], wx) : top[a];
      if (wy) texel = Lerp(texel, wx ? Lerp(bottom[a], bottom[b], wx) : bottom[a], wy);
      const uint32_t alpha = Mul255(texel >> 24, tint.a);
      if (alpha == 0) continue;
      if (!white)
        texel = (Mul255((texel >> 16) & 0xFFu, tint.r) << 16) | (Mul255((texel >> 8) & 0xFFu, tint.g) << 8) |
                Mul255(texel & 0xFFu, tint.b);
      out[i] = Over(texel, alpha, out[i]);
    }
  }
}

}  // namespace eng::soft
