#pragma once
// A one-line text field: a tap focuses it; typed text goes in at the caret; Backspace, Delete,
// Left and Right (Shift selects), Home, End, Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V edit; Return ends
// the edit and Escape ends it restoring the text it had when focused. The keyboard kind (e-mail)
// matters only on phones (it picks the layout of the on-screen keyboard); the content type filters what may be typed.
#include <string>

#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/input/TextEntry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Text;
class Graphic;
class Image;
class Node;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, EmailAddress, IntegerNumber, Password };

  const std::string& text() const { return text_; }
  void setText(std::string t);  // runs onValueChanged when it changed
  void SetTextWithoutNotify(std::string t);
  Text* textComponent() const { return textComponent_.get(); }
  void setTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* g) { placeholder_ = g; }
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType t) { contentType_ = t; }
  int characterLimit() const { return characterLimit_; }  // code points; 0 = none
  void setCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
  Color caretColor() const { return caretColor_; }
  void setCaretColor(Color c) { caretColor_ = c; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Byte offsets in text(): the caret, and the other end of the selection (equal: none).
  size_t caretPosition() const { return caret_; }
  void setCaretPosition(size_t pos);
  size_t selectionAnchor() const { return anchor_; }
  std::string SelectedText() const;

  UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
  UiEvent<const std::string&>& onSubmit() { return onSubmit_; }

  void OnPointerClick(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

  // The kind of text entry the field under a canvas point wants (None: no field that takes a tap
  // there); the platform asks while it handles a tap.
  static TextEntry::Kind EntryKindAt(Vec2 canvasPoint);

  // What the content type lets through of `utf8` (typed and pasted text, or with `replacing` a
  // whole new text).
  std::string Filter(const std::string& utf8, bool replacing = false) const;

 private:
  void Insert(const std::string& utf8);
  void DeleteSelection();
  bool HasSelection() const { return caret_ != anchor_; }
  void HandleKey(Key key, int mods);
  void Changed();
  void RefreshDisplay();
  void EndEdit(bool submit);
  TextEntry::Kind EntryKind() const;
  Node* EnsureDecoration(Ref<Node>& slot, const char* name);

  std::string text_;
  std::string textAtFocus_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  Color caretColor_ = Color(0.2f, 0.2f, 0.2f, 1);
  bool focused_ = false;
  size_t caret_ = 0, anchor_ = 0;
  double blinkStart_ = 0;
  Ref<Node> caretNode_;
  Ref<Node> selectionNode_;
  UiEvent<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
};

}  // namespace eng
