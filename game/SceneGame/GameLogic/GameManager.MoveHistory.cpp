// The props that act on the board: take back the last pour, add an empty tube.
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GamePanel/TubesHolder.h"

bool GameManager::Undo() {
  // The panel blocks the buttons during a pour; a pour in flight is never undone under the balls.
  if (pourAnimating_) return false;
  return board_.Undo();
}

void GameManager::AddEmptyTube() {
  if (TubesHolder* holder = Holder())
    holder->AddEmptyTube(board_);
  else
    board_.AddEmptyTube();
}
