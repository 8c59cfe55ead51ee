#pragma once
// The frame loop. One main thread; every frame runs these steps in this order:
//   1. poll SDL events: quit, focus, pause/resume, pointer and touch; the application calls
//      (OnApplicationFocus, OnApplicationPause, OnApplicationQuit) reach every active behaviour;
//      then every frame system polls (network replies, SDK notices);
//   2. input dispatch (press, release, click, drag) to the top hit target;
//   3. time advances: game time by delta x time scale, real time by the unscaled delta;
//   4. Start of behaviours not yet started, then Update of every active behaviour in tree order;
//   5. coroutine tasks and delayed calls resume (game-time waits only while time advances);
//   6. tweens advance (scaled or unscaled, per tween);
//   7. deferred destruction (objects destroyed this frame go away now), then scene loads;
//   8. layout, then render.
// Subsystems that take part in a step (input, network, rendering) register a FrameSystem.
//
// Pause and quit. Going to the background (the mobile lifecycle events, and on desktop minimising
// or hiding the window) raises OnApplicationPause(true) once, and coming back OnApplicationPause
// (false). Every way of quitting (Quit from the game, the window's close button or SDL_QUIT, a
// termination signal handed over with RequestQuitFromSignal, the end of a run of a fixed number of
// frames) goes the same way: the next frame raises OnApplicationPause(true), so a phone and a
// desktop save and report alike; frames keep running while work the quit must wait for is under
// way (a QuitHold is alive), for at most kQuitWaitSeconds of real time; then OnApplicationQuit, and
// the loop ends.
//
// Platforms. On the desktop Run is a loop that sleeps between frames. In the browser the page's
// animation frames drive the same RunFrame (App.Web.cpp); Run then never returns to its caller, the
// page's own visibility handler raises the pause and the resume at once (a hidden page runs no
// frames), and the window's hidden and shown events are left to it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"

union SDL_Event;

namespace eng {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnEvent(const SDL_Event& /*event*/) {}  // step 1, for every SDL event
  virtual void Poll() {}                                // step 1, after the events
  virtual void DispatchInput() {}                       // step 2
  virtual void Render() {}                              // step 8
  // Lower runs first within a step.
  virtual int Order() const { return 0; }
};

struct AppConfig {
  bool useSdl = true;        // false: no SDL at all (unit tests of the core)
  bool headless = false;     // SDL's offscreen video and dummy audio; fixed steps unless realtime
  bool realtime = false;     // headless but paced by the real clock
  Clock* clock = nullptr;    // overrides the clock (tests pass a ManualClock they advance)
  int targetFrameRate = 60;
  std::string title = "Tulvanor";
  int windowWidth = 540;
  int windowHeight = 960;
};

class App {
 public:
  // Longest time a quit waits for held work, in real seconds (the manual clock's in tests).
  static constexpr double kQuitWaitSeconds = 2.0;

  // Work that a quit waits for while this object lives (movable, not copyable).
  class QuitHold {
   public:
    QuitHold() { ++s_quitHolds; }
    ~QuitHold() { Release(); }
    QuitHold(QuitHold&& other) noexcept : held_(other.held_) { other.held_ = false; }
    QuitHold& operator=(QuitHold&&) = delete;
    QuitHold(const QuitHold&) = delete;
    QuitHold& operator=(const QuitHold&) = delete;
    void Release() {
      if (held_) --s_quitHolds;
      held_ = false;
    }

   private:
    bool held_ = true;
  };
  static int QuitHoldCount() { return s_quitHolds; }

  // From a signal handler (async-signal-safe): the next frame begins the quit. A second request
  // while the quit waits ends the wait.
  static void RequestQuitFromSignal();

  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current() { return s_current; }

  // Brings SDL up (video and audio drivers by the headless flag). False with a logged error.
  bool Init();
  // One frame, the steps above. With a manual clock, the caller advances the clock first.
  void RunFrame();
  // Runs until Quit (or maxFrames frames, when positive); returns the exit code given to Quit.
  // In the browser it hands the loop to the page and does not return.
  int Run(int64_t maxFrames = -1);
  // What the caller of Run does once the run has ended (its closing log lines), on both
  // platforms: in the browser nothing after Run ever runs, so the end of the loop calls it.
  void SetRunEnded(std::function<void()> ended) { runEnded_ = std::move(ended); }
  // Advances the manual clock by dt and runs a frame, count times (tests).
  void StepFrames(int count, float dt = 1.0f / 60.0f);

  // Begins the quit (see above); the first exit code given wins.
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return quitRequested_; }
  // The quit has run to its end (OnApplicationQuit was raised); no more frames run.
  bool QuitDone() const { return quitNotified_; }
  int ExitCode() const { return exitCode_; }

  int targetFrameRate() const { return config_.targetFrameRate; }
  void setTargetFrameRate(int fps) { config_.targetFrameRate = fps > 0 ? fps : 60; }
  bool runInBackground() const { return runInBackground_; }
  void setRunInBackground(bool on) { runInBackground_ = on; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool headless() const { return config_.headless; }
  bool usesSdl() const { return config_.useSdl; }
  bool hasFocus() const { return focused_; }
  const AppConfig& config() const { return config_; }

  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // Application calls, also used by the SDL event filter and by tests that play the platform.
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  void NotifyQuit();
  // The app goes to the background or comes back: raises the pause call on a change only (a
  // minimise that also hides the window pauses once).
  void SetInBackground(bool background);
  bool inBackground() const { return inBackground_; }

 private:
  friend struct AppLoop;  // the browser's frame loop (App.Web.cpp)

  void PollEvents();
  double Now();
  // The clock of the quit's wait: the given clock in tests, else the wall clock.
  double QuitClockNow();
  // After the frame's steps: raises the quit's pause, and ends the quit when its wait is over.
  void AdvanceQuit();

  AppConfig config_;
  std::unique_ptr<Clock> ownedClock_;
  Clock* clock_ = nullptr;
  ManualClock* steppedClock_ = nullptr;  // headless fixed steps
  std::vector<FrameSystem*> systems_;
  double lastFrameTime_ = -1;
  bool sdlUp_ = false;
  bool quitRequested_ = false;
  bool quitPauseRaised_ = false;
  double quitDeadline_ = 0;
  bool quitNotified_ = false;
  bool inBackground_ = false;
  bool signalSeen_ = false;
  // The platform tells going to the background and coming back itself (the browser page's
  // visibility), so the window's hidden and shown events are not taken for it a second time.
  bool pageLifecycle_ = false;
  int exitCode_ = 0;
  std::function<void()> runEnded_;
  void RunEnded();
  bool runInBackground_ = false;
  bool multiTouch_ = true;
  bool focused_ = true;
  static inline App* s_current = nullptr;
  static inline int s_quitHolds = 0;
};

}  // namespace eng
