/*
 * Stands in for the services that a BoardRules gets as pointers in BoardServices, so rules can be
 * tested without a scene. By default the view finishes its work inside the call: a lift runs its
 * callback at once and a pour goes to the base IBoardView. With a hold flag set, the test has to
 * carry the lift or pour on itself.
 */
#pragma once
// Fakes of what the board rules reach outside the board, recording what they were asked.
#include <functional>
#include <string>
#include <vector>

#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/GameLogic/IBoardView.h"
#include "SceneGame/GameLogic/IDebugSwitches.h"
#include "SceneGame/GameLogic/IHintPropCounter.h"
#include "SceneGame/GameLogic/ITubeRewardTrigger.h"

struct FakeReward : ITubeRewardTrigger {
  std::vector<int> rewarded;  // tube indexes, in order
  void GetTubeReward(TubeModel& tube) override { rewarded.push_back(tube.TubeIndex()); }
};

struct FakeHintProps : IHintPropCounter {
  int count = 0;
  int spent = 0;
  int GetHintPropCount() const override { return count; }
  void SpendHintProp() override {
    // There is no floor at zero: with infinite props a hint is spent at a count of 0, which leaves
    // -1 here and spent at 1.
    ++spent;
    --count;
  }
};

struct FakeDebug : IDebugSwitches {
  bool infiniteProp = false;
  bool IsInfiniteProp() const override { return infiniteProp; }
};

// Records the hooks; a pour or a lift can be held back to look at the board half way.
struct FakeView : IBoardView {
  std::vector<std::string> calls;
  bool holdPours = false;
  bool holdLifts = false;
  std::function<void()> pendingLift;
  BoardRules* heldBoard = nullptr;

  void LiftTube(TubeModel& tube, std::function<void()> onLifted) override {
    calls.push_back("lift " + std::to_string(tube.TubeIndex()));
    // The rules' follow-up to a lift, such as the hint, runs only when the test calls pendingLift;
    // another held lift replaces it.
    if (holdLifts) pendingLift = std::move(onLifted);
    else onLifted();
  }
  void LowerTube(TubeModel& tube) override { calls.push_back("lower " + std::to_string(tube.TubeIndex())); }
  void ShowHintGlow(TubeModel& tube, bool on) override {
    calls.push_back(std::string(on ? "glow on " : "glow off ") + std::to_string(tube.TubeIndex()));
  }
  void ShowCork(TubeModel& tube, bool shown) override {
    // Only a cork being shown is logged; hiding one leaves no entry.
    if (shown) calls.push_back("cork " + std::to_string(tube.TubeIndex()));
  }
  void PlayPour(BoardRules& board, TubeModel& from, TubeModel& to) override {
    calls.push_back("pour " + std::to_string(from.TubeIndex()) + ">" + std::to_string(to.TubeIndex()));
    if (holdPours) heldBoard = &board;
    else IBoardView::PlayPour(board, from, to);
  }
  void LayoutBalls(TubeModel& tube) override { calls.push_back("layout " + std::to_string(tube.TubeIndex())); }
  void LayoutTubes() override { calls.push_back("layout tubes"); }
};
