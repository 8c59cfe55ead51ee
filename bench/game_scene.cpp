// One frame of the game scene during a pour on level 60: update and draw (software renderer,
// offscreen 540 x 960), with the services of the loading scene up and the baked package's art.
// Every timed frame has a pour in flight: when one ends, the next solver move starts untimed.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <optional>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Configs/TestConfig.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Puzzle/BoardSolver.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GamePanel/GameSceneBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/task/Tasks.h"

namespace {

void RunToEnd(eng::App& app, eng::Task<void> task) {
  auto h = eng::Tasks::Start(std::move(task));
  for (int i = 0; i < 600 && h.IsRunning(); ++i) app.StepFrames(1);
}
template <class T>
eng::Task<void> Drop(eng::Task<T> task) {
  co_await std::move(task);
}

// Starts the solver's next pour on the board (the taps' effect, without the lift wait).
bool StartPour(GameManager& gm) {
  BoardRules& board = gm.Board();
  if (gm.IsWin || gm.IsInitializing || board.IsGameWin() || !gm.Interactable()) return false;
  BoardSolver::Result r = BoardSolver().Solve(board.GetTubeDatas());
  if (r.status != BoardSolver::Status::Solved || r.moves.empty()) return false;
  board.OnTubeSelect(*board.GetTubeByIndex(r.moves.front().from));
  board.OnTubeSelect(*board.GetTubeByIndex(r.moves.front().to));
  return gm.IsPourAnimating();
}

// The app and the loading scene's services, made once for all repetitions (the process ends after).
struct Bench {
  eng::ManualClock clock;
  std::unique_ptr<eng::App> app;
  eng::InputSystem input;
  std::unique_ptr<eng::RenderSystem> render;

  Bench() {
    eng::Log::SetConsole(getenv("BENCH_LOG") != nullptr);
    char pattern[] = "/tmp/tulvanor-bench-XXXXXX";
    eng::Paths::SetDataDir(mkdtemp(pattern));
    eng::AppConfig config;
    config.useSdl = false;
    config.headless = true;
    config.clock = &clock;
    app = std::make_unique<eng::App>(config);
    render = std::make_unique<eng::RenderSystem>(eng::SdlRenderer::CreateOffscreen(540, 960));
    app->AddSystem(render.get());
    app->AddSystem(&input);
    AudioComponent::SetClipLoader([](const std::string& loc) { return eng::AudioClip::Silent(loc, 0.1f); });
    ResourceComponent::SetPackageRoot(TULVANOR_BINARY_DIR);
    eng::Node* services = eng::Node::Create("BaseComponent");
    services->AddComponent<BaseComponent>();
    services->AddComponent<TestConfig>();
    services->AddComponent<EventComponent>();
    auto* rc = services->AddComponent<ResourceComponent>();
    auto* cfg = services->AddComponent<ConfigComponent>();
    services->AddComponent<ArchiveComponent>();
    auto* atlas = services->AddComponent<SpriteAtlasComponent>();
    eng::Node::Create("Audio", services)->AddComponent<AudioComponent>();
    RunToEnd(*app, rc->InitResourcePackage());
    RunToEnd(*app, Drop(cfg->PreloadConfigs()));
    RunToEnd(*app, Drop(ArchiveComponent::LoadArchiveData()));
    RunToEnd(*app, Drop(atlas->PreloadAtlases()));
    BuildPanelRoots(services);
    GameSceneBuilder::RegisterScenes();
    ArchiveDataHelper::SetNeedShowTerms(false);
    LoadLevel60();
  }
  void LoadLevel60() {
    GameManager* old = GameManager::Instance;
    const uint64_t oldId = old ? old->InstanceId() : 0;
    if (old) {
      old->StartLevelById(60);
    } else {
      ArchiveDataHelper::SetGameLevelId(60);
      eng::SceneManager::LoadSceneAsync("Game");
    }
    for (int k = 0; k < 400; ++k) {
      GameManager* gm = GameManager::Instance;
      if (gm && gm->InstanceId() != oldId && gm->Board().TubeCount() > 0 && !gm->IsInitializing) break;
      app->StepFrames(1);
    }
  }
};

void BM_GameSceneFrameDuringPour(benchmark::State& state) {
  static Bench bench;
  eng::App& app = *bench.app;
  for (auto _ : state) {
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->IsPourAnimating()) {
      state.PauseTiming();
      for (int i = 0; i < 600; ++i) {
        gm = GameManager::Instance;
        if (gm && StartPour(*gm)) break;
        if (gm && (gm->IsWin || gm->Board().IsGameWin())) {
          bench.LoadLevel60();  // the same level again, so every frame is level 60
          continue;
        }
        app.StepFrames(1);
      }
      state.ResumeTiming();
    }
    app.StepFrames(1);
  }
}
BENCHMARK(BM_GameSceneFrameDuringPour)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
