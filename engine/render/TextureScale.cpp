#include "engine/render/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

struct Tap {
  int index;
  float weight;
};

// For every output cell along one axis, the source cells it covers and by how much (sums to 1).
void Taps(int in, int out, std::vector<int>& first, std::vector<Tap>& taps) {
  first.assign(static_cast<size_t>(out) + 1, 0);
  taps.clear();
  const double step = static_cast<double>(in) / out;
  for (int o = 0; o < out; ++o) {
    first[static_cast<size_t>(o)] = static_cast<int>(taps.size());
    double a = o * step, b = std::min<double>(in, (o + 1) * step);
    for (int i = static_cast<int>(std::floor(a)); i < in && i < b; ++i) {
      double w = std::min<double>(b, i + 1) - std::max<double>(a, i);
      if (w > 1e-9) taps.push_back({i, static_cast<float>(w / step)});
    }
  }
  first[static_cast<size_t>(out)] = static_cast<int>(taps.size());
}

// Exactly half in both directions (art at the reference size in a 540-wide window): each output
// pixel is its 2 x 2 block, summed in whole numbers. Gives what the general path gives, bit for
// bit: there every weight is a quarter and every sum exact, and the quotients are rounded alike.
void HalveRgba(const uint8_t* src, int w, int outW, int y0, int y1, uint8_t* dst) {
  for (int oy = y0; oy < y1; ++oy) {
    const uint8_t* r0 = src + static_cast<size_t>(oy) * 2 * w * 4;
    const uint8_t* r1 = r0 + static_cast<size_t>(w) * 4;
    uint8_t* d = dst + static_cast<size_t>(oy - y0) * outW * 4;
    for (int ox = 0; ox < outW; ++ox, r0 += 8, r1 += 8, d += 4) {
      const uint32_t a0 = r0[3], a1 = r0[7], a2 = r1[3], a3 = r1[7];
      const uint32_t a = a0 + a1 + a2 + a3;
      if (a == 0) {  // transparent black
        std::memset(d, 0, 4);
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        const uint32_t sum = a0 * r0[c] + a1 * r0[4 + c] + a2 * r1[c] + a3 * r1[4 + c];
        d[c] = static_cast<uint8_t>((2 * sum + a) / (2 * a));  // sum / a, halves rounded up
      }
      d[3] = static_cast<uint8_t>((a + 2) / 4);
    }
  }
}

}  // namespace

void DownscaleRgba(const uint8_t* src, int w, int h, int outW, int outH, std::vector<uint8_t>& dst) {
  dst.assign(static_cast<size_t>(std::max(outW, 0)) * std::max(outH, 0) * 4, 0);
  DownscaleRgbaRows(src, w, h, outW, outH, 0, outH, dst.data());
}

void DownscaleRgbaRows(const uint8_t* src, int w, int h, int outW, int outH, int y0, int y1, uint8_t* dst) {
  if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return;
  y0 = std::clamp(y0, 0, outH);
  y1 = std::clamp(y1, y0, outH);
  if (w == 2 * outW && h == 2 * outH) return HalveRgba(src, w, outW, y0, y1, dst);
  std::vector<int> xFirst, yFirst;
  std::vector<Tap> xTaps, yTaps;
  Taps(w, outW, xFirst, xTaps);
  Taps(h, outH, yFirst, yTaps);
  // One source row shrunk across (premultiplied), and the output row being summed.
  std::vector<float> row(static_cast<size_t>(outW) * 4), acc(static_cast<size_t>(outW) * 4);
  for (int oy = y0; oy < y1; ++oy) {
    std::fill(acc.begin(), acc.end(), 0.f);
    for (int t = yFirst[static_cast<size_t>(oy)]; t < yFirst[static_cast<size_t>(oy) + 1]; ++t) {
      const Tap& ty = yTaps[static_cast<size_t>(t)];
      const uint8_t* s = src + static_cast<size_t>(ty.index) * w * 4;
      for (int ox = 0; ox < outW; ++ox) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int k = xFirst[static_cast<size_t>(ox)]; k < xFirst[static_cast<size_t>(ox) + 1]; ++k) {
          const Tap& tx = xTaps[static_cast<size_t>(k)];
          const uint8_t* p = s + static_cast<size_t>(tx.index) * 4;
          float wa = tx.weight * p[3];
          r += wa * p[0], g += wa * p[1], b += wa * p[2], a += wa;
        }
        float* q = &row[static_cast<size_t>(ox) * 4];
        q[0] = r, q[1] = g, q[2] = b, q[3] = a;
      }
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += ty.weight * row[i];
    }
    uint8_t* d = dst + static_cast<size_t>(oy - y0) * outW * 4;
    for (int ox = 0; ox < outW; ++ox) {
      const float* q = &acc[static_cast<size_t>(ox) * 4];
      float a = q[3];
      if (a <= 0.f) {  // transparent black
        std::memset(d + ox * 4, 0, 4);
        continue;
      }
      auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
      d[ox * 4 + 0] = byte(q[0] / a);
      d[ox * 4 + 1] = byte(q[1] / a);
      d[ox * 4 + 2] = byte(q[2] / a);
      d[ox * 4 + 3] = byte(a);
    }
  }
}

void RgbaToArgb8888(uint8_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t* p = pixels + i * 4;
    const uint32_t word = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    std::memcpy(p, &word, 4);
  }
}

}  // namespace eng
