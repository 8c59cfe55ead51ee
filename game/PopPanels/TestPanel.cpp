/*
 * Builds a window of debug tools and connects its controls to the game. Build creates the buttons,
 * number fields and check rows by name; OnCreate finds the buttons again by those names and
 * attaches the actions, while the toggles are reached through the list from Switches. Number
 * actions go through ReadNumber first and stop when it yields nothing. The switch values live in
 * TestConfig, not in the panel, so OnEnable copies them into the toggles each time the panel is
 * enabled.
 */
#include "PopPanels/TestPanel.h"

#include <charconv>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Configs/TestConfig.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "Services/AdsManager.h"
#include "UIElements/FitText.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/ScaleToggle.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// Builds an input field from a background, a hint and a text label. Both labels get the same
// insets, so typed digits appear exactly where the hint stood.
eng::InputField* NumberField(eng::Node* window, const std::string& name, const std::string& hint, eng::Vec2 position) {
  eng::Node* node = eng::Node::Create(name, window);
  node->rect().SetCentered({420, 110}, position);
  eng::Image* bg = PanelKit::AddImage(node);
  PanelKit::UseSprite(bg, "Input_Bg", eng::Color::FromRgb(0xECEFF1), true);
  eng::Text* placeholder = PanelKit::AddLabel(node, "Placeholder", hint, 40, eng::Color::FromRgb(0x90A4AE), false,
                                              eng::TextAnchor::MiddleLeft);
  placeholder->node()->rect().SetStretched(30, 0, 30, 0);
  eng::Text* text = PanelKit::AddLabel(node, "Text", "", 44, PanelKit::kTextDark, true, eng::TextAnchor::MiddleLeft);
  text->node()->rect().SetStretched(30, 0, 30, 0);
  text->setWrap(false);
  auto* field = node->AddComponent<eng::InputField>();
  field->setTextComponent(text);
  field->setPlaceholder(placeholder);
  field->setContentType(eng::InputField::ContentType::IntegerNumber);
  // Eleven characters are just enough for the longest int32_t, -2147483648. The limit does not
  // keep the value in range, since 99999999999 fits too; ReadNumber refuses that one.
  field->setCharacterLimit(11);
  return field;
}

eng::Toggle* CheckRow(eng::Node* window, const std::string& name, const std::string& label, eng::Vec2 position) {
  eng::Node* node = eng::Node::Create(name, window);
  node->rect().SetCentered({420, 90}, position);
  eng::Node* box = eng::Node::Create("Box", node);
  // The row is 420 wide, so its left edge lies at -210. A 72 wide box centred at -174 spans -210
  // to -138 and sits flush with that edge; the label's inset of 92 then leaves a gap of 20.
  box->rect().SetCentered({72, 72}, {-174, 0});
  eng::Image* bg = PanelKit::AddImage(box);
  PanelKit::UseSprite(bg, "CheckBox_Bg", eng::Color::FromRgb(0xCFD8DC));
  eng::Node* checkNode = eng::Node::Create("Check", box);
  checkNode->rect().SetStretched();
  eng::Image* check = PanelKit::AddImage(checkNode);
  check->setRaycastTarget(false);
  PanelKit::UseSprite(check, "CheckBox_Check", eng::Color::FromRgb(0x43A047));
  eng::Text* text =
      PanelKit::AddLabel(node, "Label", label, 40, PanelKit::kTextDark, true, eng::TextAnchor::MiddleLeft);
  // Beside the box, on one line.
  text->node()->rect().SetStretched(92, 0, 0, 0);
  auto* fit = text->node()->AddComponent<FitText>();
  fit->maxSize = 40;
  fit->minSize = 30;
  fit->Fit();
  // The toggle sits on the box rather than on the whole row, with the box's background as its
  // target and the tick as the graphic for its state.
  auto* toggle = box->AddComponent<ScaleToggle>();
  toggle->setTargetGraphic(bg);
  toggle->setGraphic(check);
  return toggle;
}

