/*
 * Derives from the window size a canvas of the same aspect, and converts points and the safe area
 * between the two. One scale serves both axes because the aspects match. Size changes go through
 * UpdateCanvas, which notifies RectTransform only when the canvas itself changed.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace eng {

void Screen::SetWindowSize(int w, int h) {
  // At least one pixel each way, since UpdateCanvas and canvasScale divide by these sizes.
  w = std::max(1, w);
  h = std::max(1, h);
  if (w == s_width && h == s_height) return;
  s_width = w;
  s_height = h;
  UpdateCanvas();
}

void Screen::UpdateCanvas() {
  // A 540 x 1200 window compares 1036800 <= 1296000, so the width stays 1080 and the height
  // becomes 1080 * 1200 / 540 = 2400.
  float cw = kCanvasWidth, ch = kCanvasHeight;
  // Compare aspects without dividing: w/h against 1080/1920.
  if (static_cast<double>(s_width) * kCanvasHeight <= static_cast<double>(s_height) * kCanvasWidth)
    ch = kCanvasWidth * static_cast<float>(s_height) / static_cast<float>(s_width);  // taller: keep the width
  else
    cw = kCanvasHeight * static_cast<float>(s_width) / static_cast<float>(s_height);  // wider: keep the height
  if (cw == s_canvasW && ch == s_canvasH) return;
  s_canvasW = cw;
  s_canvasH = ch;
  ++s_canvasVersion;
  RectTransform::CanvasResized();
}

float Screen::canvasScale() { return static_cast<float>(s_width) / s_canvasW; }

void Screen::SetSafeAreaInsets(float top, float bottom) {
  s_top = std::max(0.f, top);
  s_bottom = std::max(0.f, bottom);
}

// Insets larger than the canvas are clamped, so the safe area never gets a negative height.
float Screen::safeAreaTopInset() { return std::min(s_top, s_canvasH); }
// The top inset goes first: on a 1920 canvas, insets of 1900 and 100 leave 20 at the bottom.
float Screen::safeAreaBottomInset() { return std::min(s_bottom, s_canvasH - safeAreaTopInset()); }

Rect Screen::safeAreaCanvas() {
  float top = safeAreaTopInset(), bottom = safeAreaBottomInset();
  return {0, bottom, s_canvasW, s_canvasH - top - bottom};
}

Rect Screen::safeArea() {
  float s = canvasScale();
  Rect c = safeAreaCanvas();
  return {c.x * s, c.y * s, c.w * s, c.h * s};
}

Vec2 Screen::WindowToCanvas(Vec2 p) {
  float s = canvasScale();
  return {p.x / s, (static_cast<float>(s_height) - p.y) / s};
}

Vec2 Screen::CanvasToWindow(Vec2 c) {
  float s = canvasScale();
  return {c.x * s, static_cast<float>(s_height) - c.y * s};
}

void Screen::Reset() {
  s_top = s_bottom = 0;
  s_width = 540;
  s_height = 960;
  UpdateCanvas();
}

}  // namespace eng
