#include "SceneHome/HomeScreen.h"

#include <fmt/format.h>

#include "BaseComponents/BaseComponent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "Utils/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void HomeScreen::Awake() {
  // Panels closed on the way here must not leave the game paused.
  BaseComponent::ResumeGameIfNoPopPanel();
}

void HomeScreen::Start() {
  if (eng::Button* b = playBtn.get()) Utils::AddClickEvent(b, [this] { OnPlayClick(); });
  int level = ArchiveDataHelper::GameLevelId();
  if (eng::Text* t = levelTxt.get()) t->setText(fmt::format("Level {}", level > 0 ? level : 1));
}

void HomeScreen::OnPlayClick() {
  // One load per visit, however often the button is pressed while it runs.
  if (loading_) return;
  loading_ = true;
  GameManager::LoadScene("Game");
}
