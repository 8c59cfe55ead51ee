/*
 * Defines the one guide instance and clears the shared guide state.
 */
#include "Guide/GuideManager.h"

namespace {
GuideManager s_instance;
}

GuideManager* const GuideManager::Instance = &s_instance;

void GuideManager::Reset() {
  mCurGuideStep = GuideStep::None;
  IsGuiding = false;
}
