// Cancelling: by the handle, from inside, with the owner, and all at once; the locals' destructors run.
#include <memory>

#include "TaskFixture.h"

using namespace eng;
using tasktest::Owner;
using tasktest::TaskFixture;
using tasktest::Witness;

namespace {

// Holds a local across a wait at two levels (itself and a nested task), then counts on.
Task<void> Inner(int* destroyed, int* steps) {
  // Lives in the coroutine frame. The loop below has no end, so the destructor runs only when the
  // frame is destroyed.
  Witness w(destroyed);
  for (;;) {
    co_await NextFrame();
    ++*steps;
  }
}

// Never gets past its await, because Inner loops forever. One such task therefore holds two
// witnesses, and cancelling it adds 2 to the destroyed counter.
Task<void> Outer(int* destroyed, int* steps) {
  Witness w(destroyed);
  co_await Inner(destroyed, steps);
}

}  // namespace

TEST_F(TaskFixture, CancelDestroysEveryFrameOfTheTask) {
  int destroyed = 0, steps = 0;
  TaskHandle h = Tasks::Start(Outer(&destroyed, &steps));
  // Start only ran up to the first wait, so each frame accounts for exactly one step.
  Frames(2);
  EXPECT_EQ(steps, 2);
  h.Cancel();
  EXPECT_EQ(destroyed, 2);  // outer and inner locals
  EXPECT_EQ(h.State(), TaskState::Cancelled);
  EXPECT_TRUE(h.IsDone());
  Frames(2);
  EXPECT_EQ(steps, 2);
  h.Cancel();  // again: nothing happens
  EXPECT_EQ(destroyed, 2);
}

TEST_F(TaskFixture, DeletingTheOwnerCancelsItsTasksBeforeTheirNextResume) {
  int destroyed = 0, steps = 0;
  auto owner = std::make_unique<Owner>();
  TaskHandle mine = Tasks::Start(Outer(&destroyed, &steps), owner.get(), "mine");
  int otherSteps = 0, otherDestroyed = 0;
  // The control case: a task without an owner must survive the other one's end.
  TaskHandle other = Tasks::Start(Outer(&otherDestroyed, &otherSteps));
  Frame();
  // The task is not told directly. The tests look at it only after the next frame, in which it
  // must end up cancelled without being resumed.
  owner.reset();
  Frame();
  EXPECT_EQ(steps, 1);  // never resumed after its owner went
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(mine.State(), TaskState::Cancelled);
  EXPECT_TRUE(other.IsRunning());
  // One step in each of the two frames, while the owned task stopped at 1.
  EXPECT_EQ(otherSteps, 2);
  EXPECT_EQ(Tasks::Count(), 1);
}

TEST_F(TaskFixture, AnOwnerBeingDestroyedCountsAsGone) {
  int destroyed = 0, steps = 0;
  // The owner stays alive for the whole test. The mark set by RequestDestroy is enough to have its
  // task cancelled in the next frame.
  Owner owner;
  TaskHandle h = Tasks::Start(Outer(&destroyed, &steps), &owner);
  owner.RequestDestroy();
  Frame();
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(h.State(), TaskState::Cancelled);
}

TEST_F(TaskFixture, StartingForAGoneOwnerRunsNothing) {
  Owner owner;
  owner.RequestDestroy();
  bool ran = false;
  // The flag is passed as a parameter, since parameters are copied into the coroutine frame while
  // captures stay in the lambda object.
  auto task = [](bool* ran) -> Task<void> {
    *ran = true;
    // Makes the lambda a coroutine. Without a co_ keyword the body would be an ordinary function
    // that runs when called.
    co_return;
  };
  TaskHandle h = Tasks::Start(task(&ran), &owner);
  EXPECT_FALSE(ran);
  EXPECT_EQ(h.State(), TaskState::Cancelled);
}

