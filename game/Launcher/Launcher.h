#pragma once
// The launch sequence: brings the long-lived services up one after the other, shows the progress
// as a percentage, and loads the game scene. It stops for good when the asset package cannot be
// opened or the access check does not admit the player. When the stored archive or a
// configuration document cannot be read, it says so on the loading screen and lets the player
// start over or quit, rather than leaving the screen without an outcome.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace eng {
class Node;
class Text;
class Image;
}  // namespace eng

class Launcher : public eng::Behaviour {
 public:
  static inline Launcher* Instance = nullptr;

  // Set by the scene that builds the loading screen.
  eng::Text* progressTxt = nullptr;
  eng::Text* procedureTxt = nullptr;
  eng::Image* progressFill = nullptr;
  // Builds the recovery screen when first needed (its art comes from the package, which is open
  // by then).
  std::function<void(Launcher&)> buildRecovery;
  eng::Node* recoveryRoot = nullptr;
  eng::Text* recoveryTitle = nullptr;
  eng::Text* recoveryMessage = nullptr;
  eng::Node* startOverButton = nullptr;
  eng::Node* retryButton = nullptr;

  float progress = 0;

  // Where the stored archive is kept when it cannot be read, before anything else happens.
  static constexpr const char* kUnreadableArchiveKey = "GP_Tulvanor_GameArchiveData.unreadable";

  eng::Task<void> Launching();
  void EnterGame();
  void UpdateProgress(int now, const std::string& procedure, int total);

  // What the recovery screen offers; public so that tests can press them.
  void OnStartOver();
  void OnRetry();
  void OnQuit();
  // Which screen the loading scene shows now (for tests): "progress", "archive", "config".
  const std::string& ScreenState() const { return screenState_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Choice { None, StartOver, Retry, Quit };
  void ShowRecovery(const std::string& state, const std::string& title, const std::string& message, bool canStartOver,
                    bool canRetry);
  void HideRecovery();
  eng::Task<bool> LoadConfigsOrAsk();
  eng::Task<bool> LoadArchiveOrAsk();
  eng::Task<Choice> WaitForChoice();

  Choice choice_ = Choice::None;
  double prescribedWaitSeconds_ = 0;  // wall time spent in the sequence's own waits
  std::string screenState_ = "progress";
};
