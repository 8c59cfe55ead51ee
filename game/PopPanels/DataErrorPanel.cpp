/*
 * Builds the message box in code and fills it from the MsgParams passed at opening. Build creates
 * the nodes and stores references to them in the component; OnCreate then attaches the OK click,
 * and OnEnter sets the texts through ShowParams before logging them.
 */
#include "PopPanels/DataErrorPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Datas/PanelParams/MsgParams.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/CustomExpand.h"
#include "Utils/MessageBoxLog.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr eng::Color kSignColor = eng::Color::FromRgb(0xE53935);
}  // namespace

void DataErrorPanel::RegisterTemplate() { PanelTemplates::Register("DataErrorPanel", &DataErrorPanel::Build); }

eng::Node* DataErrorPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "DataErrorPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {860, 720}, "Tips");
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Node* markNode = eng::Node::Create("Mark", window);
  markNode->rect().SetCentered({130, 130}, {0, 150});
  // A red sign on the white card: the warning glyph is white art drawn in the image's colour, with
  // its own "!" cut out; until it arrives a red square carries a white "!".
  eng::Text* sign = WalletKit::TextAt(markNode, "Sign", "!", 96, {130, 130}, {0, 0}, eng::Color::White(), true);
  // The sprite may arrive after the panel is gone, so the callback holds a reference it can test
  // instead of a raw node pointer.
  eng::Ref<eng::Node> signRef(sign->node());
  PanelKit::UseSprite(
      PanelKit::AddImage(markNode), "Icon_Warning", kSignColor, false,
      [signRef] {
        if (eng::Node* n = signRef.get()) n->SetActive(false);
      },
      true);
  eng::Text* msg = WalletKit::TextAt(window, "MsgTxt", "", 42, {740, 200}, {0, -20}, PanelKit::kTextDark);
  msg->setWrap(true);
  ScaleButton* ok = PanelKit::AddButton(window, "OkBtn", "OK", PanelKit::ButtonStyle::Primary, {420, 130}, {0, -230});
  auto* self = panel->AddComponent<DataErrorPanel>();
  self->m_CloseBtn = close;
  // AddWindow creates the title itself, so it is looked up by node name; the lookup depends on
  // that name staying "Title".
  self->titleTxt = window->FindDeep("Title")->GetComponent<eng::Text>();
  self->msgTxt = msg;
  self->mark = markNode;
  self->okBtn = ok;
  return panel;
}

void DataErrorPanel::OnCreate() {
  PopPanel::OnCreate();
  Utils::AddClickEvent(okBtn.get(), [this] { Close(); });
}

void DataErrorPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  // The pointer form of any_cast gives null for empty or differently typed data instead of
  // throwing, and ShowParams then leaves the texts and mark as they are.
  ShowParams(std::any_cast<MsgParams>(&userData));
  // Must follow ShowParams, so that the log holds the text actually displayed.
  MessageBoxLog::Write(titleTxt ? titleTxt->text() : std::string(), msgTxt ? msgTxt->text() : std::string());
}

void DataErrorPanel::ShowParams(const MsgParams* params) {
  if (!params) return;
  const bool error = params->msgType == MsgType::Error;
  if (eng::Text* t = msgTxt.get()) t->setText(params->msgContent);
  // Both cases set the mark explicitly, so a tip shown after an error does not inherit its sign.
  // Types other than Error get the "Tips" title.
  if (error) {
    CustomExpand::Show(mark.get());
  } else {
    CustomExpand::Hide(mark.get());
  }
  if (eng::Text* t = titleTxt.get()) t->setText(error ? "Error" : "Tips");
}
