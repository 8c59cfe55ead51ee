// Opening the baked package as the launch does (initialise, version, manifest) and preloading
// every configuration text (parsed as JSON) and every sprite atlas (PNG decoded), from a cold
// package each time. Run on the package of the build tree this benchmark was built in.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BaseComponents/Resource/Decryption/FileStreamDecryption.h"
#include "engine/assets/PackageManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace {

void OpenAndPreload(benchmark::State& state) {
  eng::Log::SetConsole(false);
  size_t atlases = 0, texts = 0;
  for (auto _ : state) {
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
    if (!manifest->Succeeded()) {
      state.SkipWithError(("package not readable: " + manifest->Error()).c_str());
      break;
    }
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

}  // namespace

BENCHMARK(OpenAndPreload)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
