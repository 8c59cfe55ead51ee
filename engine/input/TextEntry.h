#pragma once
// Text entry: a text field being edited asks the platform for typed text. On the desktop SDL's
// text input carries what the keyboard types. A phone's browser shows its on-screen keyboard only
// for a focused page element, and only when it is focused inside the touch's own event handler:
// the page asks, while it handles the tap, which kind of field lies under the finger (the answer
// comes from the finder the UI installs), focuses its hidden text box at once, and hands what is
// typed into it to the game as typed text and keys; the keyboard closed is the end of the edit.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class TextEntry {
 public:
  // What kind of keyboard the field wants (a phone shows its e-mail or number layout for it).
  enum class Kind { None, Text, Email, Number, Password };
  // The kind of the text field a tap at a canvas point would start editing (None: no field).
  using FieldFinder = std::function<Kind(Vec2 canvasPoint)>;

  // The field `owner` starts being edited, holding `text`; ends it. A field that ends its edit
  // after another has started one (a tap from one field to the next) leaves the other's alone.
  static void Start(const void* owner, Kind kind, const std::string& text);
  static void Stop(const void* owner);
  static bool Active() { return owner_ != nullptr; }

  // The platform ended the edit itself (the on-screen keyboard closed). Read once by the field
  // being edited.
  static void EndedByPlatform() { endedByPlatform_ = owner_ != nullptr; }
  static bool TakeEndedByPlatform(const void* owner);

  // Installed by the UI when its platform starts (the page then listens for taps on text fields).
  static void SetFieldFinder(FieldFinder finder);
  static Kind FieldAt(Vec2 canvasPoint) { return finder_ ? finder_(canvasPoint) : Kind::None; }

 private:
  // The platform's side of Start and Stop (TextEntry.Desktop.cpp, TextEntry.Web.cpp).
  static void PlatformStart(Kind kind, const std::string& text);
  static void PlatformStop();
  static void PlatformInstall();

  static inline const void* owner_ = nullptr;
  static inline bool endedByPlatform_ = false;
  static inline FieldFinder finder_;
};

}  // namespace eng
