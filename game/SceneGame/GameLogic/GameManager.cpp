/*
 * Ties the level controller to the rest of the scene. It publishes itself as Instance and fills
 * the archive hooks when it wakes, opens the level once the scene starts, and withdraws both when
 * it is destroyed. In between, it passes the input lock on to the rules and the panel, finds tube
 * views by way of the panel and its holder, and answers the board's prop questions from the save
 * data and the test switches. A view lookup gives null as soon as one link of that chain is
 * missing, so callers check it.
 */
#include "SceneGame/GameLogic/GameManager.h"

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "Configs/TestConfig.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "SceneGame/GamePanel/GamePanel.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "SceneGame/Units/Tube.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/task/Tasks.h"
#include "Puzzle/LayoutText.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"

#include <fmt/format.h>

void GameManager::Awake() {
  Instance = this;
  BaseComponent::SetGameSpeed(1);
  // The hooks look Instance up at each call instead of capturing this; with no controller they
  // answer false or save nothing.
  ArchiveDataHooks::IsLevelWon = [] { return Instance != nullptr && Instance->IsWin; };
  ArchiveDataHooks::SaveGameLevelData = [] {
    if (Instance) Instance->SaveGameLevelData();
  };
}

void GameManager::Start() {
  // One finger at a time: a second finger must not pick a second tube mid-pour.
  if (eng::App* app = eng::App::Current()) app->setMultiTouchEnabled(false);
  InitGame();
}

void GameManager::OnDestroy() {
  // If another controller has woken before this one goes, Instance and the hooks already belong to
  // it and must stay.
  if (Instance != this) return;
  Instance = nullptr;
  ArchiveDataHooks::IsLevelWon = nullptr;
  ArchiveDataHooks::SaveGameLevelData = nullptr;
}

// The lock lives in the controller, the rules and the panel; change it only here, or they
// disagree.
void GameManager::SetInteractable(bool on) {
  interactable_ = on;
  board_.Interactable = on;
  if (GamePanel* panel = gamePanel.get()) panel->SetInteractable(on);
}

void GameManager::LogBoard(const char* moment) const {
  if (!BaseComponent::IsDebugMode()) return;
  LayoutText::Tubes layout;
  std::string places;
  TubesHolder* holder = Holder();
  for (const auto& t : board_.GetTubeDatas()) {
    // Taken before the push, so the third tube gets 2. The same number finds its view, so a tube
    // without a view is still pushed.
    const int index = static_cast<int>(layout.size());
    layout.push_back(t.colors);
    Tube* tube = holder ? holder->GetTube(index) : nullptr;
    if (!tube) continue;
    const eng::Vec2 at = eng::Screen::CanvasToWindow(tube->rect().position());
    places += fmt::format("{}{}:{:.0f},{:.0f}", places.empty() ? "" : " ", index, at.x, at.y);
  }
  eng::Log::Infof("Board of level {} {}: layout {}; tubes at {}; {} coins, {} chips (window {}x{})",
                  ArchiveDataHelper::GameLevelId(), moment, LayoutText::Format(layout), places, ArchiveDataHelper::Coin(),
                  ArchiveDataHelper::Chip(), eng::Screen::width(), eng::Screen::height());
}

TubesHolder* GameManager::Holder() const {
  GamePanel* panel = gamePanel.get();
  return panel ? panel->tubeHolder.get() : nullptr;
}

Tube* GameManager::TubeView(const TubeModel& model) const {
  TubesHolder* holder = Holder();
  return holder ? holder->GetTube(model.TubeIndex()) : nullptr;
}

void GameManager::Run(eng::Task<void> task, const char* name) { eng::Tasks::Start(std::move(task), this, name); }

int GameManager::GetHintPropCount() const { return ArchiveDataHelper::GetPropCount(PropType::Hint); }
void GameManager::SpendHintProp() { ArchiveDataHelper::UpdatePropCount(PropType::Hint, -1, true); }
bool GameManager::IsInfiniteProp() const { return TestConfig::Instance && TestConfig::Instance->IsInfiniteProp(); }

void GameManager::LoadScene(const std::string& name) {
  if (ResourceComponent::GetPackage()) {
    // A false result falls through to the engine's registered scenes.
    if (ResourceComponent::LoadSceneAsync(name)) return;
  }
  if (!eng::SceneManager::IsRegistered(name)) {
    eng::Log::Error("Scene " + name + " is not registered");
    return;
  }
  eng::SceneManager::LoadSceneAsync(name);
}
