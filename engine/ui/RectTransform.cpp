/*
 * Turns anchors, pivot, size delta and anchored position into sizes, positions and matrices. Sizes
 * and positions are worked out on demand from the parent chain, ending at the canvas; only the
 * world matrix is cached. All transforms share one version counter, so code that changes a field
 * must call Touch or LocalToWorld returns a stale matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/render/Screen.h"

namespace eng {

const RectTransform* RectTransform::Parent() const {
  Node* p = node_ ? node_->parent() : nullptr;
  return p ? &p->rect() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* p = Parent();
  return p ? p->size() : Screen::canvasSize();  // a root's parent is the canvas
}

Vec2 RectTransform::ParentPivot() const {
  const RectTransform* p = Parent();
  return p ? p->pivot_ : Vec2{0, 0};  // a root's parent space is the canvas, origin bottom-left
}

Vec2 RectTransform::size() const {
  Vec2 ps = ParentSize();
  // With anchors 0 to 1, a parent 400 wide and a delta of -40, the width is 360. setSize solves
  // the same formula for the delta.
  return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

void RectTransform::setSize(Vec2 s) {
  Vec2 ps = ParentSize();
  setSizeDelta({s.x - (anchorMax_.x - anchorMin_.x) * ps.x, s.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::localPosition() const {
  Vec2 ps = ParentSize();
  Vec2 pp = ParentPivot();
  Vec2 parentMin{-pp.x * ps.x, -pp.y * ps.y};
  // In a parent 400 wide with pivot 0.5, the left edge is at -200; anchors at 1 put the reference
  // at 200, and an anchored x of -30 gives 170.
  Vec2 ref{parentMin.x + Lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * ps.x,
           parentMin.y + Lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * ps.y};
  return ref + anchoredPosition_;
}

void RectTransform::setLocalPosition(Vec2 p) {
  Vec2 cur = localPosition();
  // The reference point does not depend on the anchored position, so shifting by the difference
  // lands exactly on p.
  setAnchoredPosition(anchoredPosition_ + (p - cur));
}

void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  // Keeps the upper-right corner still: moving the left edge by 10 with pivot 0.5 shrinks the
  // width by 10 and shifts the pivot by 5.
  anchoredPosition_ += Vec2::Scale(d, Vec2{1, 1} - pivot_);
  Touch();
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2::Scale(d, pivot_);
  Touch();
}

void RectTransform::SetCentered(Vec2 s, Vec2 position) {
  anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
  sizeDelta_ = s;
  anchoredPosition_ = position;
  Touch();
}

void RectTransform::SetStretched(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  // Insets of 10 left and 30 right give a delta of -40 and an anchored x of -10, so offsetMin.x is
  // 10 and offsetMax.x is -30.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  anchoredPosition_ = {(left - right) / 2, (bottom - top) / 2};
  Touch();
}

Affine2 RectTransform::LocalMatrix() const {
  // The translation is the pivot's position, so rotation and scale act about the pivot.
  return Affine2::TRS(localPosition(), rotation_, {scale_.x, scale_.y});
}

Affine2 RectTransform::LocalToWorld() const {
  // The cached version starts at 0 and the shared one at 1, so the first call always computes.
  if (worldCacheVersion_ == s_version) return worldCache_;
  const RectTransform* p = Parent();
  // The parent's matrix goes on the left, so a point passes through this node's transform first.
  // The recursion refreshes the ancestors' caches on the way.
  worldCache_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
  worldCacheVersion_ = s_version;
  return worldCache_;
}

void RectTransform::setPosition(Vec2 world) {
  const RectTransform* p = Parent();
  // A root's parent space is the canvas itself, so the point needs no conversion.
  Vec2 local = p ? p->WorldToLocal().Apply(world) : world;
  setLocalPosition(local);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine2 m = LocalToWorld();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

Vec3 RectTransform::lossyScale() const {
  Vec3 s = scale_;
  // Multiplies the scales axis by axis up the chain, without regard to rotations between the
  // levels.
  for (const RectTransform* p = Parent(); p; p = p->Parent()) {
    s.x *= p->scale_.x;
    s.y *= p->scale_.y;
  }
  return s;
}

}  // namespace eng
