#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include "AppPlatform.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/StorageFlush.h"

namespace {

// The data folder the page's storage mounts (StorageFlush.web.js).
constexpr const char* kPageDataDir = "/data";

EM_JS(void, PageOrigin, (char* buffer, int size), {
  stringToUTF8(window.location.origin, buffer, size);
});

// The canvas's size in CSS pixels (the page makes it fill the viewport).
EM_JS(double, PageCanvasCss, (int height), {
  var canvas = Module['canvas'] || document.getElementById('canvas');
  var box = canvas ? canvas.getBoundingClientRect() : {width: window.innerWidth, height: window.innerHeight};
  return height ? box.height : box.width;
});

// The page's safe-area inset at the top (or bottom) in CSS pixels: what env(safe-area-inset-*)
// gives a probe element (0 on a browser without notches or insets).
EM_JS(double, PageSafeInsetCss, (int bottom), {
  var probe = document.getElementById('safe-area-probe');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'safe-area-probe';
    probe.style.cssText = 'position:fixed;top:0;left:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
                          'padding-top:env(safe-area-inset-top);padding-bottom:env(safe-area-inset-bottom)';
    document.body.appendChild(probe);
  }
  var style = getComputedStyle(probe);
  return parseFloat(bottom ? style.paddingBottom : style.paddingTop) || 0;
});

// The page's insets as canvas units: the same share of the canvas's height as of the page's.
void ApplyPageSafeArea() {
  const double cssHeight = PageCanvasCss(1);
  if (cssHeight <= 0) return;
  const double perCss = eng::Screen::canvasHeight() / cssHeight;
  const float top = static_cast<float>(std::round(PageSafeInsetCss(0) * perCss));
  const float bottom = static_cast<float>(std::round(PageSafeInsetCss(1) * perCss));
  if (top == eng::Screen::safeAreaTopInset() && bottom == eng::Screen::safeAreaBottomInset()) return;
  eng::Screen::SetSafeAreaInsets(top, bottom);
  eng::Log::Infof("Safe area from the page: top {} bottom {}", top, bottom);
}

// A resize or an orientation change moves the page's insets: they are read again after the frame
// that took the new size (drawn after the renderer's own pass, which sizes the screen).
class PageSafeArea : public eng::FrameSystem {
 public:
  void OnEvent(const SDL_Event& event) override {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_RESIZED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      stale_ = true;
  }
  void Render() override {
    if (!stale_) return;
    stale_ = false;
    ApplyPageSafeArea();
  }
  int Order() const override { return 100; }

 private:
  bool stale_ = false;
};

}  // namespace

namespace AppPlatform {

void Settle(LaunchOptions& launch, std::string& dataDir, int& width, int& height, bool) {
  // The API is the page's own origin: the access token goes nowhere else.
  char origin[512] = {};
  PageOrigin(origin, sizeof origin);
  if (!launch.serverUrl.empty() && launch.serverUrl != origin)
    eng::Log::Warningf("The page's own origin {} serves the API in the browser; {} is not used", origin,
                       launch.serverUrl);
  launch.serverUrl = origin;
  dataDir = kPageDataDir;
  launch.headless = false;  // the page's canvas is the screen
  width = static_cast<int>(std::lround(PageCanvasCss(0)));
  height = static_cast<int>(std::lround(PageCanvasCss(1)));
  if (width < 1 || height < 1) {
    width = 390;
    height = 844;
  }
  eng::StorageFlush::CheckAtLaunch();
}

// The console is the browser's log; a file that only grows would be copied to IndexedDB whole at
// every save.
bool KeepsLogFile() { return false; }

// A page is not sent signals: closing the tab is a hidden page (the pause), which App handles.
void InstallQuitHandlers() {}

void Started(eng::App& app, bool safeAreaGiven) {
  // --safe-area from the address wins, so notch layouts can be tried on any browser.
  if (safeAreaGiven) return;
  ApplyPageSafeArea();
  static PageSafeArea watcher;
  app.AddSystem(&watcher);
}

}  // namespace AppPlatform
