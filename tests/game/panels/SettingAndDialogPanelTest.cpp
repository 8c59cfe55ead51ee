// The settings switches against the stored settings, and the confirm dialog's texts and actions.
#include "BaseComponents/Setting/SettingComponent.h"
#include "Helpers/DialogParamsHelper.h"
#include "MenuFixture.h"
#include "UIElements/PanelKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

class SettingPanelTest : public MenuFixture {};

TEST_F(SettingPanelTest, SwitchesShowTheStoredStateAndChangeIt) {
  SettingComponent::MuteSound(true);
  SettingComponent::MuteMusic(false);
  SettingComponent::OpenVibrate(true);
  SettingPanel* panel = Open<SettingPanel>(PanelName::SettingPanel);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->soundTog->isOn()) << "muted sound: its off switch is on";
  EXPECT_FALSE(panel->musicTog->isOn());
  EXPECT_FALSE(panel->vibrateTog->isOn());
  // Showing the state fired nothing.
  EXPECT_TRUE(SettingComponent::IsSoundMute());
  EXPECT_TRUE(SettingComponent::IsVibrateOn());

  TapCentre(panel->vibrateTog->node());
  EXPECT_TRUE(panel->vibrateTog->isOn());
  EXPECT_FALSE(SettingComponent::IsVibrateOn());
  TapCentre(panel->soundTog->node());
  EXPECT_FALSE(SettingComponent::IsSoundMute());
  TapCentre(panel->musicTog->node());
  EXPECT_TRUE(SettingComponent::IsMusicMute());

  // Changed elsewhere while closed: the next showing follows the store.
  panel->Close();
  StepSeconds(0.4f);
  SettingComponent::MuteMusic(false);
  SettingComponent::OpenVibrate(true);
  panel = Open<SettingPanel>(PanelName::SettingPanel);
  EXPECT_FALSE(panel->musicTog->isOn());
  EXPECT_FALSE(panel->vibrateTog->isOn());
  EXPECT_FALSE(panel->soundTog->isOn());
}

// The rows read alike: every label at one size, the size at which the longest one still fits
// between its icon and its switch, and no label wider than its place.
TEST_F(SettingPanelTest, EveryRowLabelTakesTheSizeTheLongestFitsAt) {
  SettingPanel* panel = Open<SettingPanel>(PanelName::SettingPanel);
  ASSERT_TRUE(panel);
  Step();
  std::vector<eng::Text*> labels;
  for (eng::Toggle* t : {panel->soundTog.get(), panel->musicTog.get(), panel->vibrateTog.get(), panel->stuckTog.get(),
                         panel->motionTog.get()}) {
    ASSERT_TRUE(t);
    eng::Node* label = t->node()->parent()->Find("Label");
    ASSERT_TRUE(label && label->GetComponent<eng::Text>());
    labels.push_back(label->GetComponent<eng::Text>());
  }
  float widest = 0;
  for (eng::Text* label : labels) {
    EXPECT_EQ(label->fontSize(), labels.front()->fontSize()) << label->text();
    EXPECT_LE(label->preferredWidth(), label->node()->rect().rect().w) << label->text();
    widest = std::max(widest, label->preferredWidth() / label->node()->rect().rect().w);
  }
  // Not shrunk further than the longest needs: at the rows' full size, or one unit larger would
  // not fit it.
  const float size = labels.front()->fontSize();
  EXPECT_TRUE(size == PanelKit::kButtonSize || widest * (size + 1) / size > 1.0f) << size;
  EXPECT_LT(size, PanelKit::kButtonSize) << "\"Tell me when I'm stuck\" needs a smaller size than the rest";
}

