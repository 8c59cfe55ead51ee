// The offscreen renderer's own blending loops must draw what SDL's software blitters draw for the
// same fill or copy (they stand in for them): within a level or two of rounding for fills and copies
// at the texels' own size, within a few levels of filtering for stretched copies, and never a
// pixel outside the clip or the target. A clip cuts a stretched copy without moving it: what shows
// inside is what the whole copy shows there (SDL shrinks the source with the clip, and rounding
// moved the art under a scroll view's mask by up to a texel).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
