// Single tweens: timing, values of every type, delays, loops, From and relative, callbacks, time.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Math.h"

using namespace eng;
using tweentest::TweenFixture;

TEST_F(TweenFixture, MovesFromTheNextFrameAndEndsExactlyOnTheEndValue) {
  float x = 2;
  Tween t = Move(x, 12, 1.0f);
  // The clock has not advanced since SetUp reset it, so this step has no time to apply.
  Tweens::Step();  // the frame it was made in: no movement
  EXPECT_EQ(x, 2);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(x, 4.5f);
  // 0.75 s in all: 2 + 10 x 0.75 = 9.5. The next frame reaches 1.05 s, where an unclamped tween
  // would overshoot to 12.5.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(x, 9.5f);
  EXPECT_TRUE(t.IsActive());
  Frame(0.3f);  // past the end: clamped
  EXPECT_EQ(x, 12);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
  float x = 0;
  // Built directly because Move would set a linear ease. Out-quad at half time is 1 - 0.5 x 0.5 =
  // 0.75.
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenFixture, CallbacksRunInOrderAndOnlyOnce) {
  float x = 0;
  std::vector<std::string> log;
  Move(x, 1, 0.2f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // The first two frames cover the 0.2 s and give one update each, the second followed by complete
  // and kill. The other two frames must add nothing.
  Frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenFixture, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
  float x = 0;
  Move(x, 10, 1.0f).SetDelay(0.5f);
  Frames(4);
  EXPECT_EQ(x, 0);
  x = 5;  // changed during the delay: the tween starts from here
  Frame(0.1f);
  EXPECT_FLOAT_EQ(x, 5);  // 0.5 s: just started
  // Halfway from the 5 read at the end of the delay to 10 is 7.5. A start read when the tween was
  // made would give 5.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenFixture, LeftoverTimeOfTheDelayMovesTheTween) {
  float x = 0;
  Move(x, 10, 1.0f).SetDelay(0.25f);
  // One frame spans the end of the delay: 0.5 - 0.25 leaves 0.25 s of movement, so x is 2.5 and no
  // time is lost.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(TweenFixture, ValueTypesInterpolatePerComponentAndIntsRound) {
  int i = 0;
  Vec2 v2{0, 0};
  Vec3 v3{1, 1, 1};
  Color c = Color::Clear();
  Tween::To([&] { return i; }, [&](int v) { i = v; }, 3, 1.f).SetEase(Ease::Linear);
  Tween::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{10, -10}, 1.f).SetEase(Ease::Linear);
  Tween::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, -1}, 1.f).SetEase(Ease::Linear);
  Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 1.f).SetEase(Ease::Linear);
  // Each component is halfway between its own ends: v3.y goes from 1 to 5 and is at 3, v3.z goes
  // from 1 to -1 and is at 0.
  Frame(0.5f);
  EXPECT_EQ(i, 2);  // 1.5 rounds away from zero
  EXPECT_FLOAT_EQ(v2.x, 5);
  EXPECT_FLOAT_EQ(v2.y, -5);
  EXPECT_FLOAT_EQ(v3.y, 3);
  EXPECT_FLOAT_EQ(v3.z, 0);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  Frame(0.1f);
  EXPECT_EQ(i, 2);  // 1.8
  // 1.1 s in all, so the tweens have ended and the values can be compared exactly.
  Frame(0.5f);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(v3, (Vec3{3, 5, -1}));
  EXPECT_EQ(c, Color::White());
}

TEST_F(TweenFixture, CountersCallBackWithEveryValue) {
  std::vector<int> ints;
  float f = -1;
  // A counter has no getter: its start is an argument, and each value goes to the callback. Four
  // quarter-second frames give 25, 50, 75 and 100, without the starting 0.
  Tween::Counter(0, 100, 1.f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
  Tween::Counter(1.f, 3.f, 1.f, [&](float v) { f = v; }).SetEase(Ease::Linear);
  Frames(4, 0.25f);
  EXPECT_EQ(ints, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(f, 3);
}

TEST_F(TweenFixture, FromShowsTheGivenValueAtOnceAndEndsAtTheCurrentOne) {
  float x = 10;
  // From swaps the ends: the given 0 becomes the start and the current 10 the end. The setter runs
  // inside this call, before any frame.
  Move(x, 0, 1.f).From();
  EXPECT_EQ(x, 0);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  Frame(0.5f);
  EXPECT_EQ(x, 10);

  float y = 10;
  Move(y, 5, 1.f).From(true);  // from 10 + 5
  EXPECT_EQ(y, 15);
  Frame(1.f);
  EXPECT_EQ(y, 10);
}

TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStart) {
  float angle = 30;
  // The end is 30 - 360 = -330, so a full turn keeps its direction and length whatever the
  // starting angle.
  Move(angle, -360, 1.f).SetRelative();
  Frame(1.f);
  EXPECT_FLOAT_EQ(angle, -330);
}

// One row of the loop table: the loop settings, a time, and the value expected then. A negative
// loop count means endless.
struct LoopCase {
  LoopType type;
  int loops;
  float at;  // seconds into a 1 s linear tween from 0 to 10
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase. Failures then show readable text instead of raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " x" << c.loops << " at " << c.at << " s";
}

class LoopValues : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopValues, ValueAtTime) {
  const LoopCase c = GetParam();
  float x = 0;
  Move(x, 10, 1.f).SetLoops(c.loops, c.type);
  // Adding 0.05f drifts a little, and the 1e-4 margin keeps that from causing one frame too many.
  // An extra frame would move x by 0.5, far outside the tolerance below.
  for (float t = 0; t + 1e-4f < c.at; t += 0.05f) Frame(0.05f);
  EXPECT_NEAR(x, c.expected, 1e-3) << "at " << c.at;
}

