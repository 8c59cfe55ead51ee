/*
 * Builds the settings record of a guide step, shows it in the guide panel and notes finished steps
 * in the save archive. The builder calls write into one shared record, and ShowGuide then hands it
 * to the panel; GuideCashout runs through that whole path. The step in progress is kept in
 * GuideManager and not read back from the settings, so CompleteNowGuideStep can finish it without
 * them.
 */
#include "Helpers/GuideHelper.h"

#include <algorithm>
#include <utility>

#include "BaseComponents/Panel/PanelComponent.h"
#include "Guide/GuideManager.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "PopPanels/GuidePanel.h"
#include "engine/core/Log.h"

GuideSettingsPtr GuideHelper::CreateDefaultSettings() {
  auto settings = std::make_shared<GuideSettings>();
  settings->maskAlpha = MaskAlpha;
  settings->ellipse = Ellipse;
  return settings;
}

GuideSettingsPtr GuideHelper::SetGuideStep(GuideSettingsPtr settings, GuideStep step) {
  if (settings) settings->guideStep = step;
  // Runs even when settings is null, so the current step changes in that case too.
  GuideManager::SetCurGuideStep(step);
  return settings;
}

GuideSettingsPtr GuideHelper::ShowGuideDialog(GuideSettingsPtr settings, AlignTarget target, AlignPosition position,
                                              float offset) {
  if (!settings) return settings;
  settings->dialogAlignTarget = target;
  settings->dialogAlignPosition = position;
  settings->positionOffset = offset;
  settings->showDialog = true;
  return settings;
}

GuideSettingsPtr GuideHelper::HideGuideDialog(GuideSettingsPtr settings) {
  if (settings) settings->showDialog = false;
  return settings;
}

// Stores a raw pointer without taking ownership, so the node has to outlive its use by the guide.
// The action may be empty, as in GuideCashout.
GuideSettingsPtr GuideHelper::SetTarget(GuideSettingsPtr settings, eng::Node* target, std::function<void()> action) {
  if (!settings) return settings;
  settings->target = target;
  settings->clickTargetAction = std::move(action);
  return settings;
}

GuideSettingsPtr GuideHelper::SetTargetSizeExpand(GuideSettingsPtr settings, float x, float y) {
  if (settings) settings->targetSizeExpand = {x, y};
  return settings;
}

GuideSettingsPtr GuideHelper::SetExtraTarget(GuideSettingsPtr settings, eng::Node* extraTarget) {
  if (settings) settings->extraTarget = extraTarget;
  return settings;
}

GuideSettingsPtr GuideHelper::SetExtraTargetSizeExpand(GuideSettingsPtr settings, float x, float y) {
  if (settings) settings->extraTargetSizeExpand = {x, y};
  return settings;
}

// Sets the position and the flag together, so the hand is never switched on here with an old
// position.
GuideSettingsPtr GuideHelper::ShowHand(GuideSettingsPtr settings, eng::Vec3 handPos) {
  if (!settings) return settings;
  settings->handPos = handPos;
  settings->showHand = true;
  return settings;
}

GuideSettingsPtr GuideHelper::DisableRaycast(GuideSettingsPtr settings, bool disableRaycast) {
  if (settings) settings->disableRaycast = disableRaycast;
  return settings;
}

GuideSettingsPtr GuideHelper::SetFormClickAction(GuideSettingsPtr settings, std::function<void()> action) {
  if (settings) settings->clickPanelAction = std::move(action);
  return settings;
}

GuideSettingsPtr GuideHelper::SetMaskAlpha(GuideSettingsPtr settings, float maskAlpha) {
  if (settings) settings->maskAlpha = maskAlpha;
  return settings;
}

GuideSettingsPtr GuideHelper::SetEllipse(GuideSettingsPtr settings, float ellipse) {
  if (settings) settings->ellipse = ellipse;
  return settings;
}

void GuideHelper::ShowGuide(GuideSettingsPtr settings) {
  if (!settings) {
    eng::Log::Error("GuideHelper::ShowGuide needs settings");
    return;
  }
  // An open panel is given the new settings in place; opening is left for the case where none is
  // showing.
  if (PanelComponent::IsPanelShowing(PanelName::GuidePanel)) {
    if (auto* panel = PanelComponent::GetPanelByName<GuidePanel>(PanelName::GuidePanel)) panel->RefreshGuide(settings);
  } else {
    PanelComponent::ShowPanel(PanelName::GuidePanel, settings);
  }
  // Set on both paths above and cleared by CloseGuide; the null check returns before it, so a
  // rejected call leaves the flag alone.
  GuideManager::IsGuiding = true;
}

void GuideHelper::RefreshGuide(GuideSettingsPtr settings) {
  // Unlike ShowGuide, this neither opens the panel nor touches IsGuiding.
  if (!settings || !PanelComponent::IsPanelShowing(PanelName::GuidePanel)) return;
  if (auto* panel = PanelComponent::GetPanelByName<GuidePanel>(PanelName::GuidePanel)) panel->RefreshGuide(settings);
}

bool GuideHelper::IsCompleteGuideStep(GuideStep step) {
  const std::vector<GuideStep>* steps = ArchiveDataHelper::CompletedGuideStepList();
  // A missing list counts as no step completed.
  return steps && std::find(steps->begin(), steps->end(), step) != steps->end();
}

void GuideHelper::CompleteGuideStep(GuideStep step) {
  // Keeps each step from being added twice through this method.
  if (IsCompleteGuideStep(step)) return;
  if (std::vector<GuideStep>* steps = ArchiveDataHelper::CompletedGuideStepList()) {
    // The pointer leads to the archive's own list, so this changes the archive directly.
    steps->push_back(step);
  } else {
    // No list in the archive yet: store one with the step.
    ArchiveDataHelper::SetCompletedGuideStepList({step});
  }
}

void GuideHelper::CompleteNowGuideStep() {
  // The current step must be read before it is reset, otherwise None would be saved as the
  // completed step.
  CompleteGuideStep(GuideManager::CurGuideStep());
  GuideManager::SetCurGuideStep(GuideStep::None);
  CloseGuide();
}

void GuideHelper::CloseGuide() {
  PanelComponent::HidePanelIfShow(PanelName::GuidePanel);
  GuideManager::IsGuiding = false;
}

eng::Vec3 GuideHelper::CashoutHandPoint(eng::Node* target) {
  // The glove hangs below its fingertip: pointing at the element's centre it would hide the
  // countdown. It touches the lower edge right of the centre instead, beside the dialog.
  const eng::Rect r = target->rect().rect();
  // For a local rect with x -100, y -50 and width 200, the point is -100 + 200 * 0.8 = 60 across
  // and -50 + 14 = -36 up, before TransformPoint converts it. The target must not be null here.
  const eng::Vec2 p = target->rect().TransformPoint({r.x + r.w * (0.5f + kHandShiftX), r.y + kHandLift});
  return {p.x, p.y, 0};
}

void GuideHelper::GuideCashout(eng::Node* target) {
  GuideSettingsPtr settings = CreateDefaultSettings();
  SetGuideStep(settings, GuideStep::GuideCashout);
  SetTarget(settings, target, nullptr);
  ShowGuideDialog(settings, AlignTarget::FocusTarget, AlignPosition::Botttom, -100);
  // CashoutHandPoint dereferences its target, so a null one gets a zero position instead.
  ShowHand(settings, target ? CashoutHandPoint(target) : eng::Vec3{});
  DisableRaycast(settings, true);
  ShowGuide(settings);
}
