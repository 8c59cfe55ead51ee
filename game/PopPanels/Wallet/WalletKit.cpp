/*
 * Builds the small node trees that the wallet screens are assembled from, and supplies their
 * clock. The builders create nodes under the given parent, place them and return the part a caller
 * goes on to use, such as the fill of a bar or the toggle of a check box. The class keeps no state
 * apart from the replaceable time source.
 */
#include "PopPanels/Wallet/WalletKit.h"

#include <chrono>

#include "UIElements/PanelKit.h"
#include "UIElements/ScaleToggle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

eng::Node* WalletKit::Group(eng::Node* parent, const std::string& name) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetStretched();
  return node;
}

// The box is centred in the parent and shifted by position. Rich text is on, so markup in the
// string is interpreted, and the label is no raycast target, so it does not catch taps.
eng::Text* WalletKit::TextAt(eng::Node* parent, const std::string& name, const std::string& text, float size,
                             eng::Vec2 boxSize, eng::Vec2 position, eng::Color color, bool bold,
                             eng::TextAnchor alignment) {
  eng::Text* label = PanelKit::AddLabel(parent, name, text, size, color, bold, alignment);
  label->node()->rect().SetCentered(boxSize, position);
  label->setRichText(true);
  label->setRaycastTarget(false);
  return label;
}

// The returned fill is a child of the bar, so a caller that wants a caption on the bar reaches it
// through the fill's parent, as WalletPanel::Build does. Progress is shown through the fill
// amount, not by resizing the node.
eng::Image* WalletKit::ProgressBar(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position) {
  eng::Node* bar = eng::Node::Create(name, parent);
  bar->rect().SetCentered(size, position);
  PanelKit::UseSprite(PanelKit::AddImage(bar), "Progress_Bg", eng::Color::FromRgb(0xE0E0E0), true);
  eng::Node* fillNode = eng::Node::Create("Fill", bar);
  fillNode->rect().SetStretched(4, 4, 4, 4);
  eng::Image* fill = PanelKit::AddImage(fillNode);
  fill->setColor(kGold);
  fill->setType(eng::Image::Type::Filled);
  fill->setFillMethod(eng::Image::FillMethod::Horizontal);
  fill->setFillOrigin(0);
  fill->setFillAmount(0);
  fill->setRaycastTarget(false);
  return fill;
}

eng::InputField* WalletKit::EmailField(eng::Node* parent, const std::string& name, const std::string& hint,
                                       eng::Vec2 position) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetCentered({760, 110}, position);
  PanelKit::UseSprite(PanelKit::AddImage(node), "Input_Bg", eng::Color::FromRgb(0xECEFF1), true);
  eng::Text* placeholder =
      PanelKit::AddLabel(node, "Placeholder", hint, 38, eng::Color::FromRgb(0x90A4AE), false, eng::TextAnchor::MiddleLeft);
  placeholder->node()->rect().SetStretched(30, 0, 30, 0);
  eng::Text* text = PanelKit::AddLabel(node, "Text", "", 40, PanelKit::kTextDark, false, eng::TextAnchor::MiddleLeft);
  // The insets match the placeholder's, so typed text starts where the hint did.
  text->node()->rect().SetStretched(30, 0, 30, 0);
  text->setWrap(false);
  auto* field = node->AddComponent<eng::InputField>();
  field->setTextComponent(text);
  field->setPlaceholder(placeholder);
  field->setCharacterLimit(254);
  return field;
}

// The toggle sits on the 64 by 64 box, not on the row, so the returned component's node is the box
// and the label is its sibling. The row is 760 wide and starts at -380; the box spans -372 to -308
// and the label begins at -280.
eng::Toggle* WalletKit::CheckBox(eng::Node* parent, const std::string& name, const std::string& label,
                                 eng::Vec2 position) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetCentered({760, 90}, position);
  eng::Node* box = eng::Node::Create("Box", node);
  box->rect().SetCentered({64, 64}, {-340, 0});
  eng::Image* bg = PanelKit::AddImage(box);
  PanelKit::UseSprite(bg, "CheckBox_Bg", eng::Color::FromRgb(0xCFD8DC));
  eng::Node* checkNode = eng::Node::Create("Check", box);
  checkNode->rect().SetStretched(10, 10, 10, 10);
  eng::Image* check = PanelKit::AddImage(checkNode);
  check->setRaycastTarget(false);
  PanelKit::UseSprite(check, "CheckBox_Check", eng::Color::FromRgb(0x43A047));
  eng::Text* text = PanelKit::AddLabel(node, "Label", label, 32, PanelKit::kTextDark, false, eng::TextAnchor::MiddleLeft);
  text->node()->rect().SetStretched(100, 0, 0, 0);
  text->setRichText(true);
  auto* toggle = box->AddComponent<ScaleToggle>();
  toggle->setTargetGraphic(bg);
  toggle->setGraphic(check);
  return toggle;
}

eng::Node* WalletKit::Loading(eng::Node* parent) {
  eng::Node* loading = Group(parent, "Loading");
  TextAt(loading, "LoadingTxt", "Loading...", 44, {600, 100}, {0, 0}, kMuted, true);
  return loading;
}

// A set nowSource replaces the system clock entirely. The wall clock is used because WalletPanel
// subtracts this value from an end time in the same unit.
int64_t WalletKit::NowMs() {
  if (nowSource) return nowSource();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
