/*
 * Collects log lines through a sink, shown or not, and joins them into one text only while the
 * overlay is visible. The sink just stores a line and sets changed_; Update then rebuilds the text
 * at most once per frame, however many lines came in. The sink captures this, so OnDestroy has to
 * remove it.
 */
#include "engine/ui/DebugConsole.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

void DebugConsole::Awake() {
  sink_ = Log::AddSink([this](LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "<color=#FF6060>" : level == LogLevel::Warning ? "<color=#FFD040>" : "";
    std::string escaped;  // log text is shown as it is, not read as tags
    // A zero-width space after each opening angle bracket breaks up anything that looks like a
    // tag. The colour prefix is added afterwards, so it still works.
    for (char c : line) escaped += c == '<' ? std::string("<\u200B") : std::string(1, c);
    lines_.push_back(*prefix ? std::string(prefix) + escaped + "</color>" : escaped);
    while (lines_.size() > kMaxLines) lines_.pop_front();
    changed_ = true;
  });
  Node* overlay = Node::Create("DebugConsoleOverlay", node());
  overlay->rect().SetStretched();
  auto* canvas = overlay->AddComponent<Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingLayerName("Ad");
  canvas->setSortingOrder(32000);  // above every panel
  auto* bg = overlay->AddComponent<Image>();
  bg->setColor(Color(0, 0, 0, 0.72f));
  bg->setRaycastTarget(false);
  Node* textNode = Node::Create("Lines", overlay);
  textNode->rect().SetStretched(20, 20, 20, 20);
  auto* text = textNode->AddComponent<Text>();
  text->setFontSize(26);
  text->setAlignment(TextAnchor::LowerLeft);
  text->setRaycastTarget(false);
  overlay_ = overlay;
  text_ = text;
  // Applies a setVisible call made before the overlay existed.
  overlay->SetActive(visible_);
}

void DebugConsole::setVisible(bool on) {
  visible_ = on;
  if (Node* o = overlay_.get()) o->SetActive(on);
  // Redraws at once; lines that came in while it was hidden are not in the text yet.
  if (on) Refresh();
}

void DebugConsole::Update() {
  if (Input::GetKeyDown(Key::F1) || Input::GetKeyDown(Key::Backquote)) Toggle();
  if (visible_ && changed_) Refresh();
}

void DebugConsole::Refresh() {
  Text* t = text_.get();
  if (!t) return;
  std::string all;
  for (auto& l : lines_) {
    if (!all.empty()) all += '\n';
    all += l;
  }
  t->setText(std::move(all));
  changed_ = false;
}

void DebugConsole::OnDestroy() {
  if (sink_) Log::RemoveSink(sink_);
  // Zero stands for no sink, so a second call removes nothing.
  sink_ = 0;
}

}  // namespace eng
