#pragma once
// Drives frames the way the App does (time first, then the tasks) without needing an App.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"

namespace tasktest {

class TaskFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Tasks::Clear();
    eng::Time::Reset();
  }
  void TearDown() override {
    eng::Tasks::Clear();
    eng::Time::Reset();
  }
  static void Frame(float dt = 0.1f) {
    eng::Time::Advance(dt);
    eng::Tasks::Step();
  }
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};

// An owner that can be destroyed (deleted) or marked for destruction like a scene object.
struct Owner : eng::Object {
  void RequestDestroy() { MarkDestroyRequested(); }
};

// Counts its own destruction, to see that a cancelled task's locals were destroyed.
struct Witness {
  explicit Witness(int* d) : destroyed(d) {}
  Witness(const Witness&) = delete;
  ~Witness() { ++*destroyed; }
  int* destroyed;
};

}  // namespace tasktest
