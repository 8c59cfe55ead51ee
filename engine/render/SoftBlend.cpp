#include "engine/render/SoftBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
  const uint32_t alpha = (255 * w + (dst >> 24) * (256 - w)) >> 8;  // as the vector lanes blend it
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

// Two pixels' channels in 16-bit lanes (B, G, R, A of the first, then of the second).
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));

inline U16x8 Load2(const uint32_t* p) {
  U8x8 b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, U16x8);
}
inline void Store2(uint32_t* p, U16x8 v) {
  const U8x8 b = __builtin_convertvector(v, U8x8);
  std::memcpy(p, &b, sizeof b);
}

// Two output pixels of a stretched copy: each the mix of texels first and first + 1 of the mixed
// rows (the weight of the second four times for each pixel in weights), tinted, blended over
// out[0..1] (or, without kBlend, stored as they are).
template <bool kTwoRows, bool kBlend>
inline void CopyPair(const uint32_t* top, const uint32_t* bottom, U16x8 wy, U16x8 wyInv, int a0, int a1,
                     const uint16_t* weights, U16x8 tint, uint32_t* out) {
  U16x8 v0 = Load2(top + a0), v1 = Load2(top + a1);
  if (kTwoRows) {
    v0 = (v0 * wyInv + Load2(bottom + a0) * wy) >> 8;
    v1 = (v1 * wyInv + Load2(bottom + a1) * wy) >> 8;
  }
  const U16x8 lo = __builtin_shufflevector(v0, v1, 0, 1, 2, 3, 8, 9, 10, 11);
  const U16x8 hi = __builtin_shufflevector(v0, v1, 4, 5, 6, 7, 12, 13, 14, 15);
  U16x8 w;
  std::memcpy(&w, weights, sizeof w);
  const U16x8 full = {256, 256, 256, 256, 256, 256, 256, 256};
  U16x8 src = (lo * (full - w) + hi * w) >> 8;
  if (!kBlend) {  // the texels as they are, for a copy kept at this size
    Store2(out, src);
    return;
  }
  src = (src * tint) >> 8;
  U16x8 alpha = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
  alpha += alpha >> 7;  // 0..256
  const U16x8 colour = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
  const U16x8 opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  src = (src & colour) | opaque;  // blended as 255 the alpha lane gives a + dst alpha × (1 − a)
  Store2(out, (src * alpha + Load2(out) * (full - alpha)) >> 8);
}

}  // namespace

namespace {

// The rows of BlendFill: the colour blended over in[x0, x1), written to out[x0, x1).
struct FillLanes {
  uint32_t opaque;
  U16x8 src, keep;
  explicit FillLanes(Tint c) {
    opaque = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    // Two pixels at a time in the vector lanes: colour × w + dst × (256 − w), over 256, and the
    // alpha lane blended as 255 gives a + dst alpha × (1 − a).
    const uint16_t w = static_cast<uint16_t>(c.a + (c.a >> 7)), inv = static_cast<uint16_t>(256 - w);
    src = U16x8{static_cast<uint16_t>(c.b * w), static_cast<uint16_t>(c.g * w), static_cast<uint16_t>(c.r * w),
                static_cast<uint16_t>(255 * w), static_cast<uint16_t>(c.b * w), static_cast<uint16_t>(c.g * w),
                static_cast<uint16_t>(c.r * w), static_cast<uint16_t>(255 * w)};
    keep = U16x8{inv, inv, inv, inv, inv, inv, inv, inv};
  }
  void Span(const uint32_t* in, uint32_t* out, int x0, int x1, bool solid) const {
    if (solid) {
      std::fill(out + x0, out + x1, opaque);
      return;
    }
    int x = x0;
    for (; x + 1 < x1; x += 2) Store2(out + x, (src + Load2(in + x) * keep) >> 8);
    if (x < x1) {
      uint32_t pair[2] = {in[x], in[x]};
      Store2(pair, (src + Load2(pair) * keep) >> 8);
      out[x] = pair[0];
    }
  }
};

}  // namespace

void BlendFill(const Image32& target, Box dst, Box clip, Tint c) {
  const Box v = Visible(target, dst, clip);
  if (v.x1 <= v.x0 || v.y1 <= v.y0 || c.a == 0) return;
  const FillLanes lanes(c);
  for (int y = v.y0; y < v.y1; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    lanes.Span(row, row, v.x0, v.x1, c.a == 255);
  }
}

