#include "PopPanels/SettingPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/SwitchToggle.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A row: icon, label and a switch. The toggles are "off" switches (on = muted, no vibration),
// so the switch reads ON while the thing plays.
eng::Toggle* SwitchRow(eng::Node* window, const std::string& name, const char* icon, const std::string& label,
                       float y) {
  eng::Node* row = eng::Node::Create(name + "Row", window);
  row->rect().SetCentered({760, 140}, {0, y});
  eng::Node* iconNode = eng::Node::Create("Icon", row);
  iconNode->rect().SetCentered({96, 96}, {-320, 0});
  eng::Image* iconImage = PanelKit::AddImage(iconNode);
  iconImage->setRaycastTarget(false);
  PanelKit::UseSprite(iconImage, icon, PanelKit::kRibbon, false, {}, true);
  eng::Text* text =
      PanelKit::AddLabel(row, "Label", label, PanelKit::kButtonSize, PanelKit::kTextDark, true, eng::TextAnchor::MiddleLeft);
  text->node()->rect().SetCentered({360, 100}, {-60, 0});
  return SwitchToggle::Build(row, name + "Tog", {280, 0}, false);
}

}  // namespace

void SettingPanel::RegisterTemplate() { PanelTemplates::Register("SettingPanel", &SettingPanel::Build); }

eng::Node* SettingPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "SettingPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 1160}, "Settings");
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Toggle* sound = SwitchRow(window, "Sound", "Icon_Sound", "Sound", 340);
  eng::Toggle* music = SwitchRow(window, "Music", "Icon_Music", "Music", 170);
  eng::Toggle* vibrate = SwitchRow(window, "Vibrate", "Icon_Vibrate", "Vibration", 0);
  eng::Toggle* stuck = SwitchRow(window, "Stuck", "Icon_Help", "Tell me when I'm stuck", -170);
  eng::Toggle* motion = SwitchRow(window, "Motion", "Icon_Settings", "Reduce motion", -340);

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
  if (eng::Toggle* t = soundTog.get()) t->SetIsOnWithoutNotify(SettingComponent::IsSoundMute());
  if (eng::Toggle* t = musicTog.get()) t->SetIsOnWithoutNotify(SettingComponent::IsMusicMute());
  if (eng::Toggle* t = vibrateTog.get()) t->SetIsOnWithoutNotify(!SettingComponent::IsVibrateOn());
  if (eng::Toggle* t = stuckTog.get()) t->SetIsOnWithoutNotify(!SettingComponent::IsStuckNoticeOn());
  if (eng::Toggle* t = motionTog.get()) t->SetIsOnWithoutNotify(!SettingComponent::IsReduceMotion());
}
