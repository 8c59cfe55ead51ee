#pragma once
// The board state of one tube: its balls (bottom first), its cached sorted state, whether it is the
// current pick or shows the hint glow, and its tap times. The scene's tube object draws it.
#include <cstdint>
#include <optional>
#include <vector>

#include "Datas/GameLevel/TubeData.h"

class IBoardView;
class ITubeRewardTrigger;

class TubeModel {
 public:
  TubeModel(int tubeIndex, ITubeRewardTrigger* reward, IBoardView* view)
      : tubeIndex_(tubeIndex), reward_(reward), view_(view) {}

  const std::vector<int32_t>& Balls() const { return balls_; }
  int BallsCount() const { return static_cast<int>(balls_.size()); }
  bool IsEmptyTube() const { return balls_.empty(); }
  bool IsFullTube() const { return BallsCount() > 3; }
  std::optional<int32_t> TopBall() const;
  int TopSameColorCount() const;
  int LeftBallCapacity() const;
  // Exactly four balls of the top ball's colour, from the balls themselves.
  bool IsDone() const;
  // The cached IsDone, as of the last sorted-state update.
  bool IsSortDone() const { return isSortDone_; }
  int TubeIndex() const { return tubeIndex_; }
  TubeData GetTubeData() const { return TubeData{balls_}; }

  // Removes the top ball (none when empty), then updates the sorted state.
  std::optional<int32_t> PopBall();
  void AddBall(int32_t color);
  // While a pour is animated the sorted state waits for the last ball.
  void AddBallOnMove(int32_t color) {
    balls_.push_back(color);
    Changed();
  }
  // Every change of the balls also counts there (the board's count of its changes).
  void CountChangesIn(uint64_t* counter) { changes_ = counter; }
  // IsSortDone <- IsDone. A tube that is now sorted starts its reward, unless a saved board is
  // being rebuilt (isRevert), in which case it just shows its cork.
  void UpdateCork(bool isRevert);

  bool Selected = false;  // lifted as the current source
  bool IsHighlight = false;
  float pointerDownTime = 0;
  float pointerUpTime = 0;

 private:
  void Changed() {
    if (changes_) ++*changes_;
  }

  std::vector<int32_t> balls_;
  uint64_t* changes_ = nullptr;
  bool isSortDone_ = false;
  int tubeIndex_;
  ITubeRewardTrigger* reward_;
  IBoardView* view_;
};