void BlendFillFrom(const Image32& target, const Image32& below, Box dst, Box clip, Box from, Tint c) {
  const Box v = Visible(target, dst, clip);
  if (v.x1 <= v.x0 || v.y1 <= v.y0) return;
  const FillLanes lanes(c);
  const int fx0 = std::clamp(from.x0, v.x0, v.x1), fx1 = std::clamp(from.x1, fx0, v.x1);
  for (int y = v.y0; y < v.y1; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    if (y < from.y0 || y >= from.y1 || fx1 <= fx0) {
      if (c.a > 0) lanes.Span(row, row, v.x0, v.x1, c.a == 255);
      continue;
    }
    const uint32_t* under = below.pixels + static_cast<size_t>(y) * below.pitch;
    if (c.a > 0) {
      lanes.Span(row, row, v.x0, fx0, c.a == 255);
      lanes.Span(under, row, fx0, fx1, c.a == 255);
      lanes.Span(row, row, fx1, v.x1, c.a == 255);
    } else {
      std::copy(under + fx0, under + fx1, row + fx0);
    }
  }
}

namespace {

template <bool kBlend>
void Copy(const Image32& target, Box dst, Box clip, const Image32& source, Box src, Tint tint) {
  const Box v = Visible(target, dst, clip);
  const int dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0, sw = src.x1 - src.x0, sh = src.y1 - src.y0;
  if (v.x1 <= v.x0 || v.y1 <= v.y0 || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || (kBlend && tint.a == 0)) return;
  // Scratch kept between calls; read through plain pointers below (a thread_local's every use
  // goes through its initialisation guard).
  thread_local Taps colTaps, rowTaps;
  thread_local std::vector<int> pairFirstScratch;
  thread_local std::vector<uint16_t> pairWeightScratch;  // four lanes a pixel
  Taps& cols = colTaps;
  Taps& rows = rowTaps;
  cols.Make(dst.x0, dw, src.x0, sw, v.x0, v.x1);
  rows.Make(dst.y0, dh, src.y0, sh, v.y0, v.y1);
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const int n = v.x1 - v.x0;
  // Pairs of pixels go through the vector lanes; they read texels first and first + 1, so a
  // clamped column (both the same texel) reads the one before with all the weight on the second.
  const bool vectors = source.width >= 2;
  pairFirstScratch.resize(static_cast<size_t>(n));
  pairWeightScratch.resize(static_cast<size_t>(n) * 4 + 4);  // the last of an odd count reads a pair
  int* const pairFirst = pairFirstScratch.data();
  uint16_t* const pairWeight = pairWeightScratch.data();
  const int* const colFirst = cols.first.data();
  const int* const colSecond = cols.second.data();
  const uint32_t* const colWeight = cols.weight.data();
  if (vectors) {
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      const bool clamped = colFirst[i] == colSecond[i];
      const bool last = colFirst[i] >= source.width - 1;
      pairFirst[i] = clamped && last ? colFirst[i] - 1 : colFirst[i];
      const uint16_t w = static_cast<uint16_t>(clamped ? (last ? 256 : 0) : colWeight[i]);
      for (size_t lane = 0; lane < 4; ++lane) pairWeight[i * 4 + lane] = w;
    }
  }
  const U16x8 tintLanes = {static_cast<uint16_t>(tint.b + 1), static_cast<uint16_t>(tint.g + 1),
                           static_cast<uint16_t>(tint.r + 1), static_cast<uint16_t>(tint.a + 1),
                           static_cast<uint16_t>(tint.b + 1), static_cast<uint16_t>(tint.g + 1),
                           static_cast<uint16_t>(tint.r + 1), static_cast<uint16_t>(tint.a + 1)};
  // An enlarged region reads each texel for several pixels of a row: its two rows are mixed once
  // a texel into a row of their own (the same rounding as mixing them at each pixel), and the
  // pixels read that row alone.
  int mixFrom = 0, mixTo = 0;
  if (vectors && n > 0) {
    mixFrom = pairFirst[0];
    mixTo = pairFirst[n - 1] + 2;
    for (int i = 0; i < n; ++i) mixFrom = std::min(mixFrom, pairFirst[i]), mixTo = std::max(mixTo, pairFirst[i] + 2);
    mixTo = std::min(mixTo, source.width);
  }
  const bool mixRows = vectors && mixTo - mixFrom < n;
  thread_local std::vector<uint32_t> mixedScratch;
  if (mixRows) mixedScratch.resize(static_cast<size_t>(mixTo));
  uint32_t* const mixed = mixedScratch.data();  // indexed by source column, [mixFrom, mixTo) used
  for (int y = v.y0; y < v.y1; ++y) {
    const size_t ry = static_cast<size_t>(y - v.y0);
    const uint32_t* top = source.pixels + static_cast<size_t>(rows.first[ry]) * source.pitch;
    const uint32_t* bottom = source.pixels + static_cast<size_t>(rows.second[ry]) * source.pitch;
    uint32_t wy = rows.weight[ry];
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch + v.x0;
    if (mixRows && wy) {
      const uint16_t w = static_cast<uint16_t>(wy), wInv = static_cast<uint16_t>(256 - wy);
      const U16x8 wyl = {w, w, w, w, w, w, w, w}, wyInv = {wInv, wInv, wInv, wInv, wInv, wInv, wInv, wInv};
      int c = mixFrom;
      for (; c + 1 < mixTo; c += 2) Store2(mixed + c, (Load2(top + c) * wyInv + Load2(bottom + c) * wyl) >> 8);
      if (c < mixTo) {
        uint32_t a[2] = {top[c], top[c]}, b[2] = {bottom[c], bottom[c]}, m[2];
        Store2(m, (Load2(a) * wyInv + Load2(b) * wyl) >> 8);
        mixed[c] = m[0];
      }
      top = mixed;
      wy = 0;
    }
    int i = 0;
    if (vectors) {
      const uint16_t w = static_cast<uint16_t>(wy), wInv = static_cast<uint16_t>(256 - wy);
      const U16x8 wyl = {w, w, w, w, w, w, w, w}, wyInv = {wInv, wInv, wInv, wInv, wInv, wInv, wInv, wInv};
      for (; i + 1 < n; i += 2) {
        const size_t k = static_cast<size_t>(i);
        if (wy)
          CopyPair<true, kBlend>(top, bottom, wyl, wyInv, pairFirst[k], pairFirst[k + 1], pairWeight + k * 4,
                                 tintLanes, out + i);
        else
          CopyPair<false, kBlend>(top, bottom, wyl, wyInv, pairFirst[k], pairFirst[k + 1], pairWeight + k * 4,
                                  tintLanes, out + i);
      }
      if (i < n) {  // the last of an odd count, through the same lanes so that it mixes as the rest
        const size_t k = static_cast<size_t>(i);
        uint32_t pair[2] = {out[i], out[i]};
        if (wy)
          CopyPair<true, kBlend>(top, bottom, wyl, wyInv, pairFirst[k], pairFirst[k], pairWeight + k * 4, tintLanes, pair);
        else
          CopyPair<false, kBlend>(top, bottom, wyl, wyInv, pairFirst[k], pairFirst[k], pairWeight + k * 4, tintLanes,
                                  pair);
        out[i] = pair[0];
        ++i;
      }
    }
    for (; i < n; ++i) {
      const int a = colFirst[i], b = colSecond[i];
      const uint32_t wx = colWeight[i];
      uint32_t texel = wx ? Lerp(top[a], top[b], wx) : top[a];
      if (wy) texel = Lerp(texel, wx ? Lerp(bottom[a], bottom[b], wx) : bottom[a], wy);
      if (!kBlend) {
        out[i] = texel;
        continue;
      }
      const uint32_t alpha = Mul255(texel >> 24, tint.a);
      if (alpha == 0) continue;
      if (!white)
        texel = (Mul255((texel >> 16) & 0xFFu, tint.r) << 16) | (Mul255((texel >> 8) & 0xFFu, tint.g) << 8) |
                Mul255(texel & 0xFFu, tint.b);
      out[i] = Over(texel, alpha, out[i]);
    }
  }
}

}  // namespace

