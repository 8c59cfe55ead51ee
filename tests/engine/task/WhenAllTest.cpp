/*
 * Checks that several tasks awaited together run side by side and give back one vector of results.
 * Each test starts a parent task that moves its children into WhenAll and then advances frames
 * until the parent has gone on. Children finish at different times, fail, or are missing
 * altogether, and the parent must resume in every case.
 */
#include <stdexcept>
#include <string>

#include "TaskFixture.h"
#include "engine/core/Log.h"
#include "engine/task/WhenAll.h"

namespace tasktest {
namespace {

eng::Task<int> After(double seconds, int value) {
  co_await eng::Delay(seconds);
  co_return value;
}

eng::Task<int> Broken() {
  co_await eng::NextFrame();
  throw std::runtime_error("load broke");
}

class WhenAllTest : public TaskFixture {};

TEST_F(WhenAllTest, ResultsComeInOrderGivenOnceTheLastHasFinished) {
  std::vector<int> got;
  bool done = false;
  // Captures by reference, so the lambda object and the locals must outlive the started task.
  auto run = [&]() -> eng::Task<void> {
    std::vector<eng::Task<int>> tasks;
    tasks.push_back(After(0.3, 1));
    // Finishes first but stands second, which tells the given order from the order of finishing.
    tasks.push_back(After(0.1, 2));
    tasks.push_back(After(0.2, 3));
    got = co_await eng::WhenAll(std::move(tasks));
    done = true;
  };
  eng::Tasks::Start(run());
  Frames(2);
  EXPECT_FALSE(done) << "the slowest still runs";
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST_F(WhenAllTest, SideBySideCostsTheLongestNotTheSum) {
  int frames = 0;
  bool done = false;
  auto run = [&]() -> eng::Task<void> {
    std::vector<eng::Task<int>> tasks;
    for (int i = 0; i < 5; ++i) tasks.push_back(After(0.1, i));
    co_await eng::WhenAll(std::move(tasks));
    done = true;
  };
  eng::Tasks::Start(run());
  // The limit keeps a wait that never ends from hanging the test.
  while (!done && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_LE(frames, 3) << "five waits of one frame each, run together";
}

TEST_F(WhenAllTest, AFailingTaskLeavesItsSlotEmptyAndIsLogged) {
  eng::LogCapture log;
  std::vector<int> got;
  auto run = [&]() -> eng::Task<void> {
    std::vector<eng::Task<int>> tasks;
    tasks.push_back(After(0.1, 7));
    tasks.push_back(Broken());
    got = co_await eng::WhenAll(std::move(tasks));
  };
  eng::Tasks::Start(run());
  Frames(5);
  // The failed task's slot holds a plain 0, which cannot be told from a real result of 0 except by
  // the log.
  EXPECT_EQ(got, (std::vector<int>{7, 0}));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "load broke"));
}

TEST_F(WhenAllTest, NothingToWaitForFinishesAtOnce) {
  bool done = false;
  auto run = [&]() -> eng::Task<void> {
    auto r = co_await eng::WhenAll(std::vector<eng::Task<int>>{});
    done = r.empty();
  };
  eng::Tasks::Start(run());
  // No frame has run, so an empty list must not suspend the parent.
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tasktest
