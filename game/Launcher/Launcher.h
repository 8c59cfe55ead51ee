#pragma once
// The launch sequence: brings the long-lived services up one after the other, shows the progress
// as a percentage, and loads the game scene. It stops for good when the access check does not
// admit the player. Every other step that fails (the asset package, its fonts, a configuration
// table or document, the stored archive, a sprite atlas or the skins' pictures, the game scene)
// stops the launch at that step with the message box of the loading screen: the reason, and a way
// out (try again or quit; start over for an archive that cannot be read). A launch never leaves the
// loading screen without an outcome. Every message box is also one line of the log.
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
  eng::Node* quitButton = nullptr;

  float progress = 0;

  eng::Task<void> Launching();
  void EnterGame();
  // The game scene did not load: the message box, then the load again or the quit.
  void OnGameSceneFailed(std::string reason);
  void UpdateProgress(int now, const std::string& procedure, int total);

  // What the recovery screen offers; public so that tests can press them.
  void OnStartOver();
  void OnRetry();
  void OnQuit();
  // Which screen the loading scene shows now (for tests): "progress", "archive", "config",
  // "package", "fonts", "atlas", "scene", "save".
  const std::string& ScreenState() const { return screenState_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Choice { None, StartOver, Retry, Quit };
  void ShowRecovery(const std::string& state, const std::string& title, const std::string& message, bool canStartOver,
                    bool canRetry, const std::string& retryLabel = "Try again");
  void HideRecovery();
  // Logs the failed step and shows the message box with its reason; true when the player asks to
  // try again, false when they quit.
  eng::Task<bool> AskRetryOrQuit(std::string state, std::string what, std::string reason);
  eng::Task<bool> InitPackageOrAsk();
  eng::Task<bool> LoadFontsOrAsk();
  eng::Task<bool> LoadConfigsOrAsk();
  eng::Task<bool> LoadArchiveOrAsk();
  eng::Task<bool> TellIfNotSaved();
  // The message box that tells the player their progress cannot be kept; true when they play on.
  eng::Task<bool> AskPlayOnUnkept(std::string why);
  // The data folder cannot be made or written: told, then the game plays on with what it can read,
  // or a new game, keeping nothing.
  eng::Task<bool> PlayOnWithoutKeeping(std::string problem);
  eng::Task<bool> PreloadAtlasesOrAsk();
  eng::Task<void> AskAfterSceneFailure(std::string reason);
  eng::Task<Choice> WaitForChoice();

  Choice choice_ = Choice::None;
  double prescribedWaitSeconds_ = 0;  // wall time spent in the sequence's own waits
  std::string screenState_ = "progress";
};
