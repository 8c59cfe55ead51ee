#include "engine/core/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"

namespace eng {
namespace {

// Longest step time may take in one frame, so a stall (a debugger, a slow disk) does not make
// every animation jump to its end.
constexpr float kMaxDeltaTime = 0.1f;

// Quit requests from signal handlers, counted; read by the frame loop.
volatile std::sig_atomic_t g_signalQuits = 0;

double WallNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Android and iOS give no time after these events return, so they are handled in the filter,
// before the queue.
int LifecycleFilter(void* userdata, SDL_Event* event) {
  auto* app = static_cast<App*>(userdata);
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      app->SetInBackground(true);
      return 0;
    case SDL_APP_DIDENTERFOREGROUND:
      app->SetInBackground(false);
      return 0;
    default:
      return 1;
  }
}

}  // namespace

// Taken while the program is set up, before main runs.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

double Time::WallSecondsSinceProcessStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

double RealClock::NowSeconds() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

App::App(AppConfig config) : config_(std::move(config)) {
  s_current = this;
  g_signalQuits = 0;
  Time::Reset();
  if (config_.clock) {
    clock_ = config_.clock;
  } else if (config_.headless && !config_.realtime) {
    auto stepped = std::make_unique<ManualClock>();
    steppedClock_ = stepped.get();
    ownedClock_ = std::move(stepped);
    clock_ = ownedClock_.get();
  } else {
    ownedClock_ = std::make_unique<RealClock>();
    clock_ = ownedClock_.get();
  }
}

App::~App() {
  NotifyQuit();
  World::Reset();
  Tasks::Clear();
  Tweens::Clear();
  if (sdlUp_) {
    SDL_DelEventWatch(LifecycleFilter, this);
    SDL_Quit();
  }
  if (s_current == this) s_current = nullptr;
}

bool App::Init() {
  if (!config_.useSdl || sdlUp_) return true;
  if (config_.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Termination signals are the program's to handle (RequestQuitFromSignal), so that they quit
  // the way every other quit does.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(fmt::format("SDL could not start: {}. Run with --headless on a machine without a display.",
                           SDL_GetError()));
    return false;
  }
  sdlUp_ = true;
  SDL_AddEventWatch(LifecycleFilter, this);
  return true;
}

double App::Now() { return clock_->NowSeconds(); }

void App::AddSystem(FrameSystem* system) {
  systems_.push_back(system);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](FrameSystem* a, FrameSystem* b) { return a->Order() < b->Order(); });
}

void App::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void App::NotifyFocus(bool hasFocus) {
  focused_ = hasFocus;
  World::ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void App::NotifyPause(bool paused) {
  World::ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void App::SetInBackground(bool background) {
  if (background == inBackground_) return;
  inBackground_ = background;
  NotifyPause(background);
}

void App::RequestQuitFromSignal() { g_signalQuits = g_signalQuits + 1; }

double App::QuitClockNow() { return config_.clock ? config_.clock->NowSeconds() : WallNow(); }

void App::AdvanceQuit() {
  if (!quitRequested_ || quitNotified_) return;
  if (!quitPauseRaised_) {
    quitPauseRaised_ = true;
    quitDeadline_ = QuitClockNow() + kQuitWaitSeconds;
    // The same pause as going to the background: the game saves and reports what it must.
    NotifyPause(true);
    if (s_quitHolds > 0) Log::Info(fmt::format("Quit: waiting for {} pieces of work in flight", s_quitHolds));
  }
  const bool signalledAgain = g_signalQuits > 1;
  if (s_quitHolds > 0 && QuitClockNow() < quitDeadline_ && !signalledAgain) return;
  if (s_quitHolds > 0)
    Log::Warning(fmt::format("Quit: {} pieces of work still in flight are left behind", s_quitHolds));
  NotifyQuit();
}

void App::RunEnded() {
  std::function<void()> ended = std::move(runEnded_);
  runEnded_ = nullptr;
  if (ended) ended();
}

void App::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  World::ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

void App::Quit(int exitCode) {
  if (!quitRequested_) exitCode_ = exitCode;
  quitRequested_ = true;
}

void App::PollEvents() {
  if (g_signalQuits > 0 && !quitRequested_ && !signalSeen_) {
    signalSeen_ = true;
    Log::Info("Quit: a termination signal arrived");
    // Handled as the window's close button is: through SDL's quit event.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (!sdlUp_ || SDL_PushEvent(&quit) <= 0) Quit(0);
  }
  if (!sdlUp_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Quit(0);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            NotifyFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            NotifyFocus(false);
            break;
          // A desktop window out of sight is an app in the background.
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            if (!pageLifecycle_) SetInBackground(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (!pageLifecycle_) SetInBackground(false);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    for (FrameSystem* s : systems_) s->OnEvent(e);
  }
}

void App::RunFrame() {
  s_current = this;
  // 1. events and polling
  PollEvents();
  for (FrameSystem* s : systems_) s->Poll();
  // 2. input
  for (FrameSystem* s : systems_) s->DispatchInput();
  // 3. time
  double now = Now();
  float dt = lastFrameTime_ < 0 ? 0.f : static_cast<float>(now - lastFrameTime_);
  lastFrameTime_ = now;
  Time::Advance(std::clamp(dt, 0.f, kMaxDeltaTime));
  // 4. Start and Update
  World::RunStartsAndUpdates();
  // 5. tasks and delayed calls
  Tasks::Step();
  // 6. tweens
  Tweens::Step();
  // 7. deferred destruction and scene loads
  World::EndOfFrame();
  // 8. layout and render
  for (FrameSystem* s : systems_) s->Render();
  AdvanceQuit();
}

void App::StepFrames(int count, float dt) {
  auto* manual = config_.clock ? dynamic_cast<ManualClock*>(config_.clock) : steppedClock_;
  for (int i = 0; i < count && !quitNotified_; ++i) {
    if (manual && lastFrameTime_ >= 0) manual->Advance(dt);
    RunFrame();
  }
}

}  // namespace eng
