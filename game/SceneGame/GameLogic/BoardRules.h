#pragma once
// The rules of the board, without drawing: the tubes in board order, the player's picks, the pour
// test and the pour itself, the move history and undo, the hint search, an added tube and the win
// test. The scene's board and game controller hold one and forward taps and animation ends to it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Datas/GameLevel/MoveRecord.h"
#include "Datas/GameLevel/TubeData.h"
#include "SceneGame/GameLogic/TubeModel.h"

class IBoardView;
class IDebugSwitches;
class IHintPropCounter;
class ITubeRewardTrigger;

// What the rules reach outside the board. Any member may be null: no reward, no Hint props, every
// debug switch off, and a view whose every step completes at once.
struct BoardServices {
  ITubeRewardTrigger* reward = nullptr;
  IHintPropCounter* hintProps = nullptr;
  IDebugSwitches* debug = nullptr;
  IBoardView* view = nullptr;
};

class BoardRules {
 public:
  // A press held longer than this (game time) is not a tap.
  static constexpr float TapMaxSeconds = 0.2f;

  explicit BoardRules(BoardServices services = {});
  BoardRules(const BoardRules&) = delete;
  BoardRules& operator=(const BoardRules&) = delete;

  // Board (the tubes).
  void InitTubes(const std::vector<TubeData>& tubesData, bool isRevert);
  TubeModel* GetTubeByIndex(int index) const;
  int TubeCount() const { return static_cast<int>(tubes_.size()); }
  void AddEmptyTube();
  bool IsGameWin() const;
  std::vector<TubeData> GetTubeDatas() const;
  // Grows with every change of the board (a new layout, an added tube, a ball taken or put), so
  // watchers compare one number instead of the tubes.
  uint64_t Changes() const { return changes_; }

  // Taps and picks.
  void PointerDown(TubeModel& tube, float gameTime, bool primary);
  void PointerUp(TubeModel& tube, float gameTime, bool primary);
  void OnTubeSelect(TubeModel& tube);
  TubeModel* selectedTubeFrom() const { return selectedTubeFrom_; }
  TubeModel* selectedTubeTo() const { return selectedTubeTo_; }

  // Pours.
  bool TryToPourBall(const TubeModel* from, const TubeModel* to) const;
  void PourBall(TubeModel& from, TubeModel& to);
  // The steps of a pour under way, called by the view as its animation goes (see IBoardView).
  void TakePourBalls();
  bool LandPourBall();
  void FinishPour();
  bool IsPouring() const { return pourFrom_ != nullptr; }

  // Move history.
  void RecordMove(const TubeModel& from, const TubeModel& to, const std::vector<int32_t>& movedColors);
  bool Undo();
  const std::shared_ptr<MoveHistoryList>& moveHistory() const { return moveHistory_; }
  // A resumed level shares the saved board's list, so later pours extend it.
  void SetMoveHistory(std::shared_ptr<MoveHistoryList> history);

  // Hint.
  std::pair<bool, TubeModel*> Hint(const TubeModel& fromTube) const;
  void HintPourBall(TubeModel& fromTube);
  void HideCurrentHint();
  TubeModel* currentHintTube() const { return currentHintTube_; }

  int moveCount = 0;
  std::vector<int32_t> moveColors;
  int AddedEmptyTubeCount = 0;
  bool Interactable = true;

 private:
  IBoardView& View() const;
  void Select(TubeModel& tube);
  void Deselect(TubeModel& tube);
  void RemoveGlow(TubeModel& tube);

  BoardServices services_;
  std::vector<std::unique_ptr<TubeModel>> tubes_;
  uint64_t changes_ = 0;
  TubeModel* selectedTubeFrom_ = nullptr;
  TubeModel* selectedTubeTo_ = nullptr;
  TubeModel* currentHintTube_ = nullptr;
  TubeModel* pourFrom_ = nullptr;
  TubeModel* pourTo_ = nullptr;
  size_t landed_ = 0;
  std::shared_ptr<MoveHistoryList> moveHistory_ = std::make_shared<MoveHistoryList>();
};
