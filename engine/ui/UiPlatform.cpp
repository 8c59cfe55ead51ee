/*
 * Builds the renderer, the input and render systems and the audio device in one call and takes
 * them down in another, with app_ marking that there is something to take down. Start adds the
 * input system to the App before the render system, and uses the offscreen renderer and silent
 * audio whenever the App runs without SDL.
 */
#include "engine/ui/UiPlatform.h"

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TextEntry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace eng {

UiPlatform::UiPlatform() = default;
UiPlatform::~UiPlatform() { Stop(); }

bool UiPlatform::Start(App& app, const UiPlatformConfig& c) {
  Stop();
  // Set before the renderer is tried, so a failed Start leaves app_ set with both systems null;
  // Stop checks each pointer for that.
  app_ = &app;
  std::unique_ptr<SdlRenderer> renderer = c.headless || !app.usesSdl()
                                              ? SdlRenderer::CreateOffscreen(c.windowWidth, c.windowHeight)
                                              : SdlRenderer::CreateWindowed(c.title, c.windowWidth, c.windowHeight);
  if (!renderer) return false;
  render_ = std::make_unique<RenderSystem>(std::move(renderer));
  input_ = std::make_unique<InputSystem>();
  app.AddSystem(input_.get());
  app.AddSystem(render_.get());
  Screen::SetSafeAreaInsets(c.safeAreaTop, c.safeAreaBottom);
  Screenshots::SetDirectory(c.screenshotDir);
  TextEntry::SetFieldFinder(&InputField::EntryKindAt);
  if (Fonts::Default().empty()) Fonts::RegisterSystemFonts();  // until the package registers its fonts
  // The tests run left to right, so the mixer is opened only when none of the earlier ones already
  // asks for silence.
  if (c.headless || c.silentAudio || !app.usesSdl() || !Audio::OpenMixer()) Audio::UseSilent();
  Log::Infof("Screen {}x{}, canvas scale {:.3f}, safe area top {} bottom {}", Screen::width(), Screen::height(),
             Screen::canvasScale(), c.safeAreaTop, c.safeAreaBottom);
  return true;
}

void UiPlatform::Stop() {
  if (!app_) return;
  // The App was given raw pointers, so both systems leave it before the resets below free them.
  if (input_) app_->RemoveSystem(input_.get());
  if (render_) app_->RemoveSystem(render_.get());
  TextEntry::SetFieldFinder(nullptr);
  render_.reset();
  input_.reset();
  Audio::Close();
  app_ = nullptr;
}

}  // namespace eng
