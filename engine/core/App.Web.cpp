// The browser's frame loop: the page's animation frames (emscripten's main loop) run the frames,
// so nothing here ever waits. A hidden page runs no frames at all, so going to the background is
// raised inside the page's own visibilitychange and pagehide handlers: the game saves, reports
// its chips and starts the flush to IndexedDB before the browser stops listening to the page.
#include <emscripten/emscripten.h>

#include "engine/core/App.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/storage/StorageFlush.h"

namespace eng {

struct AppLoop {
  App* app = nullptr;
  int64_t maxFrames = -1;
  int64_t frames = 0;
  FrameTimes times;
  bool ended = false;

  static AppLoop& Current() {
    static AppLoop loop;
    return loop;
  }
  static void Frame(void* arg);
  static void PageVisibility(bool hidden);
  void End();
};

namespace {

// Calls the loop's page handler on each change of the page's visibility. pagehide comes as well
// as visibilitychange when a tab is closed or the page is left: either one is the pause, once.
EM_JS(void, InstallPageLifecycle, (), {
  var hidden = false;
  function tell(nowHidden) {
    if (nowHidden === hidden) return;
    hidden = nowHidden;
    Module['_tulvanor_page_visibility'](nowHidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function() { tell(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function() { tell(true); });
  window.addEventListener('pageshow', function() { tell(document.visibilityState === 'hidden'); });
});

// Tells the page that the game has ended (it shows so, instead of a canvas that no longer moves).
EM_JS(void, TellPageEnded, (int code), {
  if (Module['onGameEnded']) Module['onGameEnded'](code);
});

}  // namespace

void AppLoop::Frame(void* /*arg*/) {
  AppLoop& loop = Current();
  App& app = *loop.app;
  if (loop.ended) return;
  // The end of a run of fixed length is a quit like any other.
  if (loop.maxFrames > 0 && loop.frames >= loop.maxFrames && !app.quitRequested_) {
    app.Quit(0);
    app.AdvanceQuit();
  }
  if (!app.quitNotified_) {
    // Wall time is the frame's cost here: one thread, and the wait for the next frame is the
    // browser's, outside this call.
    const double start = emscripten_get_now();
    app.RunFrame();
    loop.times.Add((emscripten_get_now() - start) / 1000.0 - FrameTimes::TakeLeftOut());
    ++loop.frames;
  }
  if (app.quitNotified_) loop.End();
}

void AppLoop::PageVisibility(bool hidden) {
  AppLoop& loop = Current();
  if (!loop.app || loop.ended || loop.app->quitNotified_) return;
  loop.app->SetInBackground(hidden);
  if (hidden) {
    // Whatever the pause wrote (and files written since the last save) goes out now.
    StorageFlush::Request();
    // What a frame of this session cost so far, for anyone reading the console.
    Log::Info(loop.times.Summary());
  }
}

void AppLoop::End() {
  ended = true;
  Log::Info(times.Summary());
  app->NotifyQuit();
  StorageFlush::Request();
  app->RunEnded();
  emscripten_cancel_main_loop();
  TellPageEnded(app->exitCode_);
}

int App::Run(int64_t maxFrames) {
  AppLoop& loop = AppLoop::Current();
  loop.app = this;
  loop.maxFrames = maxFrames;
  pageLifecycle_ = true;
  InstallPageLifecycle();
  // 0 frames per second: the browser's animation frames. The call does not return: the page
  // keeps this stack (and everything main() made on it) for as long as the loop runs.
  emscripten_set_main_loop_arg(&AppLoop::Frame, nullptr, 0, 1);
  return exitCode_;
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void tulvanor_page_visibility(int hidden) {
  eng::AppLoop::PageVisibility(hidden != 0);
}