ScaleButton* ActionButton(eng::Node* window, const std::string& name, const std::string& label, eng::Vec2 position,
                          PanelKit::ButtonStyle style = PanelKit::ButtonStyle::Primary) {
  ScaleButton* button = PanelKit::AddButton(window, name, label, style, {360, 110}, position);
  // Relies on AddButton naming its label node "Text", because the result of Find is used directly.
  if (auto* text = button->node()->Find("Text")->GetComponent<eng::Text>()) text->setFontSize(40);
  return button;
}

}  // namespace

void TestPanel::RegisterTemplate() { PanelTemplates::Register("TestPanel", &TestPanel::Build); }

eng::Node* TestPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "TestPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {960, 1240}, "Test", eng::Color::FromRgb(0x8E24AA));
  ScaleButton* close = PanelKit::AddCloseButton(window);

  auto* self = panel->AddComponent<TestPanel>();
  self->m_CloseBtn = close;
  // OnCreate looks these buttons up by name, so a rename here has to be repeated there; a name it
  // does not find is skipped without a message.
  ActionButton(window, "RegionErrorBtn", "Region Error", {-200, 410});
  ActionButton(window, "WalletGuideBtn", "Wallet Guide", {200, 410});
  ActionButton(window, "TestAdBtn", "Test Ad", {-200, 270}, PanelKit::ButtonStyle::Ad);
  ActionButton(window, "GuessBallBtn", "Guess Ball", {200, 270});
  self->coinCountTxt = NumberField(window, "CoinCountTxt", "Coins", {-200, 110});
  ActionButton(window, "SetCoinBtn", "Add Coins", {230, 110});
  self->chipCountTxt = NumberField(window, "ChipCountTxt", "Chips", {-200, -30});
  ActionButton(window, "SetChipBtn", "Add Chips", {230, -30});
  self->gameIdTxt = NumberField(window, "GameIdTxt", "Level", {-200, -170});
  ActionButton(window, "PlayGameBtn", "Play Level", {230, -170});
  self->propTog = CheckRow(window, "PropTog", "Infinite props", {-215, -300});
  self->pushTog = CheckRow(window, "PushTog", "Chip notices", {215, -300});
  self->adTog = CheckRow(window, "AdTog", "Ads", {-215, -400});
  self->testAdTog = CheckRow(window, "TestAdTog", "Test ads", {215, -400});
  self->guessBallTog = CheckRow(window, "GuessBallTog", "Guess ball", {-215, -500});
  self->networkTog = CheckRow(window, "NetworkTog", "Network check", {215, -500});
  return panel;
}

void TestPanel::OnCreate() {
  PopPanel::OnCreate();
  // Takes a member function pointer so that one helper serves all the buttons. A missing node, or
  // one without a Button, leaves that action unconnected.
  auto wire = [this](const char* name, void (TestPanel::*action)()) {
    eng::Node* n = node()->FindDeep(name);
    if (auto* b = n ? n->GetComponent<eng::Button>() : nullptr) Utils::AddClickEvent(b, [this, action] { (this->*action)(); });
  };
  wire("RegionErrorBtn", &TestPanel::OpenPanel_RegionError);
  wire("WalletGuideBtn", &TestPanel::OpenPanel_WalletGuide);
  wire("TestAdBtn", &TestPanel::OpenPanel_TestAd);
  wire("GuessBallBtn", &TestPanel::OpenPanel_GuessBall);
  wire("SetCoinBtn", &TestPanel::SetCoinCount);
  wire("SetChipBtn", &TestPanel::SetChipCount);
  wire("PlayGameBtn", &TestPanel::PlayGame);
  // The list is a temporary that ends with the loop, so each callback keeps its own copy of the
  // switch name.
  for (auto& [toggle, name] : Switches()) {
    if (eng::Toggle* t = toggle.get())
      Utils::AddToggleEnvent(t, [name = name](bool isOn) {
        // Looked up at each change instead of being stored in the callback. Without a config, or
        // for a name it does not know, the change has no effect and is not logged.
        bool* s = TestConfig::Instance ? TestConfig::Instance->Switch(name) : nullptr;
        if (!s) return;
        *s = isOn;
        eng::Log::Info(fmt::format("Debug switch {} {}", name, isOn ? "on" : "off"));
      });
  }
}

