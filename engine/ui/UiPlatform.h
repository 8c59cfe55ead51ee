#pragma once
// Brings up everything the screens are drawn and played with, in one place for the app: the
// renderer (a window, or an offscreen surface when headless), the render pass and the input step
// registered with the App, the safe area, the screenshot folder, the fonts and the audio device
// (SDL_mixer, or the silent device when headless or when no audio device opens).
#include <memory>
#include <string>

namespace eng {

class App;
class InputSystem;
class RenderSystem;

struct UiPlatformConfig {
  bool headless = false;
  std::string title = "Tulvanor";
  int windowWidth = 540;
  int windowHeight = 960;
  float safeAreaTop = 0;     // canvas units (--safe-area TOP,BOTTOM)
  float safeAreaBottom = 0;
  std::string screenshotDir;  // --screenshot-dir; empty: no screenshots
  bool silentAudio = false;   // forced on when headless
};

class UiPlatform {
 public:
  UiPlatform();
  ~UiPlatform();
  UiPlatform(const UiPlatform&) = delete;
  UiPlatform& operator=(const UiPlatform&) = delete;

  // Call after App::Init. False (logged) when no renderer could be made.
  bool Start(App& app, const UiPlatformConfig& config);
  // Unregisters the systems and closes the audio device; the destructor does it too. Call it
  // before the App goes away.
  void Stop();

  RenderSystem* render() const { return render_.get(); }
  InputSystem* input() const { return input_.get(); }

 private:
  App* app_ = nullptr;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<InputSystem> input_;
};

}  // namespace eng
