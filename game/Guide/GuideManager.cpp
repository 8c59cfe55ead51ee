/*
 * Holds the one GuideManager and hooks the guide into the game scene, so that the scene's hook
 * leads to GuideHelper::GuideCashout.
 */
#include "Guide/GuideManager.h"

#include "Helpers/GuideHelper.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"

namespace {
GuideManager s_instance;
}

GuideManager* const GuideManager::Instance = &s_instance;

void GuideManager::Install() {
  GameSceneHooks::StartCashoutGuide = [](eng::Node* exchangeElement) { GuideHelper::GuideCashout(exchangeElement); };
}

// Leaves the installed hook and the archive's completed steps as they are.
void GuideManager::Reset() {
  mCurGuideStep = GuideStep::None;
  IsGuiding = false;
}
