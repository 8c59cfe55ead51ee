#pragma once
// Pointer and keyboard input as the frame sees it. SDL events (mouse, touch, keys, typed text)
// arrive in frame step 1; pointer events are dispatched in step 2 by the InputSystem to the top
// hit target; keys and text of this frame are readable from step 2 on. Tests and the autoplay
// inject pointer events in canvas coordinates; they are delivered in the next dispatch step.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

class Node;
class Graphic;

enum class PointerAction { Press, Move, Release, Scroll };

struct PointerInput {
  PointerAction action;
  int pointerId;
  Vec2 position;  // canvas units
  Vec2 scroll;
};

struct KeyInput {
  Key key;
  int mods;
};

class Input {
 public:
  // Injected pointer events (canvas units), delivered in the next dispatch step.
  static void InjectPress(Vec2 pos, int pointerId = 0);
  static void InjectRelease(Vec2 pos, int pointerId = 0);
  static void InjectMove(Vec2 pos, int pointerId = 0);
  // A press and a release at one point (both in the next dispatch step).
  static void InjectClick(Vec2 pos, int pointerId = 0);
  static void InjectScroll(Vec2 pos, Vec2 steps);
  // Injected keys and typed text, readable in the next frame.
  static void InjectKey(Key key, int mods = ModNone);
  static void InjectText(const std::string& utf8);

  // The node of the top graphic that takes hits at a canvas point (null: nothing).
  static Node* HitTest(Vec2 canvasPoint);
  static Graphic* HitGraphic(Vec2 canvasPoint);

  // Keys pressed and text typed this frame.
  static bool GetKeyDown(Key key);
  static const std::vector<KeyInput>& KeysThisFrame() { return s_keys; }
  static const std::string& TextThisFrame() { return s_text; }
  // Whether any pointer is down at the moment.
  static bool AnyPointerDown() { return s_downCount > 0; }

  // The object keyboard input goes to (an input field being edited); null: none.
  static Node* selected();
  static void SetSelected(Node* node);

  // The clipboard: SDL's when video runs, else an in-process one (tests).
  static std::string ClipboardText();
  static void SetClipboardText(const std::string& text);

  // Distance in canvas units a press must move before it becomes a drag.
  static inline float dragThreshold = 20;

  static void Reset();

 private:
  friend class InputSystem;
  static inline std::vector<PointerInput> s_queue;
  static inline std::vector<KeyInput> s_pendingKeys, s_keys;
  static inline std::string s_pendingText, s_text;
  static inline int s_downCount = 0;
  static inline std::string s_clipboard;
};

}  // namespace eng
