// The canvas in the window: scale, letterbox, coordinate mapping and the safe area; the platform
// bring-up the app uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/CoreFixture.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlatform.h"

using namespace eng;

namespace {

struct ScreenReset {
  ~ScreenReset() { Screen::Reset(); }
};

TEST(ScreenMapping, TheCanvasFillsTheWindowAtEveryAspect) {
  ScreenReset reset;
  struct Case {
    int w, h;
    Vec2 canvas;  // the reference width kept for tall windows, the reference height for wide ones
  };
  const Case cases[] = {
      {540, 960, {1080, 1920}},    // the reference aspect
      {1080, 1920, {1080, 1920}},
      {450, 975, {1080, 2340}},    // 19.5:9 phone
      {1080, 2400, {1080, 2400}},  // 20:9 phone
      {720, 960, {1440, 1920}},    // 3:4 tablet: wider
      {800, 600, {2560, 1920}},    // landscape desktop window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Screen::SetWindowSize(c.w, c.h);
    EXPECT_NEAR(Screen::canvasWidth(), c.canvas.x, 1e-2);
    EXPECT_NEAR(Screen::canvasHeight(), c.canvas.y, 1e-2);
    EXPECT_GE(Screen::canvasWidth(), Screen::kCanvasWidth);
    EXPECT_GE(Screen::canvasHeight(), Screen::kCanvasHeight - 1e-2f);
    // One scale for both axes, and the canvas is the whole window: nothing is left for bars.
    EXPECT_NEAR(Screen::canvasScale() * Screen::canvasHeight(), c.h, 1e-2);
    EXPECT_NEAR(Screen::canvasScale() * Screen::canvasWidth(), c.w, 1e-2);
    // Window y runs down, canvas y up: the window's corners are the canvas's corners.
    Vec2 topLeft = Screen::WindowToCanvas({0, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, c.canvas.y, 1e-2);
    Vec2 bottomRight = Screen::WindowToCanvas({static_cast<float>(c.w), static_cast<float>(c.h)});
    EXPECT_NEAR(bottomRight.x, c.canvas.x, 1e-2);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    Vec2 back = Screen::CanvasToWindow(Screen::WindowToCanvas({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}

TEST(ScreenMapping, RootsStretchWithTheCanvasAndCachedTransformsFollowAResize) {
  ScreenReset reset;
  Screen::SetWindowSize(540, 960);
  RectTransform root(nullptr);
  root.SetStretched();
  RectTransform top(nullptr);  // a bar anchored to the top edge, as the HUD is
  top.setAnchors({0, 1}, {1, 1});
  top.setPivot({0.5f, 1});
  top.setSizeDelta({0, 200});
  EXPECT_EQ(root.size(), (Vec2{1080, 1920}));
  EXPECT_NEAR(top.position().y, 1920, 1e-3);
  Screen::SetWindowSize(450, 975);
  EXPECT_NEAR(root.size().y, 2340, 1e-2);
  EXPECT_NEAR(top.position().y, 2340, 1e-2);  // the cached world transform was dropped
  EXPECT_NEAR(top.position().x, 540, 1e-3);
  Screen::SetWindowSize(720, 960);
  EXPECT_NEAR(root.size().x, 1440, 1e-2);
  EXPECT_NEAR(top.position().x, 720, 1e-2);  // centred on the wider canvas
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
  // On a taller canvas the insets stay in canvas units at the edges; the safe area grows between.
  Screen::SetWindowSize(450, 975);
  EXPECT_NEAR(Screen::safeAreaCanvas().y, 68, 1e-3);
  EXPECT_NEAR(Screen::safeAreaCanvas().h, 2340 - 88 - 68, 1e-2);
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
