// The desktop's frame loop: frames paced by the real clock (or stepped as fast as they run when
// headless), with a sleep between them.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"

namespace eng {

int App::Run(int64_t maxFrames) {
  int64_t frames = 0;
  FrameTimes frameTimes;
  while (!quitNotified_) {
    // The end of a run of fixed length is a quit like any other.
    if (maxFrames > 0 && frames >= maxFrames && !quitRequested_) {
      Quit(0);
      AdvanceQuit();
      if (quitNotified_) break;
    }
    double start = Now();
    if (steppedClock_ && lastFrameTime_ >= 0) steppedClock_->Advance(1.0 / config_.targetFrameRate);
    double cpu = FrameTimes::ThreadCpuSeconds();
    RunFrame();
    frameTimes.Add(FrameTimes::ThreadCpuSeconds() - cpu - FrameTimes::TakeLeftOut());
    ++frames;
    if (steppedClock_ && quitPauseRaised_) {
      // Waiting for work in flight at a quit: fixed steps need not spin the processor meanwhile.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else if (!steppedClock_ && !config_.clock) {
      double budget = 1.0 / config_.targetFrameRate;
      if (!focused_ && !runInBackground_) budget = std::max(budget, 0.1);
      double left = budget - (Now() - start);
      if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
  // What a frame of this session cost, for anyone reading the log.
  Log::Info(frameTimes.Summary());
  NotifyQuit();
  RunEnded();
  return exitCode_;
}


}  // namespace eng
