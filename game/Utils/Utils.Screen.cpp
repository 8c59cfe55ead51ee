/*
 * Layout helpers that convert points between world, local and anchored coordinates, read the safe
 * area, and pin a node's anchors and pivot. They keep no state: each result reflects the node or
 * screen at the moment of the call and goes stale when the layout changes. A null node gives a
 * neutral result, such as the zero vector, the unchanged input or no action.
 */
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

eng::Vec3 Utils::WorldPointToUILocalPoint(eng::Vec3 worldPoint, eng::Node* parentRect, RenderMode) {
  // No camera stands between the world and the UI: world space is canvas space.
  if (!parentRect) {
    eng::Log::Error("世界坐标转本地UI坐标出错");
    return {0, 0, 0};
  }
  eng::Affine2 toLocal = parentRect->rect().WorldToLocal();
  // A zero determinant means the transform flattens the plane, so no usable local point exists.
  // The zero vector returned is also a valid point; only the log tells the two apart.
  if (toLocal.Determinant() == 0) {
    eng::Log::Error("世界坐标转本地UI坐标出错");
    return {0, 0, 0};
  }
  eng::Vec2 local = toLocal.Apply(worldPoint.xy());
  return {local.x, local.y, 0};
}

eng::Vec2 Utils::InverseLocalPosToAnchoredPos(eng::Vec2 localPos, eng::Node* localUI) {
  if (!localUI || !localUI->parent()) return localPos;
  const eng::RectTransform& rect = localUI->rect();
  eng::Vec2 parentSize = localUI->parent()->rect().size();
  eng::Vec2 parentPivot = localUI->parent()->rect().pivot();
  // The anchor reference point (between the anchors, weighted by the pivot) relative to the
  // parent's pivot point.
  eng::Vec2 anchor = rect.anchorMin() + eng::Vec2::Scale(rect.anchorMax() - rect.anchorMin(), rect.pivot());
  // With both anchors at (0.5, 1), parent pivot (0.5, 0.5) and parent size 1080 x 1920, the offset
  // is (0, 960), so local (0, 900) becomes (0, -60).
  eng::Vec2 offset = eng::Vec2::Scale(anchor - parentPivot, parentSize);
  return localPos - offset;
}

eng::Rect Utils::GetScreenSafeArea() { return eng::Screen::safeAreaCanvas(); }

float Utils::GetTopSafeAreaHeight() {
  eng::Rect safe = GetScreenSafeArea();
  return eng::Screen::canvasHeight() - (safe.y + safe.h);
}

bool Utils::IsFullScreen() {
  int w = eng::Screen::width();
  // Whole-number division asks for a height of at least twice the width: 2400 / 1080 gives 2 and
  // passes, 1920 / 1080 gives 1 and fails.
  return w > 0 && eng::Screen::height() / w > 1;
}

float Utils::CalcTextWidth(eng::Text* text) { return text ? text->preferredWidth() : 0; }

namespace {
void Align(eng::Node* node, eng::Vec2 pivot, eng::Vec2 anchor) {
  if (!node) return;
  node->rect().setPivot(pivot);
  node->rect().setAnchors(anchor, anchor);
}
}  // namespace

void Utils::AlignAnchorTop(eng::Node* rect) { Align(rect, {0.5f, 1}, {0.5f, 1}); }
void Utils::AlignAnchorCenter(eng::Node* rect) { Align(rect, {0.5f, 0.5f}, {0.5f, 0.5f}); }
void Utils::AlignAnchorBottom(eng::Node* rect) { Align(rect, {0.5f, 0}, {0.5f, 0}); }
// The AlignPivot variants move only the pivot; the anchor stays at the parent's centre.
void Utils::AlignPivotTop(eng::Node* rect) { Align(rect, {0.5f, 1}, {0.5f, 0.5f}); }
void Utils::AlignPivotCenter(eng::Node* rect) { Align(rect, {0.5f, 0.5f}, {0.5f, 0.5f}); }
void Utils::AlignPivotBottom(eng::Node* rect) { Align(rect, {0.5f, 0}, {0.5f, 0.5f}); }
