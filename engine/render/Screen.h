#pragma once
// The window and how the 1080 x 1920 reference canvas sits in it: scaled to fit, centred,
// letterboxed. The safe area (the part no notch or system bar covers) comes from insets at the
// top and bottom of the canvas, in canvas units (the command line's --safe-area TOP,BOTTOM).
// Window pixels here have y pointing up from the window's bottom-left unless a name says
// otherwise, as the safe area conventionally does.
#include "engine/core/Math.h"

namespace eng {

class Screen {
 public:
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  // Window size in pixels (the renderer's output size).
  static int width() { return s_width; }
  static int height() { return s_height; }
  static void SetWindowSize(int w, int h);
  // Window pixels per canvas unit.
  static float canvasScale();
  // The canvas's rectangle in window pixels (y up).
  static Rect canvasViewport();

  static void SetSafeAreaInsets(float topCanvasUnits, float bottomCanvasUnits);
  static float safeAreaTopInset() { return s_top; }
  static float safeAreaBottomInset() { return s_bottom; }
  // The safe area in window pixels (y up) and in canvas units.
  static Rect safeArea();
  static Rect safeAreaCanvas();

  // SDL window coordinates (pixels, y down) to canvas units (y up), and back.
  static Vec2 WindowToCanvas(Vec2 windowPixelsYDown);
  static Vec2 CanvasToWindow(Vec2 canvas);

  static void Reset();

 private:
  static inline int s_width = 540;
  static inline int s_height = 960;
  static inline float s_top = 0;
  static inline float s_bottom = 0;
};

}  // namespace eng
