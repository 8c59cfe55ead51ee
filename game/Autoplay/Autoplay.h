#pragma once
// The built-in player: plays a number of levels from the current save by real taps on the board
// (pointer presses injected at the tubes' screen positions), choosing every pour with the solver,
// claiming rewards and closing panels and ads as a player would. With a screenshot folder it
// writes a PNG at each level start, after each pour and at each settlement. With an e-mail
// (--autoplay-wallet) it also visits the wallet at each level start and once after the last level
// (WalletVisit): it binds the e-mail and cashes out when the balance allows. It ends the run with
// a summary line and exit code 0, or with the layout in the log and exit code 1 when a level
// cannot be finished.
//
// Lives on a node that survives scene loads; Begin makes it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Autoplay/WalletVisit.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameManager;
namespace eng {
class Button;
class Node;
}

class Autoplay : public eng::Behaviour {
 public:
  static inline Autoplay* Instance = nullptr;
  // Begin ran in this process (the scene "Game" starts the player once for --autoplay).
  static inline bool begun = false;
  // Real seconds without a pour, a win or a closed panel before the run gives up.
  static constexpr double kStallSeconds = 90;

  int levelsToPlay = 0;
  int levelsWon = 0;
  int pours = 0;
  int64_t chipsEarned() const;
  bool finished() const { return finished_; }
  int exitCode() const { return exitCode_; }

  // Starts the player for `levels` levels. It switches the guess-ball check off for the run (a
  // robot check must not be offered to the game's own robot) and says so in the log.
  static Autoplay* Begin(int levels);
  // Before the game scene: the loading screen asks the player to start over (the stored game could
  // not be read). An autoplay run answers like a player, with a tap on the button.
  static void AnswerLaunchQuestion(eng::Node* button);
  // A finger could press it now: shown, enabled, not blocked, done popping in.
  static bool Tappable(eng::Button* button);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Step { Idle, WaitLift, WaitPour };
  bool HandleAd();
  bool HandlePanel();
  void PlayBoard(GameManager& gm);
  // Presses now; the release follows in the next frame.
  void Tap(eng::Vec2 at);
  void Shot(const std::string& what);
  void Finish(int code, const std::string& why);
  void Progress();

  Step step_ = Step::Idle;
  eng::Vec2 releaseAt_;
  bool releasePending_ = false;
  int source_ = -1, target_ = -1;
  size_t historySize_ = 0;
  double pourAskedAt_ = 0;
  double levelSeenAt_ = 0;
  double settleAt_ = 0;
  int levelNumber_ = 0;
  double nextActionAt_ = 0;
  double lastProgressAt_ = 0;
  uint64_t levelManager_ = 0;  // the controller of the level being played
  bool levelShot_ = false;
  bool settleShot_ = false;
  bool wonCounted_ = false;
  int64_t chipsAtStart_ = 0;
  bool finished_ = false;
  int exitCode_ = 0;
  std::unique_ptr<WalletVisit> wallet_;  // with --autoplay-wallet
  bool finalVisitStarted_ = false;
};