// The two switches of our own: each shows green (its "off" toggle not on) while the thing it names
// is active, like the three above, and writes its own stored setting.
TEST_F(SettingPanelTest, StuckNoticeAndReduceMotionSwitchesStartAtTheirDefaultsAndAreStored) {
  EXPECT_TRUE(SettingComponent::IsStuckNoticeOn()) << "a fresh install tells the player when stuck";
  EXPECT_FALSE(SettingComponent::IsReduceMotion()) << "a fresh install plays every animation";
  SettingPanel* panel = Open<SettingPanel>(PanelName::SettingPanel);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->stuckTog && panel->motionTog);
  EXPECT_FALSE(panel->stuckTog->isOn());
  EXPECT_TRUE(panel->motionTog->isOn());

  TapCentre(panel->stuckTog->node());
  EXPECT_FALSE(SettingComponent::IsStuckNoticeOn());
  TapCentre(panel->motionTog->node());
  EXPECT_TRUE(SettingComponent::IsReduceMotion());
  // The other settings are untouched.
  EXPECT_FALSE(SettingComponent::IsSoundMute());
  EXPECT_FALSE(SettingComponent::IsMusicMute());
  EXPECT_TRUE(SettingComponent::IsVibrateOn());
  // Stored under their own keys, as integers like the others.
  EXPECT_EQ(eng::KeyValueStore::Shared()->GetInt("Setting.StuckNotice", -1), 0);
  EXPECT_EQ(eng::KeyValueStore::Shared()->GetInt("Setting.ReduceMotion", -1), 1);

  panel->Close();
  StepSeconds(0.4f);
  SettingComponent::OpenStuckNotice(true);
  panel = Open<SettingPanel>(PanelName::SettingPanel);
  EXPECT_FALSE(panel->stuckTog->isOn());
  EXPECT_FALSE(panel->motionTog->isOn());
}

TEST_F(SettingPanelTest, Screenshot) {
  SettingComponent::MuteMusic(true);
  Open<SettingPanel>(PanelName::SettingPanel);
  const std::string path = Screenshot("panels", "settings");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

class DialogPanelTest : public MenuFixture {};

TEST_F(DialogPanelTest, TextsDefaultsAndButtonsCloseBeforeTheirAction) {
  int confirms = 0, cancels = 0;
  bool closedBeforeConfirm = false;
  auto params = DialogParamsHelper::Create();
  DialogParamsHelper::Title(params, "Leave?");
  DialogParamsHelper::Msg(params, "Your progress is kept.");
  DialogParamsHelper::ButtonsStr(params, "", "Stay");
  DialogParamsHelper::ConfirmAction(params, [&] {
    ++confirms;
    closedBeforeConfirm = !Showing(PanelName::DialogPanel);
  });
  DialogParamsHelper::CancelAction(params, [&] { ++cancels; });

  DialogPanel* dialog = Open<DialogPanel>(PanelName::DialogPanel, params);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->titleTxt->text(), "Leave?");
  EXPECT_EQ(dialog->msgTxt->text(), "Your progress is kept.");
  EXPECT_EQ(dialog->confirmTxt->text(), "Confirm");
  EXPECT_EQ(dialog->cancelTxt->text(), "Stay");
  TapCentre(dialog->confirmBtn->node());
  EXPECT_EQ(confirms, 1);
  EXPECT_TRUE(closedBeforeConfirm);
  EXPECT_EQ(cancels, 0);

  // A fresh copy per opening; cancel and the close button both run the cancel action.
  dialog = Open<DialogPanel>(PanelName::DialogPanel, params);
  TapCentre(dialog->cancelBtn->node());
  EXPECT_EQ(cancels, 1);
  dialog = Open<DialogPanel>(PanelName::DialogPanel, params);
  EXPECT_EQ(dialog->cancelTxt->text(), "Stay");
  TapCentre(dialog->m_CloseBtn->node());
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(confirms, 1);
  EXPECT_FALSE(Showing(PanelName::DialogPanel));

  // Without a parameter only the base opening runs; closing runs nothing.
  dialog = Open<DialogPanel>(PanelName::DialogPanel);
  EXPECT_EQ(dialog->cancelTxt->text(), "Cancel");
  TapCentre(dialog->m_CloseBtn->node());
  EXPECT_EQ(cancels, 2);
}

}  // namespace
