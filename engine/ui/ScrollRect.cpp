/*
 * Moves a content node within a viewport in response to drags, the wheel and per-frame motion.
 * Both boxes are compared in the viewport's local space, and CalculateOffset gives the correction
 * that the drag, wheel and Update paths build on. Position writes go through SetContentPosition,
 * which respects the enabled axes and notifies listeners. During a drag Update samples the
 * velocity; after release it spends that velocity on inertia, or springs or clamps the content
 * back to the edge.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Critically damped spring towards target (the smoothing the elastic pull-back uses).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the target from either side; the result then snaps to the target
  // and the velocity becomes zero, so the spring doesn't oscillate.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

// Rubber band: how far content dragged `overStretching` past the edge actually moves.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.f : 1.f;
  // Grows ever more slowly towards viewSize and keeps the sign. With a view of 100, an overshoot
  // of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
  return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

}  // namespace

Node* ScrollRect::viewport() const { return viewport_.get() ? viewport_.get() : node(); }

Vec2 ScrollRect::ToViewport(Vec2 canvas) const { return viewport()->rect().InverseTransformPoint(canvas); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = viewport()->rect().rect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  Node* c = content_.get();
  if (!c) return ViewBounds();
  Vec2 corners[4];
  c->rect().GetWorldCorners(corners);
  Vec2 mn = ToViewport(corners[0]), mx = mn;
  // Taking the extremes of all four corners gives an upright box even if the content is rotated
  // relative to the viewport.
  for (auto& w : corners) {
    Vec2 p = ToViewport(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn, mx};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 off;
  if (movement_ == MovementType::Unrestricted) return off;
  Bounds v = ViewBounds(), c = ContentBounds();
  // delta is a move not made yet, so callers can learn the correction for a planned position
  // before writing it.
  c.min += delta;
  c.max += delta;
  if (horizontal_) {
    if (c.Size().x <= v.Size().x) off.x = v.min.x - c.min.x;  // small content sits at the left
    else if (c.min.x > v.min.x) off.x = v.min.x - c.min.x;
    else if (c.max.x < v.max.x) off.x = v.max.x - c.max.x;
  }
  if (vertical_) {
    if (c.Size().y <= v.Size().y) off.y = v.max.y - c.max.y;  // small content sits at the top
    else if (c.max.y < v.max.y) off.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y) off.y = v.min.y - c.min.y;
  }
  return off;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  Node* c = content_.get();
  if (!c) return;
  Vec2 cur = c->rect().anchoredPosition();
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p == cur) return;
  c->rect().setAnchoredPosition(p);
  // Recorded before the listeners run, so the next Update doesn't report this same move as an
  // outside change.
  reported_ = p;
  onValueChanged_.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 n;
  float dx = c.Size().x - v.Size().x, dy = c.Size().y - v.Size().y;
  // The hidden part on the min side over the total overflow: a view from 0 to 100 with content
  // from -50 to 150 gives 50 / 100 = 0.5. The threshold avoids dividing by almost nothing.
  n.x = dx > 0.001f ? (v.min.x - c.min.x) / dx : 0;
  n.y = dy > 0.001f ? (v.min.y - c.min.y) / dy : 0;
  return n;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  Node* cn = content_.get();
  if (!cn) return;
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 delta;
  float dx = c.Size().x - v.Size().x, dy = c.Size().y - v.Size().y;
  // The inverse of normalizedPosition: it finds where the content's min edge belongs for p and
  // moves by the difference. p is not clamped here.
  if (dx > 0) delta.x = (v.min.x - p.x * dx) - c.min.x;
  if (dy > 0) delta.y = (v.min.y - p.y * dy) - c.min.y;
  SetContentPosition(cn->rect().anchoredPosition() + delta);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
  bool v = vertical_;
  // With the other axis off, SetContentPosition keeps that axis's coordinate, so the 0 passed for
  // it has no effect.
  vertical_ = false;
  setNormalizedPosition({x, 0});
  vertical_ = v;
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
  bool h = horizontal_;
  horizontal_ = false;
  setNormalizedPosition({0, y});
  horizontal_ = h;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content_.get()) return;
  dragging_ = true;
  // Keeping both starting points lets OnDrag work from the total pointer travel, so corrections
  // made at an edge don't accumulate over the drag.
  pointerStart_ = ToViewport(e.position);
  contentStart_ = content_->rect().anchoredPosition();
  prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content_.get()) return;
  Vec2 pos = contentStart_ + (ToViewport(e.position) - pointerStart_);
  Vec2 cur = content_->rect().anchoredPosition();
  Vec2 off = CalculateOffset(pos - cur);
  if (movement_ != MovementType::Unrestricted) pos += off;  // back at the edge...
  if (movement_ == MovementType::Elastic) {                  // ...then stretched past it
    Bounds v = ViewBounds();
    // pos now lies on the edge and off is the correction that put it there, so subtracting the
    // damped amount moves the content back past the edge, by less than the pointer went.
    if (off.x != 0) pos.x -= RubberDelta(off.x, v.Size().x);
    if (off.y != 0) pos.y -= RubberDelta(off.y, v.Size().y);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content_.get()) return;
  Vec2 d{-e.scrollDelta.x, e.scrollDelta.y};
  d *= -scrollSensitivity_;  // wheel up moves the content down (shows what is above)
  Vec2 pos = content_->rect().anchoredPosition() + d;
  // Elastic content may leave the bounds here; the spring in Update brings it back.
  if (movement_ == MovementType::Clamped) pos += CalculateOffset(pos - content_->rect().anchoredPosition());
  SetContentPosition(pos);
}

void ScrollRect::Update() {
  Node* c = content_.get();
  if (!c) return;
  // Content moved by someone else (a list refilled, a page jump) is reported too.
  if (!(c->rect().anchoredPosition() == reported_)) {
    reported_ = c->rect().anchoredPosition();
    onValueChanged_.Invoke(normalizedPosition());
  }
  float dt = Time::unscaledDeltaTime();
  // The drag branch below divides by dt.
  if (dt <= 0) return;
  Vec2 pos = c->rect().anchoredPosition();
  if (!dragging_) {
    Vec2 off = CalculateOffset({});
    if (!(off == Vec2{}) || !(velocity_ == Vec2{})) {
      float* v[2] = {&velocity_.x, &velocity_.y};
      float* p[2] = {&pos.x, &pos.y};
      float o[2] = {off.x, off.y};
      for (int axis = 0; axis < 2; ++axis) {
        // On an axis that is out of bounds the spring takes precedence over inertia. Otherwise the
        // velocity is multiplied by deceleration_ to the power dt, which makes the decay
        // independent of frame rate: at 0.135, two steps of 0.5 leave the same 13.5% as one step
        // of 1.
        if (movement_ == MovementType::Elastic && o[axis] != 0) {
          float speed = *v[axis];
          *p[axis] = SmoothDamp(*p[axis], *p[axis] + o[axis], speed, elasticity_, dt);
          *v[axis] = std::abs(speed) < 1 ? 0 : speed;
        } else if (inertia_) {
          *v[axis] *= std::pow(deceleration_, dt);
          if (std::abs(*v[axis]) < 1) *v[axis] = 0;
          *p[axis] += *v[axis] * dt;
        } else {
          *v[axis] = 0;
        }
      }
      if (movement_ == MovementType::Clamped) {
        // Inertia may have crossed an edge in this step, so the new position is corrected again
        // and the velocity is dropped on the axis that hit.
        Vec2 off2 = CalculateOffset(pos - c->rect().anchoredPosition());
        pos += off2;
        if (off2.x != 0) velocity_.x = 0;
        if (off2.y != 0) velocity_.y = 0;
      }
      SetContentPosition(pos);
    }
  } else if (inertia_) {
    Vec2 newVelocity = (pos - prevPosition_) / dt;
    // Blending evens out jumpy pointer samples: at a dt of 0.016 the new sample counts for 16%.
    // Holding still before release lets the velocity fade, so the content isn't flung.
    velocity_ = Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
  }
  prevPosition_ = c->rect().anchoredPosition();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace eng
