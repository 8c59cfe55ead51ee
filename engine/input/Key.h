#pragma once
// Keys the engine reads (editing, the debug console), independent of SDL's codes.
namespace eng {

enum class Key {
  Unknown, Backspace, Delete, Left, Right, Home, End, Return, Escape, Tab,
  A, C, V, X, F1, Backquote
};

enum KeyMod { ModNone = 0, ModShift = 1, ModCtrl = 2, ModAlt = 4 };

}  // namespace eng