// OnCreate writes and OnEnable reads through this one list, so a new switch needs an entry here
// besides its row in Build. The strings must be names that TestConfig::Switch knows.
std::vector<std::pair<eng::Ref<eng::Toggle>, std::string>> TestPanel::Switches() const {
  return {{propTog, "InfiniteProp"}, {pushTog, "PushEnable"},    {adTog, "AdEnable"},
          {testAdTog, "UseTestAd"},  {guessBallTog, "GuessBall"}, {networkTog, "CheckNetwork"}};
}

void TestPanel::OnEnable() {
  // What each switch reads now (off in the release run mode, whatever it holds).
  TestConfig* config = TestConfig::Instance;
  for (auto& [toggle, name] : Switches()) {
    bool* s = config ? config->Switch(name) : nullptr;
    // Set without notifying, because the handler from OnCreate would otherwise write the shown
    // state back: outside the debug mode that would overwrite a switch that is on with off.
    if (eng::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(s && *s && BaseComponent::IsDebugMode());
  }
}

std::optional<int32_t> TestPanel::ReadNumber(const eng::InputField* field) {
  // A null field reads as empty text and so ends in the same toast.
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) {
    ToastComponent::Toast("Input Error");
    return std::nullopt;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 without an error
  // and only the end check refuses it. A number beyond int32_t, such as 3000000000, comes back
  // with an error code instead.
  if (ec != std::errc() || end != text.data() + text.size()) {
    eng::Log::Error("TestPanel: \"" + text + "\" is not a whole number");
    return std::nullopt;
  }
  return value;
}

void TestPanel::OpenPanel_RegionError() {
  if (PanelComponent::ShowPanel(PanelName::RegionErrorPanel)) Close();
}

void TestPanel::OpenPanel_WalletGuide() {
  if (PanelComponent::ShowPanel(PanelName::WalletGuidePanel)) Close();
}

// Unlike the other openers, this one closes the tools without looking at a result.
void TestPanel::OpenPanel_TestAd() {
  AdsManager::PlayTestAd(AdType::InterstitialAd, nullptr, "测试插屏");
  Close();
}

void TestPanel::OpenPanel_GuessBall() {
  // A stored count of 0 becomes 1 before the panel is asked for, and stays so even if the panel
  // does not open; other counts are left alone.
  if (ArchiveDataHelper::GuessBallTimes() == 0) ArchiveDataHelper::SetGuessBallTimes(1);
  if (PanelComponent::ShowPanel(PanelName::GuessBallPanel)) Close();
}

// Passes the typed number on as an amount to add, not as a new total. ReadNumber accepts a minus
// sign, so -50 reaches AddCoins as -50.
void TestPanel::SetCoinCount() {
  std::optional<int32_t> count = ReadNumber(coinCountTxt.get());
  if (!count) return;
  ArchiveDataHelper::AddCoins(*count, true);
  Close();
}

void TestPanel::SetChipCount() {
  std::optional<int32_t> count = ReadNumber(chipCountTxt.get());
  if (!count) return;
  ArchiveDataHelper::AddChips(*count, true);
  Close();
}

void TestPanel::PlayGame() {
  std::optional<int32_t> id = ReadNumber(gameIdTxt.get());
  if (!id) return;
  // Level ids start at 1 here; 0 and negative numbers get the same toast as an empty field, and
  // the panel stays open for another try.
  if (*id <= 0) {
    ToastComponent::Toast("Input Error");
    return;
  }
  // Checked before the call because the instance can be null, in which case there is nothing to
  // start the level with.
  if (!GameManager::Instance) {
    ToastComponent::Toast("Not In Game");
    return;
  }
  GameManager::Instance->StartLevelById(*id);
  Close();
}
