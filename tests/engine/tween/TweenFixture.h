#pragma once
// Drives frames the way the App does (time first, then the tweens) without needing an App.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Tweens::Clear();
    eng::Time::Reset();
  }
  void TearDown() override {
    eng::Tweens::Clear();
    eng::Time::Reset();
  }
  static void Frame(float dt = 0.1f) {
    eng::Time::Advance(dt);
    eng::Tweens::Step();
  }
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // A linear float tween of `value` (the usual subject of these tests).
  static eng::Tween Move(float& value, float end, float duration) {
    return eng::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(eng::Ease::Linear);
  }
};

// A tweened object that counts the calls to its setter, and can be destroyed or marked for it.
struct Sprite : eng::Object {
  float alpha = 0;
  int sets = 0;
  void SetAlpha(float a) {
    alpha = a;
    ++sets;
  }
  void RequestDestroy() { MarkDestroyRequested(); }
};

}  // namespace tweentest
