#pragma once
// Pointer handler interfaces. A component takes an event by deriving from the interface; the
// event goes to the first node up the parent chain from the hit graphic that has a component
// handling it, and to every such component on that node.
#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerEventData.h"

namespace eng {

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;  // the pointer went down on this object
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;  // the press that went down here was let go
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  // Down and up on this same object, without a drag in between.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;  // a press that may become a drag
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;  // moved past the drag threshold
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;  // every move while dragging
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;  // released after a drag
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;  // the mouse wheel over this object
};

// A component with callbacks for press, release and click: the way to make any graphic tappable.
class PointerListener : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  std::function<void(PointerEventData&)> onDown, onUp, onClick;
  void OnPointerDown(PointerEventData& e) override {
    if (onDown) onDown(e);
  }
  void OnPointerUp(PointerEventData& e) override {
    if (onUp) onUp(e);
  }
  void OnPointerClick(PointerEventData& e) override {
    if (onClick) onClick(e);
  }
};

}  // namespace eng
