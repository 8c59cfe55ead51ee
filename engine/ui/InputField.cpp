/*
 * Edits one line of UTF-8 text while its node is the selected one. caret_ and anchor_ are byte
 * offsets that sit on character boundaries, and the text between them is the selection.
 * ActivateInputField takes the focus and starts platform text entry; Update then applies the
 * frame's keys through HandleKey and its typed text through Insert, while EndEdit drops the focus
 * and reports the result. Filter screens what comes in from setText, typing and paste, and
 * RefreshDisplay copies the state to the text, placeholder, caret and selection band.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

void InputField::setText(std::string t) {
  // The comparison is made after filtering: giving an integer field that holds "12" the text "1a2"
  // stores "12" again and notifies nobody.
  std::string before = text_;
  SetTextWithoutNotify(std::move(t));
  if (text_ != before) onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
  text_ = Filter(t, true);
  caret_ = anchor_ = text_.size();
  RefreshDisplay();
}

void InputField::setTextComponent(Text* t) {
  textComponent_ = t;
  if (t) t->setRichText(false);
  RefreshDisplay();
}

void InputField::setCaretPosition(size_t pos) {
  // An offset inside a character moves back to its first byte: in "aé" (3 bytes) position 2
  // becomes 1.
  caret_ = anchor_ = std::min(pos, text_.size());
  while (caret_ > 0 && caret_ < text_.size() && (static_cast<uint8_t>(text_[caret_]) & 0xC0) == 0x80) --caret_;
  anchor_ = caret_;
  RefreshDisplay();
}

std::string InputField::SelectedText() const {
  size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  return text_.substr(a, b - a);
}

// With replacing set, the input is judged alone; otherwise the present text and caret count too.
// An integer field keeps a minus only at the very front, and an email field drops a second @, so
// setting "a@b@c" gives "a@bc".
std::string InputField::Filter(const std::string& in, bool replacing) const {
  std::string out;
  bool hasAt = !replacing && text_.find('@') != std::string::npos;
  ForEachCodepoint(in, [&](uint32_t cp, size_t i) {
    size_t n = NextCodepoint(in, i) - i;
    if (cp < 0x20 || cp == 0x7F) return;  // one line: no control characters
    switch (contentType_) {
      case ContentType::IntegerNumber:
        if (!(cp >= '0' && cp <= '9') && !(cp == '-' && out.empty() && (replacing || caret_ == 0))) return;
        break;
      case ContentType::EmailAddress:
        if (cp == ' ') return;
        if (cp == '@') {
          if (hasAt) return;
          hasAt = true;
        }
        break;
      default:
        break;
    }
    out.append(in, i, n);
  });
  return out;
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // A click while already focused must not replace the text that Escape restores.
  if (!focused_) textAtFocus_ = text_;
  focused_ = true;
  // Update ends the edit as soon as another node is selected.
  Input::SetSelected(node());
  caret_ = anchor_ = text_.size();
  blinkStart_ = Time::unscaledTime();
  TextEntry::Start(this, EntryKind(), text_);
  RefreshDisplay();
}

TextEntry::Kind InputField::EntryKind() const {
  switch (contentType_) {
    case ContentType::EmailAddress: return TextEntry::Kind::Email;
    case ContentType::IntegerNumber: return TextEntry::Kind::Number;
    case ContentType::Password: return TextEntry::Kind::Password;
    default: return TextEntry::Kind::Text;
  }
}

// The nearest field at or above the hit node decides; a non-interactable one gives None without
// looking further up.
TextEntry::Kind InputField::EntryKindAt(Vec2 canvasPoint) {
  for (Node* n = Input::HitTest(canvasPoint); n; n = n->parent()) {
    if (auto* field = n->GetComponent<InputField>()) return field->IsInteractable() ? field->EntryKind() : TextEntry::Kind::None;
  }
  return TextEntry::Kind::None;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EndEdit(false);
}

void InputField::EndEdit(bool submit) {
  // Cleared first, so a listener that deactivates or disables the field does not end the edit
  // twice.
  focused_ = false;
  TextEntry::Stop(this);
  anchor_ = caret_;
  // If another node has taken the selection, it keeps it.
  if (Input::selected() == node()) Input::SetSelected(nullptr);
  RefreshDisplay();
  onEndEdit_.Invoke(text_);
  if (submit) onSubmit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) EndEdit(false);
}

void InputField::Insert(const std::string& utf8) {
  std::string add = Filter(utf8);
  // Removing the selection first frees its characters for the limit below.
  DeleteSelection();
  // The limit counts characters, not bytes, and zero or less means none. With limit 5 and "abc"
  // there is room for 2, so "é1x" is cut to "é1", 3 bytes.
  if (characterLimit_ > 0) {
    size_t room = characterLimit_ > static_cast<int>(CodepointCount(text_))
                      ? characterLimit_ - CodepointCount(text_) : 0;
    size_t cut = 0, n = 0;
    while (cut < add.size() && n < room) cut = NextCodepoint(add, cut), ++n;
    add.resize(cut);
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  anchor_ = caret_;
}

void InputField::DeleteSelection() {
  if (!HasSelection()) return;
  size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  text_.erase(a, b - a);
  caret_ = anchor_ = a;
}

void InputField::HandleKey(Key key, int mods) {
  bool shift = mods & ModShift, ctrl = mods & ModCtrl;
  // Shift leaves the anchor in place, so the selection stretches to the new caret.
  auto move = [&](size_t to) {
    caret_ = to;
    if (!shift) anchor_ = caret_;
  };
  switch (key) {
    case Key::Backspace:
      if (HasSelection()) DeleteSelection();
      else if (caret_ > 0) {
        size_t p = PrevCodepoint(text_, caret_);
        text_.erase(p, caret_ - p);
        caret_ = anchor_ = p;
      }
      break;
    case Key::Delete:
      if (HasSelection()) DeleteSelection();
      else if (caret_ < text_.size()) text_.erase(caret_, NextCodepoint(text_, caret_) - caret_);
      break;
    case Key::Left:
      // Without Shift, a selection collapses to its left edge instead of the caret stepping.
      if (!shift && HasSelection()) move(std::min(caret_, anchor_));
      else move(PrevCodepoint(text_, caret_));
      break;
    case Key::Right:
      if (!shift && HasSelection()) move(std::max(caret_, anchor_));
      else move(NextCodepoint(text_, caret_));
      break;
    case Key::Home: move(0); break;
    case Key::End: move(text_.size()); break;
    case Key::A:
      if (ctrl) anchor_ = 0, caret_ = text_.size();
      break;
    case Key::C:
      if (ctrl && HasSelection() && contentType_ != ContentType::Password) Input::SetClipboardText(SelectedText());
      break;
    case Key::X:
      if (ctrl && HasSelection() && contentType_ != ContentType::Password) {
        Input::SetClipboardText(SelectedText());
        DeleteSelection();
      }
      break;
    case Key::V:
      if (ctrl) Insert(Input::ClipboardText());
      break;
    case Key::Return: EndEdit(true); break;
    case Key::Escape:
      // EndEdit then reports the text from before the edit.
      text_ = textAtFocus_;
      caret_ = anchor_ = text_.size();
      EndEdit(false);
      break;
    default: break;
  }
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  // A press elsewhere took the focus, or the platform ended the edit (a phone's keyboard closed).
  if (Input::selected() != node() || !IsInteractable() || TextEntry::TakeEndedByPlatform(this)) {
    EndEdit(false);
    return;
  }
  std::string before = text_;
  size_t caretBefore = caret_, anchorBefore = anchor_;
  for (const KeyInput& k : Input::KeysThisFrame()) {
    bool wasFocused = focused_;
    HandleKey(k.key, k.mods);
    if (!focused_ || !wasFocused) break;
  }
  // Ctrl combinations also arrive as text on some systems; typed text never carries Ctrl.
  if (focused_ && !Input::TextThisFrame().empty()) Insert(Input::TextThisFrame());
  // One notice covers all of the frame's keys and text; after Return or Escape it comes after the
  // end-edit listeners.
  if (text_ != before) onValueChanged_.Invoke(text_);
  // Restarting the blink keeps the caret lit while it moves or text changes.
  if (text_ != before || caret_ != caretBefore || anchor_ != anchorBefore) blinkStart_ = Time::unscaledTime();
  RefreshDisplay();
}

// Makes the node on first need and reuses it while slot still refers to it.
Node* InputField::EnsureDecoration(Ref<Node>& slot, const char* name) {
  if (!slot.get()) {
    Node* n = Node::Create(name, node());
    auto* img = n->AddComponent<Image>();
    img->setRaycastTarget(false);
    n->rect().setPivot({0, 0});
    slot = n;
  }
  return slot.get();
}

void InputField::RefreshDisplay() {
  Text* t = textComponent_.get();
  if (t) {
    std::string shown = text_;
    if (contentType_ == ContentType::Password) shown.assign(CodepointCount(text_), '*');
    t->setText(shown);
  }
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
  bool showCaret = focused_ && t;
  // The caret blinks at 1 Hz; the selection shows as a band behind the caret.
  bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart_, 1.0) < 0.5;
  // Nothing is created before the first focus; afterwards the nodes are visited even when
  // unfocused, to hide them.
  if (caretNode_.get() || showCaret) {
    Node* c = EnsureDecoration(caretNode_, "Caret");
    c->SetActive(showCaret && blinkOn && !HasSelection());
    Node* s = EnsureDecoration(selectionNode_, "Selection");
    s->SetActive(showCaret && HasSelection());
    if (showCaret) {
      auto byteOf = [&](size_t i) {  // the shown text of a password has one byte per character
        // For the password "é1", caret offset 2 is one character in, so it maps to 1.
        return contentType_ == ContentType::Password ? CodepointCount(std::string_view(text_).substr(0, i)) : i;
      };
      Rect cr = t->CaretRect(byteOf(caret_));
      Vec2 bottom = t->rect().TransformPoint({cr.x, cr.y});
      c->rect().setSize({3, cr.h});
      c->rect().setPosition(bottom);
      c->GetComponent<Image>()->setColor(caretColor_);
      if (HasSelection()) {
        Rect ar = t->CaretRect(byteOf(anchor_));
        float x0 = std::min(ar.x, cr.x), x1 = std::max(ar.x, cr.x);
        s->rect().setSize({x1 - x0, cr.h});
        s->rect().setPosition(t->rect().TransformPoint({x0, cr.y}));
        s->GetComponent<Image>()->setColor(Color(0.66f, 0.81f, 1.f, 0.75f));
        s->SetSiblingIndex(0);  // behind the text
      }
    }
  }
}

}  // namespace eng
