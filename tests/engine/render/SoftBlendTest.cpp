// The offscreen renderer's own blending loops must draw what SDL's software blitters draw for the
// same fill or copy (they stand in for them): within a level or two of rounding for fills and copies
// at the texels' own size, within a few levels of filtering for stretched copies, and never a
// pixel outside the clip or the target. A clip cuts a stretched copy without moving it: what shows
// inside is what the whole copy shows there (SDL shrinks the source with the clip, and rounding
// moved the art under a scroll view's mask by up to a texel).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/SoftBlend.h"

using namespace eng;

namespace {

constexpr int kW = 64, kH = 48;

// A backdrop of stripes, some translucent, so that blending over it shows every channel.
void PaintBackdrop(SDL_Surface* s) {
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint32_t a = (x / 8) % 3 == 0 ? 0x80u : 0xFFu;
      px[y * s->pitch / 4 + x] = (a << 24) | (static_cast<uint32_t>(x * 4) << 16) | (static_cast<uint32_t>(y * 5) << 8) |
                                 static_cast<uint32_t>((x + y) * 2);
    }
}

// Art with smooth gradients, hard edges and translucent texels.
std::vector<uint32_t> Art(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = x < w / 4 ? 0u : (y < h / 2 ? 255u : 96u + static_cast<uint32_t>(x * 4 % 128));
      px[static_cast<size_t>(y) * w + x] = (a << 24) | (static_cast<uint32_t>(255 - x * 7 % 256) << 16) |
                                           (static_cast<uint32_t>(y * 11 % 256) << 8) | ((x / 3) % 2 ? 200u : 20u);
    }
  return px;
}

struct Surfaces {
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
  Surfaces() {
    PaintBackdrop(ours);
    PaintBackdrop(sdls);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~Surfaces() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
  soft::Image32 Target() const { return {static_cast<uint32_t*>(ours->pixels), ours->pitch / 4, kW, kH}; }
  // The largest difference of a channel between the two surfaces within `within`, and whether any
  // pixel outside `inside` changed from the backdrop in ours.
  int Difference(soft::Box within = {0, 0, kW, kH}) const {
    int worst = 0;
    for (int y = within.y0; y < within.y1; ++y)
      for (int x = within.x0; x < within.x1; ++x) {
        const uint32_t a = static_cast<uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x];
        const uint32_t b = static_cast<uint32_t*>(sdls->pixels)[y * sdls->pitch / 4 + x];
        for (int sh = 0; sh < 32; sh += 8)
          worst = std::max(worst, std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF)));
      }
    return worst;
  }
  bool ChangedOutside(soft::Box inside) const {
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    PaintBackdrop(fresh);
    bool changed = false;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (x >= inside.x0 && x < inside.x1 && y >= inside.y0 && y < inside.y1) continue;
        changed = changed || static_cast<uint32_t*>(ours->pixels)[y * kW + x] != static_cast<uint32_t*>(fresh->pixels)[y * kW + x];
      }
    SDL_FreeSurface(fresh);
    return changed;
  }
};

