// The canvas in the window: scale, letterbox, coordinate mapping and the safe area; the platform
// bring-up the app uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/CoreFixture.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/ui/UiPlatform.h"

using namespace eng;

namespace {

struct ScreenReset {
  ~ScreenReset() { Screen::Reset(); }
};

TEST(ScreenMapping, ScalesToFitAndCentres) {
  ScreenReset reset;
  struct Case {
    int w, h;
    float scale;
    Rect viewport;
  };
  const Case cases[] = {
      {540, 960, 0.5f, {0, 0, 540, 960}},
      {1080, 1920, 1.f, {0, 0, 1080, 1920}},
      {800, 960, 0.5f, {130, 0, 540, 960}},   // bars left and right
      {540, 1200, 0.5f, {0, 120, 540, 960}},  // bars above and below
  };
  for (const Case& c : cases) {
    Screen::SetWindowSize(c.w, c.h);
    EXPECT_FLOAT_EQ(Screen::canvasScale(), c.scale);
    EXPECT_EQ(Screen::canvasViewport(), c.viewport);
    // Window y runs down, canvas y up: the window's top-left is the canvas's top-left corner.
    Vec2 topLeft = Screen::WindowToCanvas({c.viewport.x, c.h - c.viewport.y - c.viewport.h});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1920, 1e-3);
    Vec2 back = Screen::CanvasToWindow(Screen::WindowToCanvas({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}

TEST(ScreenSafeArea, InsetsInCanvasUnitsBecomePixels) {
  ScreenReset reset;
  Screen::SetWindowSize(540, 960);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));  // no notch: the whole screen
  Screen::SetSafeAreaInsets(88, 68);
  EXPECT_EQ(Screen::safeAreaCanvas(), (Rect{0, 68, 1080, 1920 - 88 - 68}));
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 34, 540, 960 - 44 - 34}));
  // The height above the safe area, as a screen adapter computes it.
  Rect s = Screen::safeArea();
  EXPECT_FLOAT_EQ(Screen::height() - (s.y + s.h), 44);
  Screen::SetSafeAreaInsets(5000, 5000);  // nonsense is clamped, never a negative height
  EXPECT_GE(Screen::safeAreaCanvas().h, 0);
}

class Platform : public CoreFixture {};

TEST_F(Platform, HeadlessStartRegistersTheSystemsAndSettings) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tulvanor_platform_shots";
  std::filesystem::remove_all(dir);
  {
    UiPlatform platform;
    UiPlatformConfig c;
    c.headless = true;
    c.safeAreaTop = 100;
    c.screenshotDir = dir.string();
    ASSERT_TRUE(platform.Start(app_, c));
    ASSERT_NE(platform.render(), nullptr);
    EXPECT_EQ(Renderer::Current(), &platform.render()->renderer());
    EXPECT_EQ(Screen::safeAreaTopInset(), 100);
    EXPECT_TRUE(Audio::isSilent());
    Screenshots::Request("first");
    Step();
    EXPECT_TRUE(std::filesystem::exists(dir / "first.png"));
    platform.Stop();
    EXPECT_EQ(Renderer::Current(), nullptr);
    Step();  // nothing left registered to run
  }
  Screenshots::SetDirectory("");
  Screen::Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
