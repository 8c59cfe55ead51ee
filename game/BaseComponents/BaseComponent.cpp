/*
 * Holds the run settings in one static instance and the game speed in a static value that is
 * handed to the engine's time scale. A pause is simply speed 0, so PauseGame and ResumeGame both
 * work through SetGameSpeed. The getters answer with fixed defaults while there is no instance.
 */
#include "BaseComponents/BaseComponent.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

bool BaseComponent::IsDebugMode() { return instance && instance->m_RunMode == RunMode::Debug; }

::PlayMode BaseComponent::PlayMode() { return instance ? instance->m_PlayMode : ::PlayMode::OfflinePlayMode; }

::PackType BaseComponent::PackType() { return instance ? instance->m_PackType : ::PackType::Default; }

void BaseComponent::SetGameSpeed(float speed) {
  m_GameSpeed = speed < 0 ? 0 : speed;
  eng::Time::setTimeScale(m_GameSpeed);
}

void BaseComponent::PauseGame() {
  if (IsGamePaused()) return;
  SetGameSpeed(0);
  eng::Log::Info("暂停游戏");
}

void BaseComponent::ResumeGame() {
  // A game already running at speed 2 keeps it, but one paused from speed 2 comes back at 1, since
  // the earlier speed is not stored.
  if (!IsGamePaused()) return;
  SetGameSpeed(1);
  eng::Log::Info("恢复游戏");
}

void BaseComponent::ResumeGameIfNoPopPanel() {
  if (ShowingPanelCount && ShowingPanelCount() == 0) ResumeGame();
}

bool BaseComponent::RunInBackground() { return instance ? instance->m_RunInBackground : false; }

void BaseComponent::SetRunInBackground(bool on) {
  if (instance) instance->m_RunInBackground = on;
  if (auto* app = eng::App::Current()) app->setRunInBackground(on);
}

void BaseComponent::QuitGame() {
  if (auto* app = eng::App::Current()) app->Quit(0);
}

void BaseComponent::Awake() {
  // A second copy leaves before it touches the speed or the settings, and OnDestroy then keeps the
  // first as instance.
  if (instance && instance != this) {
    eng::Destroy(node());
    return;
  }
  instance = this;
  node()->DontDestroyOnLoad();
  if (auto* app = eng::App::Current()) app->setTargetFrameRate(60);
  SetGameSpeed(1.0f);
  if (eng::Node* console = debugConsole.get()) console->SetActive(IsDebugMode());
  SetRunInBackground(false);
  m_PlayMode = ::PlayMode::OfflinePlayMode;
}

void BaseComponent::OnDestroy() {
  if (instance == this) instance = nullptr;
}
