#pragma once
// The rectangle every node has. Canvas units, y pointing up, origin at the canvas's bottom-left
// corner; a root's parent rectangle is the canvas (Screen::canvasSize, the 1080 x 1920 reference
// widened or heightened to the window's aspect).
//
// The rectangle is placed in its parent's rectangle by anchors (normalised corners), a pivot
// (normalised point of its own rectangle), the size delta (size beyond the anchors' span) and the
// anchored position (pivot offset from the anchor reference point). localPosition is the pivot's
// position relative to the parent's pivot; setting it adjusts the anchored position.
#include "engine/core/Math.h"

namespace eng {

class Node;

class RectTransform {
 public:
  explicit RectTransform(Node* node) : node_(node) {}

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  float localZ() const { return localZ_; }
  float localRotation() const { return rotation_; }  // degrees about z, counter-clockwise
  Vec3 localScale() const { return scale_; }

  void setAnchorMin(Vec2 v) { anchorMin_ = v; Touch(); }
  void setAnchorMax(Vec2 v) { anchorMax_ = v; Touch(); }
  void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; Touch(); }
  void setPivot(Vec2 v) { pivot_ = v; Touch(); }
  void setSizeDelta(Vec2 v) { sizeDelta_ = v; Touch(); }
  void setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Touch(); }
  void setLocalRotation(float deg) { rotation_ = deg; Touch(); }
  void setLocalScale(Vec3 s) { scale_ = s; Touch(); }
  void setLocalScale(float s) { setLocalScale(Vec3{s, s, 1}); }

  // Anchors both at the centre of the parent, a fixed size, the pivot at the centre.
  void SetCentered(Vec2 size, Vec2 position = {});
  // Anchors stretched over the whole parent with the given insets (left, bottom, right, top).
  void SetStretched(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Offsets of the rectangle's lower-left and upper-right corners from their anchors (what a
  // stretched rectangle's insets are: offsetMin = (left, bottom), offsetMax = (-right, -top)).
  Vec2 offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
  Vec2 offsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }
  void setOffsetMin(Vec2 v);  // moves the lower-left corner only
  void setOffsetMax(Vec2 v);  // moves the upper-right corner only

  // The rectangle's size in its own units.
  Vec2 size() const;
  void setSize(Vec2 size);  // changes sizeDelta so the rect gets this size
  // The rectangle in the node's own space: its pivot is at the origin.
  Rect rect() const;

  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);
  Vec3 localPosition3() const { Vec2 p = localPosition(); return {p.x, p.y, localZ_}; }
  void setLocalPosition(Vec3 p) { localZ_ = p.z; setLocalPosition(p.xy()); }

  // World space is canvas space: the root's rectangle is the canvas.
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 position() const { return LocalToWorld().Apply({0, 0}); }  // the pivot in world space
  void setPosition(Vec2 world);
  Vec3 position3() const { Vec2 p = position(); return {p.x, p.y, localZ_}; }
  void setPosition(Vec3 world) { setPosition(world.xy()); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  // The world-space corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  Vec3 lossyScale() const;

  // Bumped on every change of any transform; caches compare against it.
  static uint64_t Version() { return s_version; }
  // The canvas changed size: every root's parent rectangle did, so every cached transform is stale.
  static void CanvasResized() { Touch(); }

 private:
  static void Touch() { ++s_version; }
  const RectTransform* Parent() const;
  Vec2 ParentSize() const;
  Vec2 ParentPivot() const;
  Affine2 LocalMatrix() const;

  Node* node_;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  float localZ_ = 0;
  float rotation_ = 0;
  Vec3 scale_{1, 1, 1};

  mutable Affine2 worldCache_;
  mutable uint64_t worldCacheVersion_ = 0;
  static inline uint64_t s_version = 1;
  friend class Node;
};

}  // namespace eng
