#pragma once
// The input step: turns SDL mouse, touch, wheel, key and text events into canvas-space pointer
// events and keys, and dispatches the pointer events (frame step 2) to the top hit target:
// press, release, click (press and release on the same handler without a drag) and drag (begin,
// move, end, after the pointer moved past Input::dragThreshold). With multi-touch off only the
// first finger counts.
#include <map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/UiCollector.h"

namespace eng {

class InputSystem final : public FrameSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  void OnEvent(const SDL_Event& event) override;
  void Poll() override;
  void DispatchInput() override;
  int Order() const override { return -100; }

 private:
  void Handle(const PointerInput& in);
  void Press(PointerEventData& p, Vec2 pos);
  void Move(PointerEventData& p, Vec2 pos);
  void Release(PointerEventData& p, Vec2 pos);
  void Scroll(Vec2 pos, Vec2 steps);
  Node* HitNode(Vec2 pos);
  int FingerSlot(long long fingerId, bool create);
  Vec2 MouseToCanvas(int windowId, int x, int y) const;

  std::map<int, PointerEventData> pointers_;
  std::map<long long, int> fingers_;  // SDL finger id -> pointer id
  std::vector<UiItem> items_;
};

}  // namespace eng
