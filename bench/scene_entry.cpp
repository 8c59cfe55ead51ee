// The frames from the atlases' arrival to the first frame of a scene that shows every page of them
// (software renderer, offscreen, at a 540 x 960 and at a 1080 x 2400 window; argument: the width):
// every atlas of the baked package decoded as the launch decodes them, then frames stepped (the
// render pass may take pages in meanwhile, as the loading scene's frames would) until a scene of one
// image per page is shown. slowest_frame_ms is the worst frame of them (what a player feels at a
// level start), entry_frame_ms the frame that first draws the pages, peak_rss_mib the process's
// peak resident memory after it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BaseComponents/Resource/Decryption/FileStreamDecryption.h"
#include "engine/assets/PackageManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/FrameTimes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"

namespace {

double ThreadCpuMs() { return eng::FrameTimes::ThreadCpuSeconds() * 1e3; }

std::vector<std::shared_ptr<eng::SpriteAtlas>> DecodeAtlases(benchmark::State& state) {
  eng::PackageManager::Destroy();
  eng::PackageManager::Initialize();
  auto pkg = eng::PackageManager::CreatePackage("DefaultPackage");
  pkg->InitializeAsync({eng::PackagePlayMode::Offline, std::string(TULVANOR_BINARY_DIR) + "/DefaultPackage",
                        std::make_shared<FileStreamDecryption>()})
      ->WaitForCompletion();
  auto version = pkg->RequestPackageVersionAsync();
  version->WaitForCompletion();
  auto manifest = pkg->UpdatePackageManifestAsync(version->PackageVersion());
  manifest->WaitForCompletion();
  std::vector<std::shared_ptr<eng::SpriteAtlas>> atlases;
  if (!manifest->Succeeded()) {
    state.SkipWithError("package not readable");
    return atlases;
  }
  std::string error;
  for (const auto& b : pkg->Manifest()->bundles)
    for (const auto& a : b.assets)
      if (a.type == "SpriteAtlas")
        if (auto atlas = pkg->LoadAssetNow<eng::SpriteAtlas>(a.location, error)) atlases.push_back(atlas);
  return atlases;
}

void SceneEntryFrames(benchmark::State& state) {
  eng::Log::SetConsole(false);
  const int width = static_cast<int>(state.range(0)), height = width == 540 ? 960 : 2400;
  eng::ManualClock clock;
  eng::AppConfig config;
  config.headless = true;
  config.useSdl = false;
  config.clock = &clock;
  double slowest = 0, entry = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::App app(config);
    eng::Screen::Reset();
    auto render = std::make_unique<eng::RenderSystem>(eng::SdlRenderer::CreateOffscreen(width, height));
    app.AddSystem(render.get());
    state.ResumeTiming();
    auto atlases = DecodeAtlases(state);
    if (atlases.empty()) break;
    slowest = 0;
    // The loading scene's frames after the last page arrived (a little more than the launch has
    // between its preload and the game scene).
    for (int i = 0; i < 60; ++i) {
      const double start = ThreadCpuMs();
      app.StepFrames(1);
      slowest = std::max(slowest, ThreadCpuMs() - start);
    }
    for (const auto& atlas : atlases) {
      eng::Node* n = eng::Node::Create(atlas->name());
      n->rect().setAnchors({0, 0}, {0, 0});
      n->rect().setSizeDelta({200, 200});
      n->rect().setAnchoredPosition({540, 960});
      n->AddComponent<eng::Image>()->setSprite(atlas->GetSprite(atlas->SpriteNames().front()));
    }
    const double start = ThreadCpuMs();
    app.StepFrames(1);
    entry = ThreadCpuMs() - start;
    slowest = std::max(slowest, entry);
    state.PauseTiming();
    eng::World::Reset();
    atlases.clear();
    app.RemoveSystem(render.get());
    render.reset();
    eng::PackageManager::Destroy();
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["entry_frame_ms"] = entry;
  state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(SceneEntryFrames)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
