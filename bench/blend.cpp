// The draws behind the slow frames of the software renderer at a phone's full resolution
// (1080 x 2400), each with SDL's own blitter (argument 0) and with the renderer's blending loops
// (argument 1): a panel's dimmed backdrop over the whole window, a translucent tinted panel piece
// stretched as it pops in, and turning light rays (a rotated textured quad); and the wallpaper
// enlarged over the whole window, with the renderer's loops only, and the kept frame put back
// under a fading backdrop.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/SoftBlend.h"

using namespace eng;

namespace {

constexpr int kW = 1080, kH = 2400;

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<uint32_t> art;
  SDL_Texture* texture = nullptr;
  explicit Target(int artSize) : art(static_cast<size_t>(artSize) * artSize) {
    for (int y = 0; y < artSize; ++y)
      for (int x = 0; x < artSize; ++x)
        art[static_cast<size_t>(y) * artSize + x] =
            (static_cast<uint32_t>(x < 8 ? 0 : 200) << 24) | (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 90u;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, artSize, artSize);
    SDL_UpdateTexture(texture, nullptr, art.data(), artSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~Target() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  soft::Image32 Out() const { return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, kW, kH}; }
};

void BM_DimFill(benchmark::State& state) {
  Target t(16);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 150);
      SDL_RenderFillRect(t.renderer, nullptr);
      SDL_RenderFlush(t.renderer);
    } else {
      soft::BlendFill(t.Out(), {0, 0, kW, kH}, {0, 0, kW, kH}, {0, 0, 0, 150});
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DimFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument 1: which piece. 0: a whole panel stretched both ways, tinted; 1: the same untinted;
// 2: a 9-slice edge stretched one way only.
void BM_StretchedCopy(benchmark::State& state) {
  Target t(256);
  const int piece = static_cast<int>(state.range(1));
  const SDL_Rect src = piece == 2 ? SDL_Rect{0, 100, 256, 1} : SDL_Rect{0, 0, 256, 256};
  const SDL_Rect dst = piece == 2 ? SDL_Rect{90, 700, 256, 1000} : SDL_Rect{90, 700, 900, 1000};
  const soft::Tint tint = piece == 0 ? soft::Tint{255, 230, 200, 220} : soft::Tint{255, 255, 255, 220};
  for (auto _ : state) {
    if (state.range(0) == 0) {
      SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(t.texture, tint.a);
      SDL_RenderCopy(t.renderer, t.texture, &src, &dst);
      SDL_RenderFlush(t.renderer);
    } else {
      const soft::Image32 art{t.art.data(), 256, 256, 256};
      soft::BlendCopy(t.Out(), {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}, {0, 0, kW, kH}, art,
                      {src.x, src.y, src.x + src.w, src.y + src.h}, tint);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchedCopy)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_TurnedQuad(benchmark::State& state) {
  Target t(512);
  // A 1000 x 1000 square turned by 30 degrees about the window's centre.
  const float c = std::cos(0.5236f), s = std::sin(0.5236f);
  SDL_Vertex v[4];
  const float corners[4][2] = {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = {540 + corners[i][0] * c - corners[i][1] * s, 1200 + corners[i][0] * s + corners[i][1] * c};
    v[i].color = {255, 255, 255, 200};
    v[i].tex_coord = {corners[i][0] > 0 ? 1.f : 0.f, corners[i][1] > 0 ? 1.f : 0.f};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    if (state.range(0) == 0) {
      SDL_RenderGeometry(t.renderer, t.texture, v, 4, indices, 6);
      SDL_RenderFlush(t.renderer);
    } else {
      const soft::Image32 art{t.art.data(), 512, 512, 512};
      for (int k = 0; k < 6; k += 3) {
        soft::Corner tri[3];
        for (int j = 0; j < 3; ++j) {
          const SDL_Vertex& m = v[indices[k + j]];
          tri[j] = {m.position.x, m.position.y, m.tex_coord.x, m.tex_coord.y, {255, 255, 255, 200}};
        }
        soft::BlendTriangle(t.Out(), {0, 0, kW, kH}, &art, tri);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TurnedQuad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The wallpaper, stored at half the art's 1080 x 1920, covering the whole window (2.5 times
// enlarged, its sides cut): what every frame drawn from its first command starts with.
void BM_WallpaperCover(benchmark::State& state) {
  Target t(16);
  constexpr int kArtW = 540, kArtH = 960;
  std::vector<uint32_t> art(static_cast<size_t>(kArtW) * kArtH);
  for (int y = 0; y < kArtH; ++y)
    for (int x = 0; x < kArtW; ++x)
      art[static_cast<size_t>(y) * kArtW + x] = 0xFF000000u | (static_cast<uint32_t>(x * 255 / kArtW) << 16) |
                                                (static_cast<uint32_t>(y * 255 / kArtH) << 8) | 120u;
  const int shownW = kArtW * kH / kArtH;  // 1350: the cover's width, cut to the window
  const soft::Image32 source{art.data(), kArtW, kArtW, kArtH};
  for (auto _ : state) {
    soft::OpaqueCopy(t.Out(), {(kW - shownW) / 2, 0, (kW + shownW) / 2, kH}, {0, 0, kW, kH}, source,
                     {0, 0, kArtW, kArtH});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WallpaperCover)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Light rays as the reward panels turn them: a sunburst of 24 soft wedges fading outwards (about
// a third of the turned square's texels are not clear), 600 x 600 texels of the UI atlas page shown
// at 560 x 560, tinted and translucent, turned by a small angle (first argument 0: the texels are
// read along their rows) or by a steep one (1: down their columns, a row of the page apart); with
// the page in the caches (second argument 0) or after two full-window passes (1), as the frames of a
// reward panel under a fading or an ad's backdrop leave them.
void BM_TurnedRays(benchmark::State& state) {
  Target t(16);
  constexpr int kArt = 600;
  constexpr double kPi = std::numbers::pi;
  std::vector<uint32_t> art(static_cast<size_t>(kArt) * kArt, 0);
  for (int y = 0; y < kArt; ++y)
    for (int x = 0; x < kArt; ++x) {
      const double dx = x + 0.5 - 300, dy = y + 0.5 - 300, r = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(dy, dx), wedge = std::fmod(a + 8 * kPi, 2 * kPi / 24);
      if (r < 300 && wedge < 2 * kPi / 24 * 0.42)
        art[static_cast<size_t>(y) * kArt + x] = (static_cast<uint32_t>(230 * (1 - r / 300)) << 24) | 0xFFFFFFu;
    }
  // Where the game keeps them: a region of its UI atlas page.
  constexpr int kPageW = 1481, kPageH = 1844, kAtX = 2, kAtY = 2;
  std::vector<uint32_t> page(static_cast<size_t>(kPageW) * kPageH, 0);
  for (int y = 0; y < kArt; ++y)
    std::copy_n(art.data() + static_cast<size_t>(y) * kArt, kArt, page.data() + static_cast<size_t>(kAtY + y) * kPageW + kAtX);
  const soft::Image32 source{page.data(), kPageW, kPageW, kPageH};
  const float u0 = static_cast<float>(kAtX) / kPageW, u1 = static_cast<float>(kAtX + kArt) / kPageW;
  const float v0 = static_cast<float>(kAtY) / kPageH, v1 = static_cast<float>(kAtY + kArt) / kPageH;
  const float turn = state.range(0) == 0 ? 0.4f : 1.3f;
  const float c = std::cos(turn), s = std::sin(turn);
  const float corners[4][2] = {{-280, -280}, {280, -280}, {280, 280}, {-280, 280}};
  soft::Corner quad[4];
  for (int i = 0; i < 4; ++i)
    quad[i] = {540 + corners[i][0] * c - corners[i][1] * s, 1200 + corners[i][0] * s + corners[i][1] * c,
               corners[i][0] > 0 ? u1 : u0, corners[i][1] > 0 ? v1 : v0, {255, 219, 89, 191}};
  // Two windows' worth of other pixels, gone over to push the page out of the caches.
  std::vector<uint32_t> other(state.range(1) ? static_cast<size_t>(kW) * kH * 2 : 0, 1);
  for (auto _ : state) {
    if (!other.empty()) {  // the caches as a frame leaves them: two full-window passes
      state.PauseTiming();
      for (size_t i = 0; i < other.size(); i += 16) other[i] += 1;
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    const soft::Corner a[3] = {quad[0], quad[1], quad[2]}, b[3] = {quad[0], quad[2], quad[3]};
    soft::BlendTriangle(t.Out(), {0, 0, kW, kH}, &source, a);
    soft::BlendTriangle(t.Out(), {0, 0, kW, kH}, &source, b);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TurnedRays)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A frame drawn on from the kept copy under a panel's fading backdrop: the kept output put back
// over the whole window, then dimmed (argument 0), or both in one pass (argument 1).
void BM_KeptCopyDimmed(benchmark::State& state) {
  Target t(16);
  std::vector<uint32_t> kept(static_cast<size_t>(kW) * kH, 0xFF336699u);
  const soft::Image32 below{kept.data(), kW, kW, kH};
  const soft::Box all{0, 0, kW, kH};
  for (auto _ : state) {
    if (state.range(0) == 0) {
      std::copy(kept.begin(), kept.end(), static_cast<uint32_t*>(t.surface->pixels));
      soft::BlendFill(t.Out(), all, all, {0, 0, 0, 150});
    } else {
      soft::BlendFillFrom(t.Out(), below, all, all, all, {0, 0, 0, 150});
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KeptCopyDimmed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
