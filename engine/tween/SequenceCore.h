#pragma once
// SequenceCore: tweens and callbacks placed on one timeline. The sequence's position decides every
// step's own position (the time since the step's start, clamped to its span), so leftover time of
// one step flows into the next and long sequences do not drift. Steps run in order of their start
// times; callbacks fire when the timeline passes them (in either direction on a yo-yo). Internal.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace eng::detail {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;  // a step, or
    std::function<void()> callback;    // a callback
    double start = 0;
    double span = 0;
    bool done = false;  // the step sits at its end
  };

  double lastInsert = 0;  // where the last tween went in: Join puts the next one there

  // False (with a warning) when the tween cannot go in.
  bool Insert(double at, std::shared_ptr<TweenCore> tween);
  bool InsertCallback(double at, std::function<void()> fn);
  bool AddInterval(double seconds);  // at the end
  bool Shift(double seconds);        // everything later: room at the start
  bool CanChange() const;
  const std::vector<Item>& Items() const { return items_; }

  bool IsSequence() const override { return true; }
  bool LinksAlive() const override;
  void MarkKilled() override;
  void ReleaseFunctions() override;

 protected:
  void Startup() override;
  void Render(double from, double to, bool callbacks) override;
  void RenderStart() override;

 private:
  void Add(Item item);
  void Split(double t, long& loop, double& at) const;
  bool Backward(long loop) const { return loopType == LoopType::Yoyo && (loop & 1); }
  double LoopStart(long loop) const { return Backward(loop) ? duration : 0; }
  double LoopEnd(long loop) const { return Backward(loop) ? 0 : duration; }
  void Sweep(double a, double b, bool callbacks);
  void SweepForward(double a, double b, bool includeA, bool callbacks);
  void SweepBackward(double a, double b, bool callbacks);
  // Moves the steps (the first `count` of them; going back, all but the ties before `after`) to t.
  void MoveForward(size_t count, double t, bool callbacks);
  void MoveBackward(size_t after, double t, bool callbacks);
  void RewindSteps();

  std::vector<Item> items_;  // by start time, in insertion order among equal starts
  long loop_ = 0;            // the loop the timeline is in
  double at_ = 0;            // its position within that loop (0 .. duration)
  bool fresh_ = true;        // at a loop's start: items at exactly 0 are still to come
};

}  // namespace eng::detail
