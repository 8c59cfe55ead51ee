/*
 * Builds the settings card, five labelled switches in a column, and ties them to SettingComponent,
 * which holds the values. Build creates the rows, evens out their label sizes and stores the
 * toggles on the panel. OnCreate sends a player's change to SettingComponent, and OnEnable loads
 * the stored values back into the toggles whenever the panel is enabled. A toggle that is on means
 * the feature is off, so the inversions in those two methods must stay in matching pairs.
 */
#include "PopPanels/SettingPanel.h"

#include <algorithm>
#include <vector>

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "UIElements/FitText.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/SwitchToggle.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kRowWidth = 820;  // of the 900-wide card
constexpr float kGap = 24;        // between the icon, the label and the switch

// A row: icon, label and a switch. The toggles are "off" switches (on = muted, no vibration),
// so the switch reads ON while the thing plays.
eng::Toggle* SwitchRow(eng::Node* window, const std::string& name, const char* icon, const std::string& label,
                       float y) {
  eng::Node* row = eng::Node::Create(name + "Row", window);
  row->rect().SetCentered({kRowWidth, 140}, {0, y});
  eng::Node* iconNode = eng::Node::Create("Icon", row);
  // The icon's left edge is flush with the row's: its centre at -410 + 48 = -362 makes it span
  // -410 to -314.
  iconNode->rect().SetCentered({96, 96}, {-kRowWidth / 2 + 48, 0});
  eng::Image* iconImage = PanelKit::AddImage(iconNode);
  iconImage->setRaycastTarget(false);
  PanelKit::UseSprite(iconImage, icon, PanelKit::kRibbon, false, {}, true);
  eng::Text* text =
      PanelKit::AddLabel(row, "Label", label, PanelKit::kButtonSize, PanelKit::kTextDark, true, eng::TextAnchor::MiddleLeft);
  // Between the icon and the switch, on one line: a long label shrinks a little to fit.
  const float left = -kRowWidth / 2 + 96 + kGap;
  // The label gets what is left between the icon and the switch. The left bound is -410 + 96 + 24
  // = -290; if the switch were 160 wide, the right bound would be 410 - 160 - 24 = 226, giving a
  // label 516 wide centred at -32.
  const float right = kRowWidth / 2 - SwitchToggle::kSize.x - kGap;
  text->node()->rect().SetCentered({right - left, 100}, {(left + right) / 2, 0});
  auto* fit = text->node()->AddComponent<FitText>();
  fit->maxSize = PanelKit::kButtonSize;
  fit->minSize = 34;
  return SwitchToggle::Build(row, name + "Tog", {kRowWidth / 2 - SwitchToggle::kSize.x / 2, 0}, false);
}

}  // namespace

void SettingPanel::RegisterTemplate() { PanelTemplates::Register("SettingPanel", &SettingPanel::Build); }

eng::Node* SettingPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "SettingPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 1160}, "Settings");
  ScaleButton* close = PanelKit::AddCloseButton(window);
  // Rows are 140 high and 170 apart, which leaves gaps of 30. The lowest spans -440 to -300,
  // inside the card's bottom edge at -580.
  eng::Toggle* sound = SwitchRow(window, "Sound", "Icon_Sound", "Sound", 310);
  eng::Toggle* music = SwitchRow(window, "Music", "Icon_Music", "Music", 140);
  eng::Toggle* vibrate = SwitchRow(window, "Vibrate", "Icon_Vibrate", "Vibration", -30);
  eng::Toggle* stuck = SwitchRow(window, "Stuck", "Icon_Help", "Tell me when I'm stuck", -200);
  eng::Toggle* motion = SwitchRow(window, "Motion", "Icon_Settings", "Reduce motion", -370);

  // The rows read alike: every label at the size the longest one fits at, each measured once.
  float size = PanelKit::kButtonSize;
  std::vector<FitText*> fits;
  for (eng::Toggle* t : {sound, music, vibrate, stuck, motion}) {
    // This relies on the toggle's parent being the row and on the name "Label" given in SwitchRow;
    // changing either there breaks this lookup.
    auto* fit = t->node()->parent()->Find("Label")->GetComponent<FitText>();
    size = std::min(size, fit->FittingSize());
    fits.push_back(fit);
  }
  for (FitText* fit : fits) {
    // Lowering the maximum as well keeps a later refit from growing a short label past the shared
    // size. If four labels fit at 40 and one at 36, all five end up at 36.
    fit->maxSize = size;
    fit->FitAt(size);
  }

  auto* self = panel->AddComponent<SettingPanel>();
  self->m_CloseBtn = close;
  self->soundTog = sound;
  self->musicTog = music;
  self->vibrateTog = vibrate;
  self->stuckTog = stuck;
  self->motionTog = motion;
  return panel;
}

void SettingPanel::OnCreate() {
  PopPanel::OnCreate();
  // Sound and music pass the toggle through, as their setters take a mute flag. The other three
  // setters take an enabled flag, so their handlers invert it.
  if (eng::Toggle* t = soundTog.get()) Utils::AddToggleEnvent(t, [](bool isOn) { SettingComponent::MuteSound(isOn); });
  if (eng::Toggle* t = musicTog.get()) Utils::AddToggleEnvent(t, [](bool isOn) { SettingComponent::MuteMusic(isOn); });
  if (eng::Toggle* t = vibrateTog.get())
    Utils::AddToggleEnvent(t, [](bool isOn) { SettingComponent::OpenVibrate(!isOn); });
  if (eng::Toggle* t = stuckTog.get())
    Utils::AddToggleEnvent(t, [](bool isOn) { SettingComponent::OpenStuckNotice(!isOn); });
  if (eng::Toggle* t = motionTog.get())
    Utils::AddToggleEnvent(t, [](bool isOn) { SettingComponent::SetReduceMotion(!isOn); });
}

void SettingPanel::OnEnable() {
  // Setting the values without notifying keeps the OnCreate handlers from writing them straight
  // back. Muted sound, for example, turns its toggle on, and the switch reads OFF.
  if (eng::Toggle* t = soundTog.get()) t->SetIsOnWithoutNotify(SettingComponent::IsSoundMute());
  if (eng::Toggle* t = musicTog.get()) t->SetIsOnWithoutNotify(SettingComponent::IsMusicMute());
  if (eng::Toggle* t = vibrateTog.get()) t->SetIsOnWithoutNotify(!SettingComponent::IsVibrateOn());
  if (eng::Toggle* t = stuckTog.get()) t->SetIsOnWithoutNotify(!SettingComponent::IsStuckNoticeOn());
  // The same rule holds here: with reduced motion active the toggle is off, and the switch reads
  // ON.
  if (eng::Toggle* t = motionTog.get()) t->SetIsOnWithoutNotify(!SettingComponent::IsReduceMotion());
}
