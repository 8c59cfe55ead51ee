#pragma once
// Building and showing guide steps. The builder calls change the given settings and return them,
// so they chain; ShowGuide opens (or refreshes) the guide panel with them. Completed steps are kept
// in the save archive, so a step shows until the player has done it once.
#include <functional>

#include "Datas/PanelParams/GuideSettings.h"

class GuideHelper {
 public:
  static constexpr float MaskAlpha = 0.6f;
  static constexpr float Ellipse = 40;

  static GuideSettingsPtr CreateDefaultSettings();
  // Also makes the step the guide's current step.
  static GuideSettingsPtr SetGuideStep(GuideSettingsPtr settings, GuideStep step);
  static GuideSettingsPtr ShowGuideDialog(GuideSettingsPtr settings, AlignTarget target, AlignPosition position,
                                          float offset);
  static GuideSettingsPtr HideGuideDialog(GuideSettingsPtr settings);
  static GuideSettingsPtr SetTarget(GuideSettingsPtr settings, eng::Node* target, std::function<void()> action);
  static GuideSettingsPtr SetTargetSizeExpand(GuideSettingsPtr settings, float x, float y);
  static GuideSettingsPtr SetExtraTarget(GuideSettingsPtr settings, eng::Node* extraTarget);
  static GuideSettingsPtr SetExtraTargetSizeExpand(GuideSettingsPtr settings, float x, float y);
  static GuideSettingsPtr ShowHand(GuideSettingsPtr settings, eng::Vec3 handPos);
  static GuideSettingsPtr DisableRaycast(GuideSettingsPtr settings, bool disableRaycast);
  static GuideSettingsPtr SetFormClickAction(GuideSettingsPtr settings, std::function<void()> action);
  static GuideSettingsPtr SetMaskAlpha(GuideSettingsPtr settings, float maskAlpha);
  static GuideSettingsPtr SetEllipse(GuideSettingsPtr settings, float ellipse);

  // Refreshes the guide panel when it is showing, otherwise opens it with the settings.
  static void ShowGuide(GuideSettingsPtr settings);
  // Refreshes the guide panel only when it is showing.
  static void RefreshGuide(GuideSettingsPtr settings);

  static bool IsCompleteGuideStep(GuideStep step);
  // Saves the step as done (once).
  static void CompleteGuideStep(GuideStep step);
  // Completes the current step, clears it and closes the guide.
  static void CompleteNowGuideStep();
  static void CloseGuide();

  // The cash-out step: dims everything but the target (the exchange element), shows the dialog
  // below it and the hand on it, and lets taps through only on the target.
  static void GuideCashout(eng::Node* target);
  // Where the cash-out hand points (canvas): on the target's lower edge, right of its centre, so
  // the glove leaves the target's texts readable.
  static eng::Vec3 CashoutHandPoint(eng::Node* target);
  static constexpr float kHandShiftX = 0.3f;  // share of the target's width right of its centre
  static constexpr float kHandLift = 14;      // units above the lower edge
};
