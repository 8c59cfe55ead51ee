#pragma once
// The cup-and-ball game that tells people from automated players. Start drops the ball into a
// random cup, the cups swap places twice along curved paths, and a pointing hand hints at the cups
// in turn until one is chosen. The reveal says "Right!" or "Wrong". A win or a loss is recorded in
// the save data at the tap (whose setters run the ad manager's classification) and a loss is saved
// at once; a second later the panel closes, and a lost check says why in the message box before
// the game quits. The exit button counts as a loss and quits at once.
#include <array>
#include <functional>
#include <vector>

#include "BaseComponents/Panel/PanelBase.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/tween/Sequence.h"

class BallCup;
class GuessBallEvent;
namespace eng {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng

class GuessBallPanel : public PanelBase {
 public:
  using CupTemplate = std::function<BallCup*(eng::Node* parent)>;

  static constexpr std::array<float, 3> CupsPosX = {-240, 0, 240};
  static constexpr float CupsBasePosY = -60;
  static constexpr float BallDropStartPosY = 150;
  static constexpr std::array<float, 3> BallDropDestPosY = {-35, -70, -35};
  static constexpr float HandPosY = -50;
  // How far the two swapping cups swing off the line (one above, one below): far enough that they
  // pass each other, and the cup standing between two far cups, without touching.
  static constexpr float SwapSwingNear = 130;
  static constexpr float SwapSwingFar = 250;
  static constexpr float ResultShowTime = 1.0f;
  // The word over the cups at the reveal.
  static constexpr const char* kRightWord = "Right!";
  static constexpr const char* kWrongWord = "Wrong";
  // Said in the message box before a lost check closes the game; the game closes when it is
  // answered, or after LostCheckMessageTime (real time) at the latest.
  static constexpr const char* kLostCheckMsg =
      "That was the wrong cup, so this check is lost and the game closes now. Start it again to play on.";
  static constexpr float LostCheckMessageTime = 8.0f;

  eng::Ref<eng::Button> startBnt, exitBnt;
  eng::Ref<eng::Node> content;  // the ball's resting parent; shares its frame with `cups`
  eng::Ref<eng::Image> ball;
  eng::Ref<eng::Node> cups;
  std::vector<CupTemplate> cupTemplates;  // one per style
  eng::Ref<eng::Node> hand;
  eng::Ref<eng::ParticleSystem> effect;
  eng::Ref<eng::Text> resultText;  // "Right!" or "Wrong", shown at the reveal

  std::array<eng::Ref<BallCup>, 3> cupList;
  int32_t styleIndex = 0;
  eng::TaskHandle playHandAnim;
  // For each cup (by its child order under `cups`) the position it stands on; true after each swap.
  std::array<int, 3> positionMap = {0, 1, 2};

  // Registers the panel's layout under "GuessBallPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnExitClick() override;
  void OnStartClick();

  void PlayBallDropAnim();
  void PlayCupExchangeAnim();
  void StartHandAnim();
  void StopHandAnim();

 private:
  static eng::Task<void> InitCupsBall(GuessBallPanel* self);
  static eng::Task<void> PlayHandAnim(GuessBallPanel* self);
  void OnGuessBall(const GuessBallEvent& e);
  void ShowResultWord(bool right);
  // Closes the game once the player has been told why (the message box, then the quit).
  static void QuitAfterLostCheck();
  static eng::Task<void> WaitAndQuit();
  void AppendSwap(eng::Sequence& seq, std::array<int, 3>& map);
  // Stops the drop, the swaps and the hint where they are; the ball goes into its cup.
  void StopPlay();
  BallCup* HolderCup() const;

  eng::Sequence dropSequence_, swapSequence_;
  bool resultRecorded_ = false;
};
