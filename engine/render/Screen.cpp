#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

void Screen::SetWindowSize(int w, int h) {
  s_width = std::max(1, w);
  s_height = std::max(1, h);
}

float Screen::canvasScale() { return std::min(s_width / kCanvasWidth, s_height / kCanvasHeight); }

Rect Screen::canvasViewport() {
  float s = canvasScale();
  float w = kCanvasWidth * s, h = kCanvasHeight * s;
  return {(s_width - w) / 2, (s_height - h) / 2, w, h};
}

void Screen::SetSafeAreaInsets(float top, float bottom) {
  s_top = std::clamp(top, 0.f, kCanvasHeight);
  s_bottom = std::clamp(bottom, 0.f, kCanvasHeight - s_top);
}

Rect Screen::safeAreaCanvas() { return {0, s_bottom, kCanvasWidth, kCanvasHeight - s_top - s_bottom}; }

Rect Screen::safeArea() {
  Rect v = canvasViewport();
  float s = canvasScale();
  Rect c = safeAreaCanvas();
  return {v.x + c.x * s, v.y + c.y * s, c.w * s, c.h * s};
}

Vec2 Screen::WindowToCanvas(Vec2 p) {
  Rect v = canvasViewport();
  float s = canvasScale();
  return {(p.x - v.x) / s, (s_height - p.y - v.y) / s};
}

Vec2 Screen::CanvasToWindow(Vec2 c) {
  Rect v = canvasViewport();
  float s = canvasScale();
  return {v.x + c.x * s, s_height - (v.y + c.y * s)};
}

void Screen::Reset() {
  s_width = 540;
  s_height = 960;
  s_top = s_bottom = 0;
}

}  // namespace eng
