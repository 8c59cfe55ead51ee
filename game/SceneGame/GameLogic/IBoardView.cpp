/*
 * Completes a lift or a whole pour inside the call that starts it, keeping the take, land, finish
 * order; the remaining hooks do nothing.
 */
#include "SceneGame/GameLogic/IBoardView.h"

#include "SceneGame/GameLogic/BoardRules.h"

void IBoardView::LiftTube(TubeModel&, std::function<void()> onLifted) {
  if (onLifted) onLifted();
}
void IBoardView::LowerTube(TubeModel&) {}
void IBoardView::ShowHintGlow(TubeModel&, bool) {}
void IBoardView::ShowCork(TubeModel&, bool) {}
void IBoardView::PlayPour(BoardRules& board, TubeModel&, TubeModel&) {
  board.TakePourBalls();
  // The call itself lands a ball, so the loop needs no body; false ends it.
  while (board.LandPourBall()) {
  }
  board.FinishPour();
}
void IBoardView::LayoutBalls(TubeModel&) {}
void IBoardView::LayoutTubes() {}
