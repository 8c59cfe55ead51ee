#pragma once
// The run settings of the whole game: run mode, package play mode, build flavour, game speed
// (pause and resume), run-in-background and quitting. One instance, in the loading scene, kept
// for the whole run.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

enum class RunMode : int32_t { Debug = 0, Release = 1 };
enum class PlayMode : int32_t { EditorSimulateMode = 0, OfflinePlayMode = 1 };
enum class PackType : int32_t { NoCashout = 0, Default = 1 };

namespace eng {
class Node;
}

class BaseComponent : public eng::Behaviour {
 public:
  static inline BaseComponent* instance = nullptr;

  // Scene settings, set by the scene that holds the component before it wakes.
  ::RunMode m_RunMode = ::RunMode::Debug;
  ::PlayMode m_PlayMode = ::PlayMode::OfflinePlayMode;
  ::PackType m_PackType = ::PackType::Default;
  bool m_RunInBackground = false;
  // The in-game debug console, when the scene has one.
  eng::Ref<eng::Node> debugConsole;

  static bool IsDebugMode();
  static ::PlayMode PlayMode();
  static ::PackType PackType();

  static float GameSpeed() { return m_GameSpeed; }
  static void SetGameSpeed(float speed);
  static bool IsGamePaused() { return m_GameSpeed <= 0; }
  static void PauseGame();
  static void ResumeGame();
  // Resumes once no panel is left on screen (the panel manager's ShowingPanelCount() is 0); with
  // no panel manager it leaves the speed alone.
  static void ResumeGameIfNoPopPanel();
  // The panel manager's count of panels on screen, installed by the manager while it lives.
  static inline int (*ShowingPanelCount)() = nullptr;
  static bool RunInBackground();
  static void SetRunInBackground(bool on);
  static void QuitGame();

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline float m_GameSpeed = 1.0f;
};
