// Tasks awaiting tasks: values come back, exceptions travel to the awaiter, and an exception that
// escapes a detached task is logged with the task's name while the frame goes on.
#include <stdexcept>
#include <string>

#include "TaskFixture.h"
#include "engine/core/Log.h"

using namespace eng;
using tasktest::TaskFixture;

namespace {

Task<int> Twice(int v) {
  co_await NextFrame();
  co_return v * 2;
}

// Has no wait, so an awaiter gets the value without losing a frame.
Task<int> Immediate(int v) { co_return v + 1; }

// Started directly it would take two frames: one for Twice, which gives 6, and one for the delay.
// The result is then "n6".
Task<std::string> Name() {
  int a = co_await Twice(3);  // two levels deep
  co_await Delay(0.1);
  co_return "n" + std::to_string(a);
}

// Throws after a wait, so the exception arises while the task is being resumed by a frame and not
// inside Start.
Task<int> Fails() {
  co_await NextFrame();
  throw std::runtime_error("no coins");
}

Task<void> Boom() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

}  // namespace

TEST_F(TaskFixture, AwaitedTasksReturnTheirValuesInOrder) {
  std::string got;
  int immediate = 0;
  auto parent = [](std::string* out, int* immediate) -> Task<void> {
    *immediate = co_await Immediate(1);  // finishes without suspending
    *out = co_await Name();
  };
  TaskHandle h = Tasks::Start(parent(&got, &immediate));
  EXPECT_EQ(immediate, 2);
  Frame();  // Twice resumes and returns; Name starts its delay
  EXPECT_EQ(got, "");
  // The delay began in the previous frame and counts from there, so this 0.1 s completes it.
  Frame();
  EXPECT_EQ(got, "n6");
  EXPECT_EQ(h.State(), TaskState::Finished);
}

TEST_F(TaskFixture, AnAwaitedTaskStoredInALocalCanBeAwaitedLater) {
  int got = 0;
  auto parent = [](int* out) -> Task<void> {
    Task<int> t = Twice(5);  // lazy: nothing runs yet
    co_await NextFrame();
    *out = co_await t;
  };
  Tasks::Start(parent(&got));
  // One frame for the parent's own wait and one for Twice. Twice starts only when it is awaited,
  // so the two waits do not overlap.
  Frames(2);
  EXPECT_EQ(got, 10);
}

TEST_F(TaskFixture, ExceptionsPropagateToTheAwaiter) {
  std::string caught;
  auto parent = [](std::string* caught) -> Task<void> {
    try {
      // The exception leaves Fails and is rethrown at this co_await, where an ordinary catch
      // handles it.
      co_await Fails();
    } catch (const std::runtime_error& e) {
      *caught = e.what();
    }
  };
  LogCapture log;
  TaskHandle h = Tasks::Start(parent(&caught));
  Frame();
  EXPECT_EQ(caught, "no coins");
  EXPECT_EQ(h.State(), TaskState::Finished);
  // A handled exception must not be reported as a failed task.
  EXPECT_FALSE(log.Has(LogLevel::Error, "failed"));
}

TEST_F(TaskFixture, AnEscapingExceptionIsLoggedWithTheTaskNameAndOthersGoOn) {
  LogCapture log;
  int steps = 0;
  auto counter = [](int* steps) -> Task<void> {
    for (;;) {
      co_await NextFrame();
      ++*steps;
    }
  };
  // Started before the counter, so the failure comes first in the frame and the counter shows that
  // the rest of the step still ran.
  TaskHandle bad = Tasks::Start(Boom(), nullptr, "Shop.LoadSkins");
  Tasks::Start(counter(&steps));
  Frames(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Task \"Shop.LoadSkins\" failed: boom"));
  // A task that failed reads as Finished, so the state alone does not tell failure from success.
  EXPECT_EQ(bad.State(), TaskState::Finished);
  EXPECT_EQ(steps, 2);
}

TEST_F(TaskFixture, AnUnnamedTaskIsNamedAfterWhereItWasStarted) {
  LogCapture log;
  auto failNow = []() -> Task<void> {
    throw std::runtime_error("early");
    // Never reached, but it makes the lambda a coroutine, so the throw happens inside the task and
    // not in the call that creates it.
    co_return;
  };
  // Keep this call directly above the next line: __LINE__ - 1 there must give the line of this
  // Start, so nothing may be put between the two.
  TaskHandle h = Tasks::Start(failNow());  // fails before its first wait
  const std::string expected = "TaskNestingTest.cpp:" + std::to_string(__LINE__ - 1);
  EXPECT_EQ(h.Name(), expected);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Task \"" + expected + "\" failed: early"));
}

TEST_F(TaskFixture, AThrowingPredicateFailsTheTaskWhereItWaits) {
  std::string caught;
  int calls = 0;
  auto task = [](std::string* caught, int* calls) -> Task<void> {
    try {
      // The first check happens at once and returns false, which puts the task to sleep. The
      // second check, in the next frame, throws, and the exception comes out of this co_await.
      co_await WaitUntil([=]() -> bool {
        if (++*calls > 1) throw std::runtime_error("bad predicate");
        return false;
      });
    } catch (const std::exception& e) {
      *caught = e.what();
    }
  };
  Tasks::Start(task(&caught, &calls));
  Frame();
  EXPECT_EQ(caught, "bad predicate");
  EXPECT_EQ(Tasks::Count(), 0);
}

TEST_F(TaskFixture, CancellingTheParentDestroysTheAwaitedChild) {
  int childSteps = 0;
  auto child = [](int* steps) -> Task<int> {
    for (int i = 0; i < 100; ++i) {
      co_await NextFrame();
      ++*steps;
    }
    co_return 1;
  };
  // The coroutine reads child from the lambda object, so parent must live as long as the task
  // does.
  auto parent = [child](int* steps) -> Task<void> { co_await child(steps); };
  TaskHandle h = Tasks::Start(parent(&childSteps));
  Frames(3);
  h.Cancel();
  Frames(3);
  // Three frames before the cancel gave three steps. The three after it must add nothing.
  EXPECT_EQ(childSteps, 3);
}

TEST_F(TaskFixture, AWaitOutsideADetachedTaskIsReportedAndDoesNotHang) {
  LogCapture log;
  auto task = []() -> Task<void> { co_await NextFrame(); };
  Task<void> t = task();
  // Release gives up the task's ownership of the coroutine, so this test has to destroy it by hand
  // below.
  auto h = t.Release();
  h.resume();  // driven by hand, not through Tasks::Start
  // Done means the wait let the coroutine run to its end instead of leaving it suspended with
  // nobody to resume it.
  EXPECT_TRUE(h.done());
  h.destroy();
  EXPECT_TRUE(log.Has(LogLevel::Error, "outside Tasks::Start"));
}
