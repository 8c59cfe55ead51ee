// The waits: when each one ends, in game time, real time and frames.
#include <string>
#include <vector>

#include "TaskFixture.h"

using namespace eng;
using tasktest::TaskFixture;

namespace {

// Logs a number before, between and after two waits, so the log's content tells how far the task
// has come.
Task<void> Mark(std::vector<int>* log) {
  log->push_back(0);
  co_await NextFrame();
  log->push_back(1);
  co_await NextFrame();
  log->push_back(2);
}

Task<void> WaitGame(double seconds, bool* done) {
  co_await Delay(seconds);
  *done = true;
}

Task<void> WaitReal(double seconds, bool* done) {
  co_await DelayRealtime(seconds);
  *done = true;
}

}  // namespace

TEST_F(TaskFixture, StartRunsUpToTheFirstWaitAndNextFrameResumesOncePerFrame) {
  std::vector<int> log;
  TaskHandle h = Tasks::Start(Mark(&log));
  EXPECT_EQ(log, (std::vector<int>{0}));
  EXPECT_TRUE(h.IsRunning());
  Tasks::Step();  // same frame as the start: nothing yet
  EXPECT_EQ(log.size(), 1u);
  Frame();
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  Frame();
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(h.State(), TaskState::Finished);
  EXPECT_EQ(Tasks::Count(), 0);
}

TEST_F(TaskFixture, StepTwiceInOneFrameResumesOnce) {
  std::vector<int> log;
  Tasks::Start(Mark(&log));
  Frame();
  // No time was advanced before this call, so it still belongs to the same frame and must not
  // resume the task again.
  Tasks::Step();
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
}

// The frame number counts from 1, the first frame after the start.
struct DelayCase {
  double seconds;
  float dt;
  int framesUntilDone;
};

// GoogleTest finds this function through its argument's type, so it has to stay in the same
// namespace as DelayCase.
void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.seconds << " s at dt " << c.dt << " ends in frame " << c.framesUntilDone;
}

class DelayTiming : public TaskFixture, public ::testing::WithParamInterface<DelayCase> {};

// Checks both sides of the limit: not done in any frame before the expected one, and done in that
// frame. For 0.25 s at 0.1 s steps, 0.1 and 0.2 are too early and 0.3 ends it in frame 3.
TEST_P(DelayTiming, GameDelayEndsInTheFirstFrameThatReachesIt) {
  const DelayCase c = GetParam();
  bool done = false;
  Tasks::Start(WaitGame(c.seconds, &done));
  for (int i = 1; i < c.framesUntilDone; ++i) {
    Frame(c.dt);
    ASSERT_FALSE(done) << "frame " << i;
  }
  Frame(c.dt);
  EXPECT_TRUE(done);
}

// Two steps of 0.7f add up to slightly less than 1.4, so that case passes only if the delay allows
// for a small rounding error.
INSTANTIATE_TEST_SUITE_P(Cases, DelayTiming,
                         ::testing::Values(DelayCase{0.5, 0.1f, 5},         // exact multiple
                                           DelayCase{1.4, 0.7f, 2},         // float deltas a hair short
                                           DelayCase{0.25, 0.1f, 3},        // between frames
                                           DelayCase{0.0, 0.1f, 1},         // zero still waits a frame
                                           DelayCase{1.0, 1.0f / 60, 60}),  // a second at 60 fps
                         [](const ::testing::TestParamInfo<DelayCase>& info) {
                           // Test names may hold only letters, digits and underscores, so seconds
                           // are written as whole milliseconds: 0.25 s in 3 frames becomes
                           // 250msIn3Frames.
                           return std::to_string(static_cast<int>(info.param.seconds * 1000)) + "msIn" +
                                  std::to_string(info.param.framesUntilDone) + "Frames";
                         });

TEST_F(TaskFixture, TimeScaleZeroFreezesGameDelaysButNotRealOnes) {
  bool game = false, real = false;
  Tasks::Start(WaitGame(0.3, &game));
  Tasks::Start(WaitReal(0.3, &real));
  Time::setTimeScale(0);
  // A full second of real time passes, while game time stands still.
  Frames(10);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Time::setTimeScale(1);
  // The frozen frames must not have counted: 0.2 s of game time is still short of 0.3, and the
  // third frame reaches it.
  Frames(2);
  EXPECT_FALSE(game);
  Frame();
  EXPECT_TRUE(game);
}

TEST_F(TaskFixture, HalfTimeScaleDoublesAGameDelay) {
  bool done = false;
  Tasks::Start(WaitGame(0.5, &done));
  Time::setTimeScale(0.5f);
  // Each frame adds 0.05 s of game time, so nine give 0.45 and the tenth reaches 0.5.
  Frames(9);
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(TaskFixture, WaitUntilChecksOncePerFrameAndPassesAtOnceWhenAlreadyTrue) {
  int checks = 0;
  bool flag = false, done = false;
  auto task = [](int* checks, bool* flag, bool* done) -> Task<void> {
    // Copies the pointers, not the values, so a later change of the flag is seen.
    co_await WaitUntil([=] {
      ++*checks;
      return *flag;
    });
    *done = true;
  };
  Tasks::Start(task(&checks, &flag, &done));
  EXPECT_EQ(checks, 1);  // checked at once
  Frames(3);
  // One check at the start and one in each of the three frames.
  EXPECT_EQ(checks, 4);
  EXPECT_FALSE(done);
  flag = true;
  Frame();
  EXPECT_TRUE(done);

  bool done2 = false;
  TaskHandle h = Tasks::Start(task(&checks, &flag, &done2));
  EXPECT_TRUE(done2);  // already true: no wait at all
  EXPECT_EQ(h.State(), TaskState::Finished);
}

TEST_F(TaskFixture, WaitWhileWaitsAsLongAsThePredicateHolds) {
  bool busy = true, done = false;
  auto task = [](bool* busy, bool* done) -> Task<void> {
    co_await WaitWhile([=] { return *busy; });
    *done = true;
  };
  Tasks::Start(task(&busy, &done));
  Frames(2);
  EXPECT_FALSE(done);
  // The change is noticed only in the next frame, when the predicate is checked again.
  busy = false;
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(TaskFixture, TaskStartedDuringStepResumesFromTheNextFrame) {
  std::vector<int> inner;
  auto outer = [](std::vector<int>* inner) -> Task<void> {
    co_await NextFrame();
    // Start runs Mark up to its first wait right here, inside the running step. That same step
    // must not then go on to resume the new task.
    Tasks::Start(Mark(inner));
  };
  Tasks::Start(outer(&inner));
  Frame();
  EXPECT_EQ(inner, (std::vector<int>{0}));  // ran to its first wait, not past it
  Frame();
  EXPECT_EQ(inner, (std::vector<int>{0, 1}));
}

TEST_F(TaskFixture, DelayCallCallsOnceAfterTheDelayInGameOrRealTime) {
  int game = 0, real = 0;
  Tasks::DelayCall(0.2, [&] { ++game; });
  // No owner, and the last argument selects real time.
  Tasks::DelayCall(0.2, [&] { ++real; }, nullptr, true);
  Time::setTimeScale(0);
  Frames(3);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::setTimeScale(1);
  // More frames than the 0.2 s needs, so a repeated call would show up in the counts.
  Frames(5);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(Tasks::Count(), 0);
}