TEST_F(TaskFixture, CancelFromInsideTakesEffectAtTheNextSuspension) {
  // The task needs its own handle, which exists only after Start returns. Both sides share this
  // one, and the task first reads it after a wait, when it has been filled in.
  auto handle = std::make_shared<TaskHandle>();
  int destroyed = 0;
  bool afterCancel = false, afterWait = false;
  auto task = [](std::shared_ptr<TaskHandle> self, int* destroyed, bool* afterCancel, bool* afterWait) -> Task<void> {
    Witness w(destroyed);
    co_await NextFrame();
    self->Cancel();
    *afterCancel = true;  // still running until it suspends
    co_await NextFrame();
    *afterWait = true;
  };
  *handle = Tasks::Start(task(handle, &destroyed, &afterCancel, &afterWait));
  Frame();
  EXPECT_TRUE(afterCancel);
  // The second NextFrame is where the cancel takes effect, so the local is already gone within the
  // same frame.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(handle->State(), TaskState::Cancelled);
  Frames(2);
  EXPECT_FALSE(afterWait);
}

TEST_F(TaskFixture, CancelFromInsideBeforeTheFirstWait) {
  auto handle = std::make_shared<TaskHandle>();
  int destroyed = 0;
  auto task = [](std::shared_ptr<TaskHandle> self, int* destroyed) -> Task<void> {
    Witness w(destroyed);
    co_await NextFrame();  // Start has returned by now and the handle is set
    self->Cancel();
    // The pending cancel ends the task here, so the 10 seconds are never waited and the count
    // drops to 0 in this frame.
    co_await Delay(10);
  };
  *handle = Tasks::Start(task(handle, &destroyed));
  Frame();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Tasks::Count(), 0);
}

TEST_F(TaskFixture, OneTaskCancelsAnotherDuringStep) {
  int destroyed = 0, steps = 0;
  TaskHandle victim;  // read by the killer when it resumes
  // Takes a pointer to the handle, not a copy, because the victim is started only after the
  // killer.
  auto killer = [](TaskHandle* victim) -> Task<void> {
    co_await NextFrame();
    victim->Cancel();
  };
  Tasks::Start(killer(&victim));  // runs before the victim in each frame
  victim = Tasks::Start(Outer(&destroyed, &steps));
  Frame();
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(victim.State(), TaskState::Cancelled);
  EXPECT_EQ(Tasks::Count(), 0);
}

TEST_F(TaskFixture, ClearCancelsEverythingAndLocalsMayStartTasksMeanwhile) {
  int destroyed = 0, steps = 0;
  for (int i = 0; i < 3; ++i) Tasks::Start(Outer(&destroyed, &steps));
  // Its destructor runs while Clear is destroying the task that holds it, so a new task appears in
  // the middle of the clearing.
  struct StartsOnDeath {
    ~StartsOnDeath() { Tasks::Start(Outer(destroyed, steps)); }
    int* destroyed;
    int* steps;
  };
  auto task = [](int* d, int* s) -> Task<void> {
    StartsOnDeath guard{d, s};
    co_await Delay(100);
  };
  Tasks::Start(task(&destroyed, &steps));
  EXPECT_EQ(Tasks::Count(), 4);
  Tasks::Clear();
  // Three tasks with two witnesses each give 6, and the late one adds its own 2.
  EXPECT_EQ(destroyed, 6 + 2);  // the task started by the destructor was cleared as well
  EXPECT_EQ(Tasks::Count(), 0);
}

// A handle without a task reads as Finished rather than Cancelled, and cancelling it is allowed.
TEST_F(TaskFixture, EmptyHandleAndEmptyTaskReadAsFinished) {
  TaskHandle none;
  EXPECT_EQ(none.State(), TaskState::Finished);
  none.Cancel();
  TaskHandle h = Tasks::Start(Task<void>());
  EXPECT_EQ(h.State(), TaskState::Finished);
  EXPECT_EQ(Tasks::Count(), 0);
}

TEST_F(TaskFixture, DelayCallIsDroppedWithItsOwner) {
  int calls = 0;
  auto owner = std::make_unique<Owner>();
  // The delay needs two frames of 0.1 s, but the owner goes after one. The frames that follow run
  // past the due time to show that the call was dropped and not just late.
  TaskHandle h = Tasks::DelayCall(0.2, [&] { ++calls; }, owner.get());
  Frame();
  owner.reset();
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(h.State(), TaskState::Cancelled);
}
