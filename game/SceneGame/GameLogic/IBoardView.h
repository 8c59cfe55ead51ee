#pragma once
// What the board's drawing does when the rules change something. Every hook has a default that
// completes at once, so the rules run headless; the presentation overrides them with animations
// and calls back into the board when an animation ends.
#include <functional>

class BoardRules;
class TubeModel;

class IBoardView {
 public:
  virtual ~IBoardView() = default;

  // The tube has been picked as source; call onLifted when the lift ends (the hint runs then).
  virtual void LiftTube(TubeModel& tube, std::function<void()> onLifted);
  // The pick was dropped; the tube goes back to rest.
  virtual void LowerTube(TubeModel& tube);
  virtual void ShowHintGlow(TubeModel& tube, bool on);
  // Shown or hidden at once, without a reward (a rebuilt board, a pop, an undo).
  virtual void ShowCork(TubeModel& tube, bool shown);
  // Plays the pour the board has begun: call board.TakePourBalls() after the tilt, then
  // board.LandPourBall() as each ball leaves the source, then board.FinishPour() when all landed.
  virtual void PlayPour(BoardRules& board, TubeModel& from, TubeModel& to);
  // Puts the balls of a tube at their resting places (after an undo).
  virtual void LayoutBalls(TubeModel& tube);
  // Recomputes the places of all tubes (after a tube was added).
  virtual void LayoutTubes();
};
