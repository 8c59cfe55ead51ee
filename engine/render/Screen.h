#pragma once
// The window and the canvas it shows. Layouts are written against the 1080 x 1920 reference, and
// the canvas always fills the whole window (no bars at any aspect): a window taller than 9:16
// keeps the reference width and gets a taller canvas (a 19.5:9 phone: 1080 x 2340), a wider one
// keeps the reference height and gets a wider canvas. Anchored UI stretches with it. The safe
// area (the part no notch or system bar covers) comes from insets at the top and bottom of the
// canvas, in canvas units (the command line's --safe-area TOP,BOTTOM).
// Window pixels here have y pointing up from the window's bottom-left unless a name says
// otherwise, as the safe area conventionally does.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Screen {
 public:
  // The reference canvas layouts are designed for; the live canvas is at least this big.
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  // Window size in pixels (the renderer's output size).
  static int width() { return s_width; }
  static int height() { return s_height; }
  static void SetWindowSize(int w, int h);
  // The canvas in canvas units: the reference size widened or heightened to the window's aspect.
  static float canvasWidth() { return s_canvasW; }
  static float canvasHeight() { return s_canvasH; }
  static Vec2 canvasSize() { return {s_canvasW, s_canvasH}; }
  // Window pixels per canvas unit.
  static float canvasScale();
  // Bumped whenever the canvas size changes (layouts cached against it are stale).
  static uint64_t canvasVersion() { return s_canvasVersion; }

  static void SetSafeAreaInsets(float topCanvasUnits, float bottomCanvasUnits);
  static float safeAreaTopInset();
  static float safeAreaBottomInset();
  // The safe area in window pixels (y up) and in canvas units.
  static Rect safeArea();
  static Rect safeAreaCanvas();

  // SDL window coordinates (pixels, y down) to canvas units (y up), and back.
  static Vec2 WindowToCanvas(Vec2 windowPixelsYDown);
  static Vec2 CanvasToWindow(Vec2 canvas);

  static void Reset();

 private:
  static void UpdateCanvas();

  static inline int s_width = 540;
  static inline int s_height = 960;
  static inline float s_canvasW = kCanvasWidth;
  static inline float s_canvasH = kCanvasHeight;
  static inline uint64_t s_canvasVersion = 1;
  static inline float s_top = 0;
  static inline float s_bottom = 0;
};

}  // namespace eng
