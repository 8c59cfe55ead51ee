// One frame of a busy screen drawn offscreen at 540 x 960 by the software renderer: 60 sprites
// (some rotated, some tinted), 30 text labels (one counter changing every frame), 3 particle
// systems and 2 panels with masks and 9-sliced backgrounds. Reports the time per frame (the
// whole frame: updates, layout, collection, geometry, drawing), five repetitions, median shown.
// Argument 0: a flat backdrop; 1: a full-screen wallpaper sprite as the game has.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Every pixel gets a colour from its position and only alpha marks the ball, so the 4 x 4 cells
// differ in tint but share one shape. Pixel (100, 40) lies at (4, 8) from its cell's centre; 16 +
// 64 is below 900, so it is opaque.
std::shared_ptr<Texture> MakeAtlas() {
  const int size = 256;
  std::vector<uint8_t> px(size * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &px[(y * size + x) * 4];
      int cx = x % 64 - 32, cy = y % 64 - 32;
      bool inside = cx * cx + cy * cy < 30 * 30;  // a ball in each 64 x 64 cell
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 200;
      p[3] = inside ? 255 : 0;
    }
  return std::make_shared<Texture>(size, size, std::move(px), "atlas");
}

// Indices wrap after 16 cells: 22 gives column 2 and row 5 % 4 = 1, a rect starting at (128, 64).
// Each call makes a new Sprite, while the texture stays shared.
std::shared_ptr<Sprite> Cell(const std::shared_ptr<Texture>& atlas, int i) {
  auto s = std::make_shared<Sprite>();
  s->texture = atlas;
  s->rect = {static_cast<float>((i % 4) * 64), static_cast<float>((i / 4 % 4) * 64), 64, 64};
  s->border = {16, 16, 16, 16};
  s->pixelsPerUnit = 0.5f;
  return s;
}

// Without a parent, both anchors sit at the origin corner, so the position is in the 1080 x 1920
// layout units used by the scene. With a parent, the node is centred relative to that parent
// instead.
Node* Place(const std::string& name, Vec2 size, Vec2 center, Node* parent = nullptr) {
  Node* n = Node::Create(name, parent);
  if (!parent) {
    n->rect().setAnchors({0, 0}, {0, 0});
    n->rect().setSizeDelta(size);
    n->rect().setAnchoredPosition(center);
  } else {
    n->rect().SetCentered(size, center);
  }
  return n;
}

std::shared_ptr<Sprite> Wallpaper() {
  const int w = 270, h = 480;  // a quarter of the canvas, scaled up as the game's wallpapers are
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // Both gradients stay within a byte: red reaches 40 + 119 = 159 and green 60 + 67 = 127.
      // Alpha is 255 throughout.
      p[0] = static_cast<uint8_t>(40 + y / 4), p[1] = static_cast<uint8_t>(60 + x / 4), p[2] = 120, p[3] = 255;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(w, h, std::move(px), "wallpaper");
  s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return s;
}

