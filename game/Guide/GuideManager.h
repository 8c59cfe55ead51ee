#pragma once
// The state of the guide: the step being shown and whether the guide is on screen. Static state
// only (the one instance exists for those who look for it); the completed steps live in the save
// archive.
#include "Datas/ArchiveData/Enums.h"

namespace eng {
class Node;
}

class GuideManager {
 public:
  // Made by the static initialiser.
  static GuideManager* const Instance;

  static GuideStep CurGuideStep() { return mCurGuideStep; }
  static void SetCurGuideStep(GuideStep step) { mCurGuideStep = step; }
  // True from GuideHelper::ShowGuide until GuideHelper::CloseGuide.
  static inline bool IsGuiding = false;

  // Whether the guide is on screen at that step: the exchange element asks this for GuideCashout
  // before it opens the wallet, and then completes the step (GuideHelper::CompleteNowGuideStep).
  static bool IsGuidingStep(GuideStep step) { return IsGuiding && mCurGuideStep == step; }

  // Back to the state of a fresh start (tests; a new run starts this way).
  static void Reset();

 private:
  static inline GuideStep mCurGuideStep = GuideStep::None;
};
