/*
 * Builds the panel's nodes in code, then runs two independent things on each opening: a countdown
 * task and an hourglass tween sequence. OnEnter restarts both, so a reopened panel begins from the
 * full count and an upright glass. The countdown alone decides when the panel closes; the sequence
 * is only decoration. OnExit cancels the countdown.
 */
#include "PopPanels/AdBreakPanel.h"

#include <string>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "UIElements/PanelKit.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void AdBreakPanel::RegisterTemplate() { PanelTemplates::Register("AdBreakPanel", &AdBreakPanel::Build); }

eng::Node* AdBreakPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "AdBreakPanel");
  PanelKit::AddBackdrop(panel)->setAlpha(0.7f);
  eng::Node* window = PanelKit::AddWindow(panel, {640, 620}, "Ad Break", eng::Color::FromRgb(0xFB8C00));

  eng::Node* glass = eng::Node::Create("Hourglass", window);
  glass->rect().SetCentered({130, 190}, {-150, -20});
  auto* glassImage = PanelKit::AddImage(glass);
  glassImage->setRaycastTarget(false);
  PanelKit::UseSprite(glassImage, "Hourglass", eng::Color::FromRgb(0xFFB300));

  eng::Text* count = PanelKit::AddLabel(window, "CountdownTxt", "", 150, PanelKit::kTextDark, true);
  count->node()->rect().SetCentered({220, 200}, {110, -20});
  eng::Text* tips = PanelKit::AddLabel(window, "Tips", "An ad is coming up", PanelKit::kBodySize, PanelKit::kTextDark);
  tips->node()->rect().SetCentered({560, 60}, {0, -220});

  auto* self = panel->AddComponent<AdBreakPanel>();
  self->hourglass = glass;
  self->countdownTxt = count;
  return panel;
}

void AdBreakPanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  AudioComponent::PlayAudio(AudioClipName::UI_AdBreak, 1);
  RestartCountdown();
  RestartHourglass();
}

void AdBreakPanel::OnExit() {
  // If the panel is left early, a countdown still running would later call Close on it again.
  breakTimer.Cancel();
  PanelBase::OnExit();
}

// With BreakDuration 2 it shows "2" for half a second, then "1" for half a second, and closes when
// the count reaches 0, so "0" is never displayed. A missing label does not hold up the closing.
eng::Task<void> AdBreakPanel::Countdown(AdBreakPanel* self) {
  int32_t left = BreakDuration;
  while (left > 0) {
    if (eng::Text* t = self->countdownTxt.get()) t->setText(std::to_string(left));
    co_await eng::DelayRealtime(0.5);
    --left;
  }
  self->Close();
}

void AdBreakPanel::RestartCountdown() {
  breakTimer.Cancel();
  // Bound to the panel: the task ends with it.
  breakTimer = eng::Tasks::Start(Countdown(this), this, "AdBreakPanel.Countdown");
}

void AdBreakPanel::RestartHourglass() {
  eng::Node* glass = hourglass.get();
  if (!glass) return;
  // The turns are relative to the current angle, so old tweens are stopped and the angle zeroed
  // first; otherwise an interrupted turn would leave the glass tilted for the whole next run.
  eng::Tweens::Kill(glass);
  glass->rect().setLocalRotation(0);
  sequence.Kill();
  // Makes a fresh tween per call, as the sequence needs two of them. The angle goes from 0 to -180
  // and then to -360, which is upright again.
  auto turn = [glass] {
    return eng::Tween::To([glass] { return glass->rect().localRotation(); },
                          [glass](float deg) { glass->rect().setLocalRotation(deg); }, -180.0f, 0.2f)
        .SetRelative()
        .SetEase(eng::Ease::Linear);
  };
  // One pass takes 0.2 + 0.8 + 0.2 + 0.8 = 2 s, but the countdown closes the panel after about 1
  // s, roughly when the second turn is due.
  sequence = eng::Sequence::Create()
                 .Append(turn())
                 .AppendInterval(0.8f)
                 .Append(turn())
                 .AppendInterval(0.8f)
                 .SetUpdate(true)
                 .SetTarget(glass);
}