soft::Box Intersect(soft::Box a, soft::Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

TEST(SoftBlend, FillsBlendAsSdlBlendsThemWithinTheClip) {
  struct Case {
    const char* name;
    soft::Box dst;
    soft::Box clip;
    soft::Tint colour;
  } cases[] = {
      {"a dim over everything", {0, 0, kW, kH}, {0, 0, kW, kH}, {0, 0, 0, 150}},
      {"nearly clear", {5, 5, 40, 30}, {0, 0, kW, kH}, {255, 128, 7, 1}},
      {"nearly opaque", {5, 5, 40, 30}, {0, 0, kW, kH}, {10, 200, 90, 254}},
      {"opaque", {5, 5, 40, 30}, {0, 0, kW, kH}, {10, 200, 90, 255}},
      {"clipped", {0, 0, kW, kH}, {10, 12, 30, 20}, {200, 30, 250, 100}},
      {"beyond the target's edges", {-20, -7, kW + 9, 20}, {0, 0, kW, kH}, {90, 90, 250, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surfaces s;
    soft::BlendFill(s.Target(), c.dst, c.clip, c.colour);
    const SDL_Rect clip{c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0};
    SDL_RenderSetClipRect(s.renderer, &clip);
    SDL_SetRenderDrawColor(s.renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    const SDL_Rect dst{c.dst.x0, c.dst.y0, c.dst.x1 - c.dst.x0, c.dst.y1 - c.dst.y0};
    SDL_RenderFillRect(s.renderer, &dst);
    SDL_RenderFlush(s.renderer);
    EXPECT_LE(s.Difference(), 2);
    EXPECT_FALSE(s.ChangedOutside(Intersect(c.dst, c.clip)));
  }
}

TEST(SoftBlend, CopiesDrawWhatSdlDrawsAtAnySizeTintAndClip) {
  constexpr int kArtW = 24, kArtH = 16;
  std::vector<uint32_t> art = Art(kArtW, kArtH);
  struct Case {
    const char* name;
    soft::Box src;
    soft::Box dst;
    soft::Box clip;
    soft::Tint tint;
    int tolerance;
  } cases[] = {
      {"at its own size", {0, 0, kArtW, kArtH}, {10, 10, 10 + kArtW, 10 + kArtH}, {0, 0, kW, kH}, {255, 255, 255, 255}, 2},
      {"own size, tinted", {2, 3, 20, 15}, {1, 2, 19, 14}, {0, 0, kW, kH}, {128, 255, 40, 200}, 2},
      {"enlarged", {0, 0, kArtW, kArtH}, {3, 4, 3 + 2 * kArtW, 4 + 2 * kArtH}, {0, 0, kW, kH}, {255, 255, 255, 255}, 6},
      {"shrunk", {0, 0, kArtW, kArtH}, {30, 20, 42, 28}, {0, 0, kW, kH}, {255, 255, 255, 255}, 6},
      {"one way only, translucent", {6, 2, 9, 14}, {0, 8, 60, 20}, {0, 0, kW, kH}, {255, 255, 255, 128}, 6},
      {"enlarged and clipped", {0, 0, kArtW, kArtH}, {3, 4, 3 + 2 * kArtW, 4 + 2 * kArtH}, {20, 10, 40, 30},
       {200, 100, 255, 230}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surfaces s;
    const soft::Image32 source{art.data(), kArtW, kArtW, kArtH};
    soft::BlendCopy(s.Target(), c.dst, c.clip, source, c.src, c.tint);
    SDL_Texture* tex = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kArtW, kArtH);
    ASSERT_NE(tex, nullptr);
    SDL_UpdateTexture(tex, nullptr, art.data(), kArtW * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, c.tint.a);
    const SDL_Rect src{c.src.x0, c.src.y0, c.src.x1 - c.src.x0, c.src.y1 - c.src.y0};
    const SDL_Rect dst{c.dst.x0, c.dst.y0, c.dst.x1 - c.dst.x0, c.dst.y1 - c.dst.y0};
    SDL_RenderCopy(s.renderer, tex, &src, &dst);
    SDL_RenderFlush(s.renderer);
    SDL_DestroyTexture(tex);
    EXPECT_LE(s.Difference(c.clip), c.tolerance);
    EXPECT_FALSE(s.ChangedOutside(Intersect(c.dst, c.clip)));
  }
}

// Copies that reach past the target's edges draw the part inside and touch no memory outside it
// (the sanitizers watch the second).
TEST(SoftBlend, CopiesPastTheEdgesDrawOnlyTheirVisiblePart) {
  std::vector<uint32_t> art(8 * 8, 0xFF2040FFu);
  const soft::Image32 source{art.data(), 8, 8, 8};
  for (soft::Box dst : {soft::Box{-30, -30, 10, 10}, soft::Box{kW - 5, kH - 5, kW + 40, kH + 40},
                        soft::Box{-100, 10, kW + 100, 12}, soft::Box{kW, 0, kW + 10, 10}}) {
    Surfaces s;
    soft::BlendCopy(s.Target(), dst, {0, 0, kW, kH}, source, {0, 0, 8, 8}, {});
    EXPECT_FALSE(s.ChangedOutside(Intersect(dst, {0, 0, kW, kH})));
    const soft::Box seen = Intersect(dst, {0, 0, kW, kH});
    if (seen.x1 > seen.x0 && seen.y1 > seen.y0) {
      EXPECT_EQ(static_cast<uint32_t*>(s.ours->pixels)[seen.y0 * kW + seen.x0], 0xFF2040FFu);
    }
  }
}

// An enlarged copy reads each texel for several pixels of a row (a wallpaper stretched over the
// window): drawn whole it must give exactly the pixels it gives drawn one column at a time, where
// every pixel mixes its own texels.
TEST(SoftBlend, AnEnlargedCopyDrawsTheSamePixelsWholeAsAColumnAtATime) {
  constexpr int kArtW = 24, kArtH = 16;
  std::vector<uint32_t> art = Art(kArtW, kArtH);
  std::vector<uint32_t> opaqueArt = art;
  for (uint32_t& p : opaqueArt) p |= 0xFF000000u;
  struct Case {
    const char* name;
    bool opaque;
    soft::Box src;
    soft::Box dst;
    soft::Tint tint;
  } cases[] = {
      {"twice, untinted", false, {0, 0, kArtW, kArtH}, {3, 4, 3 + 2 * kArtW, 4 + 2 * kArtH}, {255, 255, 255, 255}},
      {"two and a half times, tinted and translucent", false, {2, 1, 22, 15}, {0, 0, 50, 35}, {200, 120, 255, 180}},
      {"opaque, covering past the target's sides", true, {0, 0, kArtW, kArtH}, {-20, -3, kW + 20, kH + 3}, {}},
      {"opaque, a region enlarged a little", true, {4, 2, 20, 14}, {1, 1, 23, 19}, {}},
      {"enlarged one way only", false, {5, 0, 6, kArtH}, {10, 0, 40, kH}, {255, 255, 255, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const soft::Image32 source{c.opaque ? opaqueArt.data() : art.data(), kArtW, kArtW, kArtH};
    auto draw = [&](const soft::Image32& target, soft::Box clip) {
      if (c.opaque)
        soft::OpaqueCopy(target, c.dst, clip, source, c.src);
      else
        soft::BlendCopy(target, c.dst, clip, source, c.src, c.tint);
    };
    Surfaces whole, columns;
    draw(whole.Target(), {0, 0, kW, kH});
    for (int x = 0; x < kW; ++x) draw(columns.Target(), {x, 0, x + 1, kH});
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(static_cast<uint32_t*>(whole.ours->pixels)[y * kW + x],
                  static_cast<uint32_t*>(columns.ours->pixels)[y * kW + x])
            << x << "," << y;
  }
}

}  // namespace

namespace {

// Turned art (light rays) drawn as two triangles: what SDL's triangle blitter draws, within the
// difference of picking the nearest texel a little apart (smooth art, so that it stays small) and of
// rounding where an outer edge passes through a pixel. The diagonal both triangles share is drawn
// exactly once: a translucent quad of one colour is that colour blended once everywhere inside.
TEST(SoftBlend, TrianglesDrawWhatSdlDrawsAndShareTheirEdgeWithoutASeam) {
  constexpr int kArt = 16;
  std::vector<uint32_t> art(kArt * kArt);
  for (int y = 0; y < kArt; ++y)
    for (int x = 0; x < kArt; ++x)
      art[static_cast<size_t>(y) * kArt + x] = (200u << 24) | (static_cast<uint32_t>(x * 6) << 16) | (static_cast<uint32_t>(y * 6) << 8) | 128u;
  struct Case {
    const char* name;
    float angle;
    SDL_Color colour;
    bool textured;
  } cases[] = {
      {"square, untinted", 0, {255, 255, 255, 255}, true},
      {"turned, translucent", 0.5f, {255, 255, 255, 160}, true},
      {"turned, tinted", 2.0f, {90, 200, 255, 230}, true},
      {"turned, colour only", 1.0f, {30, 200, 90, 128}, false},
      {"square, colour only (pixel centres on the diagonal)", 0, {30, 200, 90, 128}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surfaces s;
    SDL_Texture* tex = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kArt, kArt);
    SDL_UpdateTexture(tex, nullptr, art.data(), kArt * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_Vertex v[4];
    const float corners[4][2] = {{-14, -14}, {14, -14}, {14, 14}, {-14, 14}};
    for (int i = 0; i < 4; ++i) {
      const float x = corners[i][0], y = corners[i][1];
      v[i].position = {32 + x * std::cos(c.angle) - y * std::sin(c.angle), 24 + x * std::sin(c.angle) + y * std::cos(c.angle)};
      v[i].color = c.colour;
      v[i].tex_coord = {x > 0 ? 1.f : 0.f, y > 0 ? 1.f : 0.f};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(s.renderer, c.textured ? tex : nullptr, v, 4, indices, 6);
    SDL_RenderFlush(s.renderer);
    const soft::Image32 source{art.data(), kArt, kArt, kArt};
    for (int k = 0; k < 6; k += 3) {
      soft::Corner tri[3];
      for (int j = 0; j < 3; ++j) {
        const SDL_Vertex& m = v[indices[k + j]];
        tri[j] = {m.position.x, m.position.y, m.tex_coord.x, m.tex_coord.y, {c.colour.r, c.colour.g, c.colour.b, c.colour.a}};
      }
      soft::BlendTriangle(s.Target(), {0, 0, kW, kH}, c.textured ? &source : nullptr, tri);
    }
    SDL_DestroyTexture(tex);
    // Pixels apart by more than a few levels: only where an outer edge passes.
    int apart = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) apart += s.Difference({x, y, x + 1, y + 1}) > 24;
    EXPECT_LE(apart, 4 * 28 + 8);
    if (!c.textured) {
      // The square's inner part (its diagonal included) against a fill of the same colour.
      Surfaces fill;
      soft::BlendFill(fill.Target(), {0, 0, kW, kH}, {0, 0, kW, kH}, {c.colour.r, c.colour.g, c.colour.b, c.colour.a});
      for (int y = 16; y < 32; ++y)
        for (int x = 24; x < 40; ++x)
          ASSERT_EQ(static_cast<uint32_t*>(s.ours->pixels)[y * kW + x], static_cast<uint32_t*>(fill.ours->pixels)[y * kW + x])
              << x << "," << y;
    }
  }
}

}  // namespace

namespace {

// The triangle drawn the plain way, pixel by pixel over the whole clip: the edge functions and the
// texel coordinates worked out afresh at every pixel centre, then the nearest texel, the colour and
// the blend of one pixel. The renderer's loops must draw exactly this.
uint32_t Mul255(uint32_t x, uint32_t m) {
  const uint32_t t = x * m + 128;
  return (t + (t >> 8)) >> 8;
}

float EdgeAt(const soft::Corner& a, const soft::Corner& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

void PlainTriangle(const soft::Image32& target, soft::Box clip, const soft::Image32* source, const soft::Corner in[3]) {
  soft::Corner c[3] = {in[0], in[1], in[2]};
  float area = EdgeAt(c[0], c[1], c[2].x, c[2].y);
  if (area == 0 || !std::isfinite(area)) return;
  if (area < 0) {
    std::swap(c[1], c[2]);
    area = -area;
  }
  const float inv = 1.f / area;
  auto topLeft = [](const soft::Corner& a, const soft::Corner& b) {
    return b.y - a.y < 0 || (b.y - a.y == 0 && b.x - a.x > 0);
  };
  const bool rule[3] = {topLeft(c[1], c[2]), topLeft(c[2], c[0]), topLeft(c[0], c[1])};
  const bool oneColour = std::memcmp(&c[0].colour, &c[1].colour, sizeof(soft::Tint)) == 0 &&
                         std::memcmp(&c[0].colour, &c[2].colour, sizeof(soft::Tint)) == 0;
  const float sw = source ? static_cast<float>(source->width) : 0, sh = source ? static_cast<float>(source->height) : 0;
  for (int y = std::max(clip.y0, 0); y < std::min(clip.y1, target.height); ++y)
    for (int x = std::max(clip.x0, 0); x < std::min(clip.x1, target.width); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float w[3] = {EdgeAt(c[1], c[2], px, py), EdgeAt(c[2], c[0], px, py), EdgeAt(c[0], c[1], px, py)};
      bool inside = true;
      for (int i = 0; i < 3; ++i) inside = inside && (w[i] > 0 || (w[i] == 0 && rule[i]));
      if (!inside) continue;
      soft::Tint t = c[0].colour;
      if (!oneColour) {
        const float b0 = w[0] * inv, b1 = w[1] * inv, b2 = 1.f - b0 - b1;
        auto mix = [&](uint8_t p, uint8_t q, uint8_t r) {
          return static_cast<uint8_t>(std::clamp(p * b0 + q * b1 + r * b2 + 0.5f, 0.f, 255.f));
        };
        t = {mix(c[0].colour.r, c[1].colour.r, c[2].colour.r), mix(c[0].colour.g, c[1].colour.g, c[2].colour.g),
             mix(c[0].colour.b, c[1].colour.b, c[2].colour.b), mix(c[0].colour.a, c[1].colour.a, c[2].colour.a)};
      }
      uint32_t texel = 0xFFFFFFFFu;
      if (source) {
        const float u = (c[0].u * sw * w[0] + c[1].u * sw * w[1] + c[2].u * sw * w[2]) * inv;
        const float v = (c[0].v * sh * w[0] + c[1].v * sh * w[1] + c[2].v * sh * w[2]) * inv;
        const int tx = std::clamp(static_cast<int>(std::floor(u)), 0, source->width - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(v)), 0, source->height - 1);
        texel = source->pixels[ty * source->pitch + tx];
      }
      const uint32_t a = Mul255(texel >> 24, t.a);
      if (a == 0) continue;
      const uint32_t r = Mul255((texel >> 16) & 0xFF, t.r), g = Mul255((texel >> 8) & 0xFF, t.g), b = Mul255(texel & 0xFF, t.b);
      uint32_t& out = target.pixels[y * target.pitch + x];
      const uint32_t k = a + (a >> 7), keep = 256 - k;  // the weight of the colour, 0..256
      out = (((255 * k + (out >> 24) * keep) >> 8) << 24) | (((r * k + ((out >> 16) & 0xFF) * keep) >> 8) << 16) |
            (((g * k + ((out >> 8) & 0xFF) * keep) >> 8) << 8) | ((b * k + (out & 0xFF) * keep) >> 8);
    }
}

// A quad turned about its centre, as two triangles sharing a diagonal, texture corners on corners.
std::vector<std::array<soft::Corner, 3>> TurnedQuad(float cx, float cy, float half, float angle, soft::Tint colour) {
  soft::Corner q[4];
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const float x = corners[i][0] * half, y = corners[i][1] * half;
    q[i] = {cx + x * std::cos(angle) - y * std::sin(angle), cy + x * std::sin(angle) + y * std::cos(angle),
            corners[i][0] > 0 ? 1.f : 0.f, corners[i][1] > 0 ? 1.f : 0.f, colour};
  }
  return {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
}

TEST(SoftBlend, TrianglesDrawExactlyThePixelsAndTexelsOfThePlainPerPixelDraw) {
  // Art 13 x 9 with its rows 16 apart: texels of every alpha (clear ones included), the columns
  // and rows all told apart, so that a texel off by one shows.
  constexpr int kArtW = 13, kArtH = 9, kPitch = 16;
  std::vector<uint32_t> art(kPitch * kArtH, 0xDEADBEEFu);
  for (int y = 0; y < kArtH; ++y)
    for (int x = 0; x < kArtW; ++x)
      art[y * kPitch + x] = (static_cast<uint32_t>((x * 37 + y * 71) % 5 == 0 ? 0 : (x * 29 + y * 53) % 256) << 24) |
                            (static_cast<uint32_t>(x * 19) << 16) | (static_cast<uint32_t>(y * 27) << 8) |
                            static_cast<uint32_t>((x + y) * 9);
  const soft::Image32 source{art.data(), kPitch, kArtW, kArtH};
  const soft::Tint white{255, 255, 255, 255}, see{255, 255, 255, 160}, tinted{90, 200, 255, 230}, paint{30, 200, 90, 128};
  struct Case {
    std::string name;
    std::vector<std::array<soft::Corner, 3>> triangles;
    bool textured = true;
    soft::Box clip{0, 0, kW, kH};
  };
  std::vector<Case> cases;
  for (float angle : {0.f, 0.3f, 0.5236f, 0.7853982f, 1.f, 2.f, 3.1f})
    for (float half : {2.7f, 9.f, 19.5f, 30.f}) {
      const std::string at = " at " + std::to_string(angle) + ", half size " + std::to_string(half);
      cases.push_back({"untinted" + at, TurnedQuad(32, 24, half, angle, white)});
      cases.push_back({"translucent" + at, TurnedQuad(31.5f, 24.5f, half, angle, see)});
      cases.push_back({"tinted" + at, TurnedQuad(32.25f, 23.75f, half, angle, tinted)});
      cases.push_back({"colour only" + at, TurnedQuad(32, 24, half, angle, paint), false});
    }
  cases.push_back({"beyond the target's edges", TurnedQuad(5, 40, 25, 0.4f, tinted)});
  cases.push_back({"beyond every edge", TurnedQuad(32, 24, 45, 0.2f, see)});
  cases.push_back({"clipped", TurnedQuad(32, 24, 20, 0.6f, white), true, {11, 7, 45, 30}});
  cases.push_back({"clipped, colour only", TurnedQuad(32, 24, 20, 2.5f, paint), false, {20, 0, 33, 48}});
  cases.push_back({"clipped, past the target", TurnedQuad(60, 4, 20, 1.2f, tinted), true, {-10, -10, kW + 10, kH + 10}});
  const soft::Corner red{4, 3, 0, 0, {255, 0, 0, 255}}, green{60, 10, 1, 0, {0, 255, 0, 128}},
      blue{20, 45, 0.4f, 1, {0, 0, 255, 40}};
  using Tri = std::array<soft::Corner, 3>;
  cases.push_back({"corners of different colours", {Tri{red, green, blue}}});
  cases.push_back({"corners of different colours, wound the other way", {Tri{red, blue, green}}});
  cases.push_back({"corners of different colours, colour only", {Tri{red, green, blue}}, false});
  soft::Corner clear = green;
  clear.colour = {200, 100, 50, 0};
  cases.push_back({"one corner clear", {Tri{red, clear, blue}}});
  const soft::Tint w = white;
  cases.push_back({"a sliver along x", {Tri{{{2.2f, 10.1f, 0, 0, w}, {61.7f, 11.4f, 1, 0.5f, w}, {30.f, 10.9f, 0.5f, 1, w}}}}});
  cases.push_back({"a sliver along y", {Tri{{{20.3f, 1.f, 0, 0, see}, {21.1f, 46.9f, 1, 1, see}, {20.9f, 30.f, 0, 1, see}}}}});
  cases.push_back({"a steep sliver", {Tri{{{3.f, 2.f, 0, 0, w}, {60.f, 45.f, 1, 1, w}, {3.4f, 2.5f, 1, 0, w}}}}});
  cases.push_back({"corners on pixel centres",
                   {Tri{{{10.5f, 8.5f, 0, 0, see}, {40.5f, 8.5f, 1, 0, see}, {10.5f, 38.5f, 0, 1, see}}},
                    Tri{{{40.5f, 8.5f, 1, 0, see}, {40.5f, 38.5f, 1, 1, see}, {10.5f, 38.5f, 0, 1, see}}}}});
  cases.push_back({"texture coordinates past the art",
                   {Tri{{{5, 5, -0.5f, -0.3f, w}, {55, 9, 1.6f, 0, w}, {12, 44, 0.2f, 2.1f, w}}}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surfaces ours, plain;
    const soft::Image32 plainTarget{static_cast<uint32_t*>(plain.ours->pixels), plain.ours->pitch / 4, kW, kH};
    for (const auto& tri : c.triangles) {
      soft::BlendTriangle(ours.Target(), c.clip, c.textured ? &source : nullptr, tri.data());
      PlainTriangle(plainTarget, c.clip, c.textured ? &source : nullptr, tri.data());
    }
    int apart = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t a = static_cast<uint32_t*>(ours.ours->pixels)[y * kW + x];
        const uint32_t b = static_cast<uint32_t*>(plain.ours->pixels)[y * kW + x];
        if (a != b && apart++ < 3) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << a << " against " << b;
      }
    EXPECT_EQ(apart, 0);
  }
}

// Triangles of one mesh drawn one by one cover each pixel whose centre the mesh covers exactly
// once, whichever edges they share and however those pass through pixel centres.
TEST(SoftBlend, TrianglesOfAMeshCoverEachPixelOnce) {
  struct Case {
    const char* name;
    std::vector<std::array<float, 6>> triangles;
    // Pixels that must be covered: those of this box, or those within this distance of (32, 24).
    soft::Box box;
    float radius;
  } cases[] = {
      {"a grid with its corners on pixel centres",
       {{10.5f, 8.5f, 30.5f, 8.5f, 10.5f, 24.5f}, {30.5f, 8.5f, 30.5f, 24.5f, 10.5f, 24.5f},
        {30.5f, 8.5f, 50.5f, 8.5f, 50.5f, 24.5f}, {30.5f, 8.5f, 50.5f, 24.5f, 30.5f, 24.5f},
        {10.5f, 24.5f, 30.5f, 40.5f, 10.5f, 40.5f}, {10.5f, 24.5f, 30.5f, 24.5f, 30.5f, 40.5f},
        {30.5f, 24.5f, 50.5f, 24.5f, 30.5f, 40.5f}, {50.5f, 24.5f, 50.5f, 40.5f, 30.5f, 40.5f}},
       {10, 8, 50, 40}, 0},
      {"a grid with its corners on pixel corners",
       {{10, 8, 30, 8, 10, 24}, {30, 8, 30, 24, 10, 24}, {10, 24, 30, 24, 10, 40}, {30, 24, 30, 40, 10, 40}},
       {10, 8, 30, 40}, 0},
      {"a fan of turned triangles", {}, {0, 0, 0, 0}, 17},
      {"a fan with its centre on a pixel centre", {}, {0, 0, 0, 0}, 17},
  };
  // Fans around a centre, the rim's points worked out once so that neighbours share their edge.
  auto fan = [](float cx, float cy, float turn, int n) {
    std::vector<std::array<float, 2>> rim;
    for (int k = 0; k < n; ++k)
      rim.push_back({cx + 19 * std::cos(turn + k * 6.2831853f / n), cy + 19 * std::sin(turn + k * 6.2831853f / n)});
    std::vector<std::array<float, 6>> triangles;
    for (int k = 0; k < n; ++k) {
      const auto &a = rim[k], &b = rim[(k + 1) % n];
      triangles.push_back({cx, cy, a[0], a[1], b[0], b[1]});
    }
    return triangles;
  };
  cases[2].triangles = fan(32.2f, 23.9f, 0.37f, 12);
  cases[3].triangles = fan(32.5f, 24.5f, 0, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> count(kW * kH, 0);
    for (const auto& t : c.triangles) {
      std::vector<uint32_t> pixels(kW * kH, 0);
      const soft::Corner tri[3] = {{t[0], t[1], 0, 0, {}}, {t[2], t[3], 0, 0, {}}, {t[4], t[5], 0, 0, {}}};
      soft::BlendTriangle({pixels.data(), kW, kW, kH}, {0, 0, kW, kH}, nullptr, tri);
      for (int i = 0; i < kW * kH; ++i) count[i] += pixels[i] != 0;
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int n = count[y * kW + x];
        const bool inBox = x >= c.box.x0 && x < c.box.x1 && y >= c.box.y0 && y < c.box.y1;
        const bool inCircle = std::hypot(x + 0.5f - 32, y + 0.5f - 24) < c.radius - 2;
        ASSERT_LE(n, 1) << x << "," << y;
        if (c.radius == 0) {
          ASSERT_EQ(n, inBox ? 1 : 0) << x << "," << y;
        } else if (inCircle) {
          ASSERT_EQ(n, 1) << x << "," << y;
        }
      }
  }
}

}  // namespace
