#pragma once
// The in-game debug console: an overlay of the latest log lines above everything, shown and
// hidden with F1 or the backquote key. The game creates it (on a full-screen node) only in its
// debug run mode.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Node;
class Text;

class DebugConsole : public Behaviour {
 public:
  static constexpr size_t kMaxLines = 40;

  bool visible() const { return visible_; }
  void setVisible(bool on);
  void Toggle() { setVisible(!visible_); }
  const std::deque<std::string>& lines() const { return lines_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  std::deque<std::string> lines_;
  int sink_ = 0;
  bool visible_ = false;
  bool changed_ = true;
  Ref<Node> overlay_;
  Ref<Text> text_;
};

}  // namespace eng