void BlendCopy(const Image32& target, Box dst, Box clip, const Image32& source, Box src, Tint tint) {
  Copy<true>(target, dst, clip, source, src, tint);
}

void OpaqueCopy(const Image32& target, Box dst, Box clip, const Image32& source, Box src) {
  Copy<false>(target, dst, clip, source, src, {});
}

void StretchCopy(const Image32& target, const Image32& source, Box src) {
  Copy<false>(target, {0, 0, target.width, target.height}, {0, 0, target.width, target.height}, source, src, {});
}

namespace {

// Twice the signed area of (a, b, p): positive on the inside of a triangle wound as BlendTriangle
// orders it.
inline float Edge(const Corner& a, const Corner& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Whether a pixel centre exactly on the edge a→b belongs to the triangle: top and left edges do.
inline bool TopLeft(const Corner& a, const Corner& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx > 0);
}

typedef float F32x4 __attribute__((vector_size(16)));
typedef int32_t I32x4 __attribute__((vector_size(16)));

// One edge a→b of a triangle along the current row: Edge(a, b, px, py) is row − slope × (px − a.x),
// computed as Edge computes it, so that every pixel is decided as Edge decides it.
struct RowEdge {
  float slope = 0, ax = 0;  // b.y − a.y and a.x
  float row = 0;            // (b.x − a.x) × (py − a.y)
  bool rule = false;        // the pixel centres on it belong to the triangle
  float At(float px) const { return row - slope * (px - ax); }
  F32x4 At(F32x4 px) const { return row - slope * (px - ax); }
  bool In(int x) const {
    const float e = At(static_cast<float>(x) + 0.5f);
    return e > 0 || (e == 0 && rule);
  }
  // The pixel the edge crosses the row at, estimated: the first on its far side going right. The
  // estimate only saves steps; Narrow settles the pixels with In.
  double Crossing(int lo, int hi) const {
    const double at = std::ceil(static_cast<double>(ax) + static_cast<double>(row) / slope - 0.5);
    return at > hi ? hi : (at >= lo ? at : lo);  // NaN goes to lo
  }
  // Narrows [lo, hi) to the pixels inside this edge. Along a row the edge's value (as rounded)
  // only rises or only falls, so they are one run at an end of the range.
  void Narrow(int& lo, int& hi) const {
    if (lo >= hi) return;
    if (slope == 0) {  // the same value all along the row
      if (!In(lo)) hi = lo;
      return;
    }
    int x = static_cast<int>(Crossing(lo, hi));
    if (slope < 0) {  // rising: inside from the crossing on
      while (x > lo && In(x - 1)) --x;
      while (x < hi && !In(x)) ++x;
      lo = x;
    } else {  // falling: inside up to the crossing
      while (x > lo && !In(x - 1)) --x;
      while (x < hi && In(x)) ++x;
      hi = x;
    }
  }
};

// Mul255 in every lane.
inline U16x8 Mul255(U16x8 x, U16x8 m) {
  const U16x8 t = x * m + 128;
  return (t + (t >> 8)) >> 8;
}

typedef uint8_t U8x16 __attribute__((vector_size(16)));

// Four texels tinted by the colour (B, G, R, A lanes, twice) and blended over the four pixels at
// out as Over blends one: alpha 255 stores the colour, alpha 0 leaves the pixel as it is, so no
// pixel needs a branch.
template <bool kWhite>
inline void OverQuad(const uint32_t* texels, U16x8 tint, uint32_t* out) {
  U8x16 t, d;
  std::memcpy(&t, texels, sizeof t);
  std::memcpy(&d, out, sizeof d);
  const U8x16 zero = {};
  const U16x8 t0 = (U16x8)__builtin_shufflevector(t, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const U16x8 t1 = (U16x8)__builtin_shufflevector(t, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  const U16x8 d0 = (U16x8)__builtin_shufflevector(d, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const U16x8 d1 = (U16x8)__builtin_shufflevector(d, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  const U16x8 ta = __builtin_shufflevector(tint, tint, 3, 3, 3, 3, 7, 7, 7, 7);
  const U16x8 a0 = Mul255(__builtin_shufflevector(t0, t0, 3, 3, 3, 3, 7, 7, 7, 7), ta);
  const U16x8 a1 = Mul255(__builtin_shufflevector(t1, t1, 3, 3, 3, 3, 7, 7, 7, 7), ta);
  const U16x8 w0 = a0 + (a0 >> 7), w1 = a1 + (a1 >> 7);  // 0..256
  const U16x8 colour = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
  const U16x8 opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  const U16x8 s0 = ((kWhite ? t0 : Mul255(t0, tint)) & colour) | opaque;
  const U16x8 s1 = ((kWhite ? t1 : Mul255(t1, tint)) & colour) | opaque;
  const U16x8 r0 = (s0 * w0 + d0 * (256 - w0)) >> 8, r1 = (s1 * w1 + d1 * (256 - w1)) >> 8;
  const U8x16 r =
      __builtin_convertvector(__builtin_shufflevector(r0, r1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), U8x16);
  std::memcpy(out, &r, sizeof r);
}

// Blends n texels over out[0 .. n), tinted by one colour.
template <bool kWhite>
void OverRun(const uint32_t* texels, int n, Tint c, uint32_t* out) {
  const U16x8 tint = {c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Four clear texels leave their pixels as they are (the gaps between light rays).
    if (((texels[i] | texels[i + 1] | texels[i + 2] | texels[i + 3]) >> 24) == 0) continue;
    OverQuad<kWhite>(texels + i, tint, out + i);
  }
  if (i < n) {
    uint32_t part[4] = {};
    const size_t rest = static_cast<size_t>(n - i) * sizeof(uint32_t);
    std::memcpy(part, out + i, rest);
    OverQuad<kWhite>(texels + i, tint, part);
    std::memcpy(out + i, part, rest);
  }
}

struct Triangle {
  Corner c[3];
  RowEdge e[3];
  float inv = 0;                 // 1 / twice the area
  float tu[3] = {}, tv[3] = {};  // the corners' texel coordinates
  float maxU = 0, maxV = 0;
  const Image32* source = nullptr;
};

// Pixels a row is drawn in at a time: their texels are fetched into a buffer first, then blended,
// so that fetching (a long chain from the pixel's place to its texel) and blending overlap.
constexpr int kRun = 256;

// The texels under the pixel centres [x0, x0 + n) of the current row (white without a source),
// four more than n at most. With kOneColour false each is already multiplied by its pixel's
// colour, alpha included.
template <bool kTextured, bool kOneColour>
void Sample(const Triangle& t, int x0, int n, uint32_t* texels) {
  for (int i = 0; i < n; i += 4) {
    const F32x4 px = static_cast<float>(x0 + i) + F32x4{0.5f, 1.5f, 2.5f, 3.5f};
    const F32x4 w0 = t.e[0].At(px), w1 = t.e[1].At(px), w2 = t.e[2].At(px);
    uint32_t* out = texels + i;
    if (kTextured) {
      F32x4 u = (t.tu[0] * w0 + t.tu[1] * w1 + t.tu[2] * w2) * t.inv;
      F32x4 v = (t.tv[0] * w0 + t.tv[1] * w1 + t.tv[2] * w2) * t.inv;
      // Clamped before the conversion, which then truncates as a cast does.
      u = u > 0 ? u : 0;
      u = u < t.maxU ? u : t.maxU;
      v = v > 0 ? v : 0;
      v = v < t.maxV ? v : t.maxV;
      const I32x4 at = __builtin_convertvector(v, I32x4) * t.source->pitch + __builtin_convertvector(u, I32x4);
      int index[4];
      std::memcpy(index, &at, sizeof index);
      const uint32_t* src = t.source->pixels;
      for (int k = 0; k < 4; ++k) out[k] = src[index[k]];
    } else {
      for (int k = 0; k < 4; ++k) out[k] = 0xFFFFFFFFu;
    }
    if (!kOneColour) {
      for (int k = 0; k < 4; ++k) {
        const float b0 = w0[k] * t.inv, b1 = w1[k] * t.inv, b2 = 1.f - b0 - b1;
        auto mix = [&](uint8_t a, uint8_t b, uint8_t d) {
          return static_cast<uint32_t>(std::clamp(a * b0 + b * b1 + d * b2 + 0.5f, 0.f, 255.f));
        };
        const Tint &p = t.c[0].colour, &q = t.c[1].colour, &r = t.c[2].colour;
        const uint32_t texel = out[k];
        out[k] = (Mul255(texel >> 24, mix(p.a, q.a, r.a)) << 24) |
                 (Mul255((texel >> 16) & 0xFFu, mix(p.r, q.r, r.r)) << 16) |
                 (Mul255((texel >> 8) & 0xFFu, mix(p.g, q.g, r.g)) << 8) | Mul255(texel & 0xFFu, mix(p.b, q.b, r.b));
      }
    }
  }
}

template <bool kTextured, bool kOneColour, bool kWhite>
void BlendRows(const Image32& target, Box v, Triangle& t) {
  alignas(16) uint32_t texels[kRun + 4];
  // Mixed colours are in the texels already; what is left is blending them as they are.
  const Tint tint = kOneColour ? t.c[0].colour : Tint{};
  for (int y = v.y0; y < v.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int i = 0; i < 3; ++i) {
      const Corner &a = t.c[(i + 1) % 3], &b = t.c[(i + 2) % 3];
      t.e[i].row = (b.x - a.x) * (py - a.y);
    }
    int xl = v.x0, xr = v.x1;
    for (const RowEdge& e : t.e) e.Narrow(xl, xr);
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (int x = xl; x < xr; x += kRun) {
      const int n = std::min(kRun, xr - x);
      Sample<kTextured, kOneColour>(t, x, n, texels);
      OverRun<kWhite || !kOneColour>(texels, n, tint, out + x);
    }
  }
}

}  // namespace

void BlendTriangle(const Image32& target, Box clip, const Image32* source, const Corner in[3]) {
  Triangle t;
  Corner* c = t.c;
  for (int i = 0; i < 3; ++i) c[i] = in[i];
  float area = Edge(c[0], c[1], c[2].x, c[2].y);
  if (area == 0 || !std::isfinite(area)) return;
  if (source && (source->width <= 0 || source->height <= 0)) return;
  if (area < 0) {
    std::swap(c[1], c[2]);
    area = -area;
  }
  const Box v = Visible(target,
                        {static_cast<int>(std::floor(std::min({c[0].x, c[1].x, c[2].x}))),
                         static_cast<int>(std::floor(std::min({c[0].y, c[1].y, c[2].y}))),
                         static_cast<int>(std::ceil(std::max({c[0].x, c[1].x, c[2].x}))) + 1,
                         static_cast<int>(std::ceil(std::max({c[0].y, c[1].y, c[2].y}))) + 1},
                        clip);
  if (v.x1 <= v.x0 || v.y1 <= v.y0) return;
  // Edge i runs between the two other corners: Edge(c[1], c[2]), Edge(c[2], c[0]), Edge(c[0], c[1]).
  for (int i = 0; i < 3; ++i) {
    const Corner &a = c[(i + 1) % 3], &b = c[(i + 2) % 3];
    t.e[i].slope = b.y - a.y;
    t.e[i].ax = a.x;
    t.e[i].rule = TopLeft(a, b);
  }
  t.inv = 1.f / area;
  t.source = source;
  if (source) {
    const float sw = static_cast<float>(source->width), sh = static_cast<float>(source->height);
    for (int i = 0; i < 3; ++i) {
      t.tu[i] = c[i].u * sw;
      t.tv[i] = c[i].v * sh;
    }
    t.maxU = static_cast<float>(source->width - 1);
    t.maxV = static_cast<float>(source->height - 1);
  }
  const bool oneColour = std::memcmp(&c[0].colour, &c[1].colour, sizeof(Tint)) == 0 &&
                         std::memcmp(&c[0].colour, &c[2].colour, sizeof(Tint)) == 0;
  const Tint& k = c[0].colour;
  const bool white = oneColour && k.r == 255 && k.g == 255 && k.b == 255;
  if (oneColour && k.a == 0) return;
  if (source) {
    if (white)
      BlendRows<true, true, true>(target, v, t);
    else if (oneColour)
      BlendRows<true, true, false>(target, v, t);
    else
      BlendRows<true, false, false>(target, v, t);
  } else {
    if (oneColour)
      BlendRows<false, true, false>(target, v, t);
    else
      BlendRows<false, false, false>(target, v, t);
  }
}

}  // namespace eng::soft