// Times past the last loop check the resting value: three restarts or three yo-yo loops rest on
// 10, two yo-yo loops on 0. At 7.25 s the endless yo-yo is a quarter into its eighth loop, which
// runs backwards: 10 - 2.5 = 7.5.
INSTANTIATE_TEST_SUITE_P(Cases, LoopValues,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 0.25f, 2.5f},
                                           LoopCase{LoopType::Restart, 3, 1.25f, 2.5f},  // second loop from 0
                                           LoopCase{LoopType::Restart, 3, 2.75f, 7.5f},
                                           LoopCase{LoopType::Restart, 3, 4.0f, 10},    // ended on the end value
                                           LoopCase{LoopType::Yoyo, 2, 0.75f, 7.5f},
                                           LoopCase{LoopType::Yoyo, 2, 1.25f, 7.5f},    // on the way back
                                           LoopCase{LoopType::Yoyo, 2, 1.75f, 2.5f},
                                           LoopCase{LoopType::Yoyo, 2, 3.0f, 0},        // back at the start
                                           LoopCase{LoopType::Yoyo, 3, 3.0f, 10},
                                           LoopCase{LoopType::Yoyo, -1, 7.25f, 7.5f},   // endless, odd loop
                                           LoopCase{LoopType::Restart, -1, 10.5f, 5}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique. So -1 becomes Endless and the time is given in hundredths:
                           // 7.25 s reads YoyoEndlessAt725cs.
                           const LoopCase& c = info.param;
                           return std::string(c.type == LoopType::Yoyo ? "Yoyo" : "Restart") +
                                  (c.loops < 0 ? "Endless" : std::to_string(c.loops)) + "At" +
                                  std::to_string(static_cast<int>(c.at * 100)) + "cs";
                         });

TEST_F(TweenFixture, YoyoPlaysTheEaseBackwards) {
  float x = 0;
  Move(x, 1, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  // A quarter into the way back the reversed time is 0.75, giving 0.5625. Easing the return as a
  // fresh in-quad run would give 1 - 0.0625 = 0.9375.
  Frame(1.25f);
  EXPECT_FLOAT_EQ(x, 0.75f * 0.75f);  // the in-quad curve, run in reverse
}

TEST_F(TweenFixture, StepCompleteOncePerLoopAndEndlessTweensNeverComplete) {
  float x = 0;
  int steps = 0, completes = 0;
  Tween t = Move(x, 1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  // 2.5 s over 0.5 s loops makes exactly five finished loops.
  Frames(25);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenFixture, TimeScaleZeroFreezesGameTweensWhileRealTimeOnesGoOn) {
  float game = 0, real = 0;
  Move(game, 1, 1.f);
  Move(real, 1, 1.f).SetUpdate(true);
  Time::setTimeScale(0);
  Frames(5);
  EXPECT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 0.5f);
  // From here game time runs double: one 0.1 s frame adds 0.2 to the game tween and still 0.1 to
  // the real-time one.
  Time::setTimeScale(2);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(game, 0.2f);
  EXPECT_FLOAT_EQ(real, 0.6f);
}

TEST_F(TweenFixture, ZeroDurationSetsTheEndValueOnTheFirstStep) {
  float x = 0;
  bool done = false;
  Move(x, 4, 0).OnComplete([&] { done = true; });
  // Neither the frame nor the tween has any length, so progress cannot come from dividing elapsed
  // time by duration. The tween has to end outright.
  Frame(0);
  EXPECT_EQ(x, 4);
  EXPECT_TRUE(done);
}

TEST_F(TweenFixture, PauseHoldsAndPlayGoesOn) {
  float x = 0;
  Tween t = Move(x, 1, 1.f);
  Frame();
  t.Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(x, 0.1f);
  t.Play();
  // The 0.3 s spent paused is not caught up: x goes from 0.1 to 0.2, not to 0.5.
  Frame();
  EXPECT_FLOAT_EQ(x, 0.2f);
}

TEST_F(TweenFixture, CustomCurveReplacesTheEase) {
  float x = 0;
  Move(x, 10, 1.f).SetEase([](float t) { return t < 0.5f ? 2 * t : 2 - 2 * t; });  // up and back
  Frame(0.25f);
  EXPECT_FLOAT_EQ(x, 5);
  // The curve returns 0 at time 1, and the tween rests there. A custom curve decides the final
  // value, even against the end value of 10.
  Frame(0.75f);
  EXPECT_FLOAT_EQ(x, 0);
}
