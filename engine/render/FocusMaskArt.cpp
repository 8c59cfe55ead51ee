/*
 * Computes the dimming texture on the CPU: Build samples AlphaAt at the centre of each texel, and
 * AlphaAt combines the rounded-box distances of the two holes.
 */
#include "engine/render/FocusMaskArt.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Signed distance from a rounded box (negative inside).
float RoundedBoxDistance(Vec2 p, const FocusHole& h) {
  // With half-sizes 10, radius 4 and the centre at 0, the point (13, 0) gives qx 7 and qy -6, so
  // the distance is 7 + 0 - 4 = 3.
  float r = std::clamp(h.radius, 0.f, std::min(h.halfSize.x, h.halfSize.y));
  float qx = std::abs(p.x - h.center.x) - (h.halfSize.x - r);
  float qy = std::abs(p.y - h.center.y) - (h.halfSize.y - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

float FocusMaskArt::AlphaAt(Vec2 local, const FocusHole holes[2], float edge) {
  float alpha = 1;
  for (int i = 0; i < 2; ++i) {
    const FocusHole& h = holes[i];
    if (h.halfSize.x <= 0 || h.halfSize.y <= 0) continue;  // closed
    float d = RoundedBoxDistance(local, h);
    // Coverage is 0.5 on the outline and reaches 1 or 0 half an edge inside or outside.
    float inside = std::clamp(0.5f - d / edge, 0.f, 1.f);
    // Multiplying lets overlapping holes only clear further: two halves leave 0.25.
    alpha *= 1 - inside;
  }
  return alpha;
}

void FocusMaskArt::Build(std::shared_ptr<Texture>& texture, const Rect& r, const FocusHole holes[2]) {
  // A width of 302 gives 76 texels, each slightly under 4 units; past the 1024 cap the texels grow
  // instead.
  int w = std::clamp(static_cast<int>(std::ceil(r.w / kUnitsPerPixel)), 1, 1024);
  int h = std::clamp(static_cast<int>(std::ceil(r.h / kUnitsPerPixel)), 1, 1024);
  if (!texture || texture->Width() != w || texture->Height() != h)
    texture = std::make_shared<Texture>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255),
                                        "FocusMask");
  auto& px = texture->MutablePixels();
  float cellW = r.w / w, cellH = r.h / h;
  float edge = std::max(cellW, cellH);
  for (int y = 0; y < h; ++y) {
    // Texture rows run top-down; local y runs up.
    float ly = r.y + r.h - (y + 0.5f) * cellH;
    for (int x = 0; x < w; ++x) {
      float lx = r.x + (x + 0.5f) * cellW;
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = static_cast<uint8_t>(AlphaAt({lx, ly}, holes, edge) * 255.f + 0.5f);
    }
  }
  texture->MarkChanged();
}

}  // namespace eng