// Fills the world with the whole scene and hands back label 0 through counter, which the caller
// rewrites each frame. The index tests spread rotation, tint, markup and outline so that some
// nodes combine them.
void BuildScene(const std::shared_ptr<Texture>& atlas, Text** counter, bool wallpaper) {
  Image* bg = Place("Backdrop", {1080, 1920}, {540, 960})->AddComponent<Image>();
  if (wallpaper) bg->setSprite(Wallpaper()); else bg->setColor(Color(0.2f, 0.3f, 0.4f, 1));
  for (int i = 0; i < 60; ++i) {
    // Ten columns by six rows; i / 10 must stay an integer division to give the row. Ball 37 lands
    // at x = 90 + 700 = 790, y = 400 + 330 = 730.
    Node* n = Place("Ball" + std::to_string(i), {75, 75}, {90.f + (i % 10) * 100, 400.f + (i / 10) * 110});
    auto* img = n->AddComponent<Image>();
    img->setSprite(Cell(atlas, i));
    // Rotation hits 20 balls and tint 15; the five whose index is a multiple of 12 get both.
    if (i % 3 == 0) n->rect().setLocalRotation(static_cast<float>(i * 7));
    if (i % 4 == 0) img->setColor(Color(1, 0.8f, 0.6f, 0.9f));
  }
  for (int p = 0; p < 2; ++p) {
    Node* panel = Place("Panel" + std::to_string(p), {900, 400}, {540, 1150.f + p * 450});
    auto* frame = panel->AddComponent<Image>();
    frame->setSprite(Cell(atlas, p));
    frame->setType(Image::Type::Sliced);
    Node* view = Place("Viewport", {860, 360}, {0, 0}, panel);
    view->AddComponent<RectMask>();
    // Items are 300 wide but only 180 apart, so neighbours overlap. The viewport reaches 430 to
    // either side of its centre: item 0 spans -550 to -250 and items 4 and 5 end at 470 and 650,
    // which gives the mask edges to cut.
    for (int k = 0; k < 6; ++k) {
      Node* item = Place("Item", {300, 120}, {-400.f + k * 180, 0}, view);
      item->AddComponent<Image>()->setColor(Color(0.9f, 0.9f, 0.9f, 1));
    }
  }
  for (int i = 0; i < 30; ++i) {
    // Rows are 34 apart while each label's box is 60 high, so the boxes of adjacent rows overlap.
    Node* n = Place("Label" + std::to_string(i), {320, 60}, {180.f + (i % 3) * 360, 60.f + (i / 3) * 34});
    auto* t = n->AddComponent<Text>();
    t->setFontSize(28);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setText(i % 5 == 0 ? "<b>Coins</b> <color=#FFD040>12,345</color>" : "Level " + std::to_string(i + 1));
    if (i % 7 == 0) t->setOutline(true, Color(0.1f, 0.1f, 0.1f, 1), 2);
    // Label 0 passes both tests above, so the text that changes every frame also carries markup
    // and an outline.
    if (i == 0) *counter = t;
  }
  for (int k = 0; k < 3; ++k) {
    Node* n = Place("Burst" + std::to_string(k), {10, 10}, {270.f + k * 270, 300});
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->setSprite(Cell(atlas, k));
    ps->looping = true;
    // At 40 particles a second living 0.6 to 1.0 seconds, each system settles at roughly 24 to 40
    // live particles.
    ps->rateOverTime = 40;
    ps->startLifetime = {0.6f, 1.0f};
    ps->startSpeed = {150, 300};
    ps->startSize = {12, 24};
    ps->spread = 120;
    ps->gravity = {0, -400};
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = Gradient::Between(Color::White(), Color(1, 0.5f, 0, 0));
  }
}

// state.range(0): 1 puts a full-screen wallpaper sprite behind the scene, 0 a flat backdrop.
void BM_UiDrawFrame(benchmark::State& state) {
  // The config keeps a pointer to the clock, so the clock is declared before the app and outlives
  // it.
  ManualClock clock;
  AppConfig cfg;
  cfg.useSdl = false;
  cfg.headless = true;
  cfg.clock = &clock;
  App app(cfg);
  auto renderer = SdlRenderer::CreateOffscreen(540, 960);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  RenderSystem render(std::move(renderer));
  app.AddSystem(&render);
  auto atlas = MakeAtlas();
  Text* counter = nullptr;
  BuildScene(atlas, &counter, state.range(0) != 0);
  // Keeps first-use costs and the growing particle count out of the timed loop.
  app.StepFrames(90);  // warm up: textures uploaded, particles flowing
  int n = 0;
  for (auto _ : state) {
    // The number cycles through 12345 to 12444, so the string differs from the previous frame's
    // but keeps its length. Building the string is part of the measured time.
    counter->setText("<b>Coins</b> <color=#FFD040>" + std::to_string(12345 + (++n % 100)) + "</color>");
    app.StepFrames(1);
  }
  // The draw list still holds the last frame here, so the counters describe that one frame, not an
  // average.
  state.counters["draw_commands"] = static_cast<double>(render.drawList().commands.size());
  state.counters["triangles"] = static_cast<double>(render.drawList().indices.size() / 3);
  // The app is declared before the render system and so is destroyed after it; detaching first
  // leaves the app no pointer to a dead system. Resetting the world keeps this run's nodes out of
  // the next run.
  app.RemoveSystem(&render);
  World::Reset();
}

}  // namespace

BENCHMARK(BM_UiDrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
