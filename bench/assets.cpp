// Opening the baked package as the launch does (initialise, version, manifest) and preloading
// every configuration text (parsed as JSON) and every sprite atlas (PNG decoded), from a cold
// package each time; every atlas asked for at once, as the launch asks for them, stepped frame by
// frame (the CPU time of its slowest frame and how many frames it took); and, apart, loading the
// fonts, the largest compressed entries (what inflating costs the launch); and the launch's loads
// together (both fonts, the music and every atlas asked for at once), stepped frame by frame. Run
// on the package of the build tree this benchmark was built in.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "BaseComponents/Resource/Decryption/FileStreamDecryption.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/PackageManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"

namespace {

// A fresh package manager with the baked package opened; null (and the benchmark skipped) if unreadable.
std::shared_ptr<eng::ResourcePackage> OpenPackage(benchmark::State& state) {
  eng::PackageManager::Destroy();
  eng::PackageManager::Initialize();
  auto pkg = eng::PackageManager::CreatePackage("DefaultPackage");
  auto init = pkg->InitializeAsync({eng::PackagePlayMode::Offline, std::string(TULVANOR_BINARY_DIR) + "/DefaultPackage",
                                    std::make_shared<FileStreamDecryption>()});
  init->WaitForCompletion();
  auto version = pkg->RequestPackageVersionAsync();
  version->WaitForCompletion();
  auto manifest = pkg->UpdatePackageManifestAsync(version->PackageVersion());
  manifest->WaitForCompletion();
  if (manifest->Succeeded()) return pkg;
  state.SkipWithError(("package not readable: " + manifest->Error()).c_str());
  return nullptr;
}

void OpenAndPreload(benchmark::State& state) {
  eng::Log::SetConsole(false);
  size_t atlases = 0, texts = 0;
  for (auto _ : state) {
    auto pkg = OpenPackage(state);
    if (!pkg) break;
    atlases = texts = 0;
    std::string error;
    for (const auto& b : pkg->Manifest()->bundles)
      for (const auto& a : b.assets) {
        if (a.type == "SpriteAtlas") {
          atlases += pkg->LoadAssetNow<eng::SpriteAtlas>(a.location, error) != nullptr;
        } else if (a.type == "TextAsset") {
          auto t = pkg->LoadAssetNow<eng::TextAsset>(a.location, error);
          texts += t && !nlohmann::json::parse(t->text(), nullptr, false).is_discarded();
        }
      }
    benchmark::DoNotOptimize(atlases + texts);
  }
  state.counters["atlases"] = static_cast<double>(atlases);
  state.counters["configs"] = static_cast<double>(texts);
  eng::PackageManager::Destroy();
}

void LoadFonts(benchmark::State& state) {
  eng::Log::SetConsole(false);
  size_t bytes = 0;
  for (auto _ : state) {
    auto pkg = OpenPackage(state);
    if (!pkg) break;
    bytes = 0;
    std::string error;
    for (const auto& b : pkg->Manifest()->bundles)
      for (const auto& a : b.assets)
        if (a.type == "Font")
          if (auto font = pkg->LoadAssetNow<eng::BinaryAsset>(a.location, error)) bytes += font->bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["font_bytes"] = static_cast<double>(bytes);
  eng::PackageManager::Destroy();
}

// CPU time of this thread: on a busy machine the wall clock would time the other processes too.
double ThreadCpuMs() { return eng::FrameTimes::ThreadCpuSeconds() * 1e3; }

// Every atlas of the package, asked for at once.
void AskForEveryAtlas(eng::ResourcePackage& pkg, std::vector<std::shared_ptr<eng::AsyncOperation>>& loads) {
  for (const auto& b : pkg.Manifest()->bundles)
    for (const auto& a : b.assets)
      if (a.type == "SpriteAtlas") loads.push_back(pkg.LoadAssetAsync<eng::SpriteAtlas>(a.location));
}

struct LoadFrames {
  double slowest = 0;  // ms, the worst frame
  size_t frames = 0;
  size_t succeeded = 0;
};

// The package manager stepped once a frame until the loads have arrived.
LoadFrames StepUntilLoaded(const std::vector<std::shared_ptr<eng::AsyncOperation>>& loads) {
  LoadFrames out;
  while (eng::PackageManager::PendingOperationCount() > 0 && out.frames < 1000) {
    const double start = ThreadCpuMs();
    eng::PackageManager::Update();
    out.slowest = std::max(out.slowest, ThreadCpuMs() - start);
    ++out.frames;
  }
  out.succeeded = static_cast<size_t>(std::count_if(loads.begin(), loads.end(), [](const auto& h) { return h->Succeeded(); }));
  return out;
}

void Report(benchmark::State& state, const LoadFrames& f, const char* loadedName) {
  state.counters["slowest_frame_ms"] = f.slowest;
  state.counters["frames"] = static_cast<double>(f.frames);
  state.counters[loadedName] = static_cast<double>(f.succeeded);
}

// The launch's atlas preload: every atlas asked for in one frame, then the package manager stepped
// once a frame until all have arrived. slowest_frame_ms is the frame a player would feel.
void AtlasPreloadFrames(benchmark::State& state) {
  eng::Log::SetConsole(false);
  LoadFrames last;
  for (auto _ : state) {
    state.PauseTiming();
    auto pkg = OpenPackage(state);
    state.ResumeTiming();
    if (!pkg) break;
    std::vector<std::shared_ptr<eng::AsyncOperation>> loads;
    AskForEveryAtlas(*pkg, loads);
    last = StepUntilLoaded(loads);
  }
  Report(state, last, "atlases");
  eng::PackageManager::Destroy();
}

// What the launch asks of the package within a few frames: the two regular fonts, the music and
// every atlas, all at once, the package manager stepped once a frame until all have arrived.
// slowest_frame_ms is the worst frame of the launch's loading; frames how many it spans.
void LaunchLoadFrames(benchmark::State& state) {
  eng::Log::SetConsole(false);
  LoadFrames last;
  for (auto _ : state) {
    state.PauseTiming();
    auto pkg = OpenPackage(state);
    state.ResumeTiming();
    if (!pkg) break;
    std::vector<std::shared_ptr<eng::AsyncOperation>> loads;
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "BGM"})
      loads.push_back(pkg->LoadAssetAsync<eng::BinaryAsset>(name));
    AskForEveryAtlas(*pkg, loads);
    last = StepUntilLoaded(loads);
  }
  Report(state, last, "loaded");
  eng::PackageManager::Destroy();
}

}  // namespace

BENCHMARK(LaunchLoadFrames)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(AtlasPreloadFrames)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(LoadFonts)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(OpenAndPreload)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
