#pragma once
// A scroll view: the content (a child of the viewport) follows drags along the enabled axes and
// keeps moving with inertia after release, held inside the viewport (clamped) or pulled back
// (elastic). Put a RectMask on the viewport to clip the content and a raycast-target graphic on
// it so drags on empty space are taken. Moves on real time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Node;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Node* content() const { return content_.get(); }
  void setContent(Node* n) { content_ = n; }
  // The viewport; its own node when unset.
  Node* viewport() const;
  void setViewport(Node* n) { viewport_ = n; }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void setMovementType(MovementType m) { movement_ = m; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return deceleration_; }
  void setDecelerationRate(float r) { deceleration_ = r; }
  float elasticity() const { return elasticity_; }
  void setElasticity(float e) { elasticity_ = e; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(float s) { scrollSensitivity_ = s; }

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 at the left / bottom, 1 at the right / top; 0 when the content fits the viewport.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float v);

  // Runs with the normalised position whenever the content moved.
  UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 protected:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move to be back inside (zero when it is).
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);

 private:
  Vec2 ToViewport(Vec2 canvas) const;

  Ref<Node> content_;
  Ref<Node> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float elasticity_ = 0.1f;
  float scrollSensitivity_ = 30;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  Vec2 reported_;  // content position last reported to onValueChanged
  UiEvent<Vec2> onValueChanged_;
};

}  // namespace eng
