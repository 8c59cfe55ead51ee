// One frame of the game scene during a pour on level 60: update and draw (software renderer,
// offscreen 540 x 960), with the services of the loading scene up and the baked package's art.
// Every timed frame has a pour in flight: when one ends, the next solver move starts untimed.
// Then one frame of the home screen and of each panel over the game scene, once it has settled.
// Per-frame medians and 99th percentiles are reported as counters (milliseconds). With
// BENCH_SHOTS=DIR every screen also writes DIR/<screen>.png, for bench/compare_screens.py; the
// game's random numbers are seeded, so two runs draw the same screens. BENCH_FULL_DRAW=1 draws every
// command of every frame (no frame starts from the kept copy of the last), to compare against.
#include <benchmark/benchmark.h>

#include "Spread.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelName.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Configs/TestConfig.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Launcher/GameContent.h"
#include "Puzzle/BoardSolver.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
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
#include "engine/render/Renderer.h"
#include "Utils/Utils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/task/Tasks.h"

namespace {

using Clock = std::chrono::steady_clock;

// One frame stepped: its time in milliseconds.
double TimedFrame(eng::App& app) {
  auto start = Clock::now();
  app.StepFrames(1);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Shot(const std::string& name) {
  if (const char* dir = getenv("BENCH_SHOTS")) eng::Renderer::Capture(std::string(dir) + "/" + name + ".png");
}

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

// Closes every panel on screen and steps until their closing animations have ended.
void CloseAllPanels(eng::App& app) {
  if (PanelComponent::ShowingPanelCount() == 0) return;
  std::vector<eng::Ref<eng::Node>> leaving(PanelComponent::ShowingPanelStack.begin(),
                                           PanelComponent::ShowingPanelStack.end());
  for (int k = 0; k < 8 && PanelComponent::ShowingPanelCount() > 0; ++k)
    PanelComponent::ExitPanel(PanelComponent::ShowingPanelStack.back().get());
  for (int k = 0; k < 240; ++k) {
    bool shown = false;
    for (auto& n : leaving) shown = shown || (n && n->activeInHierarchy());
    if (!shown) break;
    app.StepFrames(1);
  }
}

// The panels a player opens from the game scene; each is opened over level 60, left to settle for
// two seconds (pop-in tweens done), timed, then closed.
constexpr PanelName kPanels[] = {PanelName::SettingPanel,  PanelName::SkinPanel,          PanelName::ReStartPanel,
                                 PanelName::RateUsPanel,   PanelName::WalletPanel,        PanelName::WalletHelpPanel,
                                 PanelName::CashoutRecordPanel, PanelName::GetChipsPanel, PanelName::NetworkErrorPanel};

// The app and the loading scene's services, made once for all repetitions (the process ends after).
struct Bench {
  eng::ManualClock clock;
  std::unique_ptr<eng::App> app;
  eng::InputSystem input;
  std::unique_ptr<eng::RenderSystem> render;

  Bench() {
    eng::Log::SetConsole(getenv("BENCH_LOG") != nullptr);
    Utils::SeedRandom(60);
    char pattern[] = "/tmp/tulvanor-bench-XXXXXX";
    eng::Paths::SetDataDir(mkdtemp(pattern));
    eng::AppConfig config;
    config.useSdl = false;
    config.headless = true;
    config.clock = &clock;
    app = std::make_unique<eng::App>(config);
    auto renderer = eng::SdlRenderer::CreateOffscreen(540, 960);
    if (renderer && getenv("BENCH_FULL_DRAW")) renderer->setFrameReuse(false);
    render = std::make_unique<eng::RenderSystem>(std::move(renderer));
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
    RegisterGameContent();  // scenes and panel templates, as the game registers them
    // The first-chips guide would pause the board over the pours; it is the guide's own bench, not this one.
    GameSceneHooks::StartCashoutGuide = nullptr;
    ArchiveDataHelper::SetNeedShowTerms(false);
    LoadLevel60();
    if (getenv("BENCH_SHOTS")) TakeShots();
  }
  // The same frames on every run, whatever the timing loops do later: a pour on level 60 and
  // each panel settled over the board.
  void TakeShots() {
    app->StepFrames(30);
    if (GameManager* gm = GameManager::Instance) StartPour(*gm);
    app->StepFrames(10);
    Shot("game_level60_pour");
    app->StepFrames(120);
    for (PanelName name : kPanels) {
      if (!PanelComponent::ShowPanel(name)) continue;
      app->StepFrames(6);
      Shot(std::string(ToString(name)) + "_opening");  // mid pop-in
      app->StepFrames(114);
      Shot(std::string(ToString(name)));
      PanelComponent::HidePanelIfShow(name);
      app->StepFrames(60);
    }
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

// Never torn down: the process ends after the last benchmark. A static one would be destroyed at
// exit after the statics the game made while it ran (the app's quit saves the archive through
// them), which corrupted the heap.
Bench& TheBench() {
  static Bench* bench = new Bench();
  return *bench;
}

void BM_GameSceneFrameDuringPour(benchmark::State& state) {
  Bench& bench = TheBench();
  eng::App& app = *bench.app;
  std::vector<double> ms;
  for (auto _ : state) {
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->IsPourAnimating() || PanelComponent::ShowingPanelCount() > 0) {
      state.PauseTiming();
      for (int i = 0; i < 600; ++i) {
        // A panel a pour raised (the chip tube's reward) is closed and left to go: these frames are
        // the board's (a panel's own frames are timed below).
        CloseAllPanels(app);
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
    ms.push_back(TimedFrame(app));
  }
  ReportSpread(state, ms, "ms");
}
BENCHMARK(BM_GameSceneFrameDuringPour)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PanelFrame(benchmark::State& state) {
  Bench& bench = TheBench();
  eng::App& app = *bench.app;
  const PanelName name = kPanels[state.range(0)];
  state.SetLabel(std::string(ToString(name)));
  // A chip tube's reward panel the last pour raised would still turn its rays under this one: how
  // many pours the benchmark before made depends on its timing, so it is closed first.
  CloseAllPanels(app);
  if (!PanelComponent::ShowPanel(name)) {
    state.SkipWithError("the panel did not open");
    return;
  }
  app.StepFrames(120);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(TimedFrame(app));
  }
  ReportSpread(state, ms, "ms");
  PanelComponent::HidePanelIfShow(name);
  app.StepFrames(60);
}
BENCHMARK(BM_PanelFrame)
    ->DenseRange(0, static_cast<int>(std::size(kPanels)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The frames of each panel's opening, from the call to the end of its first second (pop-in
// tweens), over the board; closed and gone untimed between panels.
void BM_PanelOpening(benchmark::State& state) {
  Bench& bench = TheBench();
  eng::App& app = *bench.app;
  std::vector<double> ms;
  size_t next = 0;
  int frame = 60;
  for (auto _ : state) {
    if (frame >= 60) {
      state.PauseTiming();
      CloseAllPanels(app);
      app.StepFrames(10);
      const PanelName name = kPanels[next++ % std::size(kPanels)];
      state.ResumeTiming();
      auto start = Clock::now();
      const bool opened = PanelComponent::ShowPanel(name) != nullptr;
      app.StepFrames(1);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!opened) {
        state.SkipWithError(("the panel " + std::string(ToString(name)) + " did not open").c_str());
        break;
      }
      frame = 1;
      continue;
    }
    ms.push_back(TimedFrame(app));
    ++frame;
  }
  ReportSpread(state, ms, "ms");
  CloseAllPanels(app);
}
BENCHMARK(BM_PanelOpening)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The home screen, settled (its scene loaded from the game scene, as the home button does).
void BM_HomeFrame(benchmark::State& state) {
  Bench& bench = TheBench();
  eng::App& app = *bench.app;
  eng::SceneManager::LoadSceneAsync("Home");
  app.StepFrames(120);
  Shot("home");
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(TimedFrame(app));
  }
  ReportSpread(state, ms, "ms");
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
