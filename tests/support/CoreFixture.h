#pragma once
// A headless app on the manual clock, without SDL: scenes are built and frames stepped by hand.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "support/HeadlessConfig.h"
#include "support/ProcessState.h"

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() : app_(HeadlessConfig(&clock_)) {}
  ~CoreFixture() override = default;

  // Steps n frames of dt seconds on the manual clock.
  void Step(int n = 1, float dt = 1.0f / 60.0f) { app_.StepFrames(n, dt); }
  eng::Node* Root() { return eng::SceneManager::ActiveScene().root(); }

  GameWorldRestorer restorer_;  // first: the process is put back after the app is gone
  eng::ManualClock clock_;
  eng::App app_;
};
