// Sequences: where each step lands on the timeline, the order of callbacks, leftover time, loops.
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace eng;
using tweentest::TweenFixture;

namespace {

// Runs frames of dt until `seconds` have passed.
void RunFor(float seconds, float dt) {
  int n = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < n; ++i) {
    Time::Advance(dt);
    Tweens::Step();
  }
}

}  // namespace

TEST_F(TweenFixture, AppendJoinInsertAndIntervalsPlaceTheSteps) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = Sequence::Create()
                   .PrependInterval(0.5f)  // everything below starts 0.5 s later
                   .Append(Move(a, 1, 1))  // 0.5 .. 1.5
                   .Join(Move(b, 1, 0.5f))  // 0.5 .. 1.0, with a
                   .AppendInterval(0.5f)   // 1.5 .. 2.0
                   .Append(Move(c, 1, 1))  // 2.0 .. 3.0
                   .Insert(0.25f, Move(d, 1, 0.5f));  // 0.25 .. 0.75 (not shifted: inserted later)
  EXPECT_DOUBLE_EQ(s.Duration(), 3.0);
  struct Check {
    float at, a, b, c, d;
  };
  const Check checks[] = {
      {0.25f, 0, 0, 0, 0},    {0.5f, 0, 0, 0, 0.5f},  {0.75f, 0.25f, 0.5f, 0, 1},
      {1.0f, 0.5f, 1, 0, 1},  {1.75f, 1, 1, 0, 1},    {2.5f, 1, 1, 0.5f, 1},
  };
  float now = 0;
  for (const auto& k : checks) {
    RunFor(k.at - now, 0.05f);
    now = k.at;
    EXPECT_NEAR(a, k.a, 1e-4) << "a at " << k.at;
    EXPECT_NEAR(b, k.b, 1e-4) << "b at " << k.at;
    EXPECT_NEAR(c, k.c, 1e-4) << "c at " << k.at;
    EXPECT_NEAR(d, k.d, 1e-4) << "d at " << k.at;
  }
  RunFor(0.5f, 0.05f);
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, CallbacksFireInTimelineOrderBetweenTheSteps) {
  std::vector<std::string> log;
  float x = 0, y = 0;
  Sequence::Create()
      .AppendCallback([&] { log.push_back("begin"); })
      .Append(Move(x, 1, 0.2f).OnComplete([&] { log.push_back("x done"); }))
      .AppendCallback([&] { log.push_back("middle x=" + std::to_string(static_cast<int>(x))); })
      .Append(Move(y, 1, 0.2f).OnStart([&] { log.push_back("y start"); }))
      .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
      .OnComplete([&] { log.push_back("complete"); });
  Frame(1.0f);  // one big step passes everything, still in order
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "at 0.1", "x done", "middle x=1", "y start", "complete"}));
}

TEST_F(TweenFixture, LeftoverTimeOfAStepFlowsIntoTheNext) {
  float x = 0;
  Sequence::Create().Append(Move(x, 3, 0.3f)).Append(Move(x, 0, 0.3f));
  Frame(0.25f);
  EXPECT_NEAR(x, 2.5f, 1e-5);
  Frame(0.25f);  // 0.5: 0.2 s into the second step
  EXPECT_NEAR(x, 1.0f, 1e-5);
}

TEST_F(TweenFixture, LongSequencesDoNotDrift) {
  int fired = -1;
  int frame = 0;
  Sequence s = Sequence::Create();
  float v = 0;
  for (int i = 0; i < 60; ++i) s.Append(Move(v, static_cast<float>(i), 1.0f / 12));  // 5 s in all
  s.AppendCallback([&] { fired = frame; });
  for (frame = 1; frame <= 400 && fired < 0; ++frame) Frame(1.0f / 60);
  EXPECT_EQ(fired, 300);
  EXPECT_EQ(v, 59);
}

TEST_F(TweenFixture, RestartLoopsReplayFromTheStartValuesAndRefireCallbacks) {
  // The loading dots: set the base text, then add a dot every 0.25 s, forever.
  std::string text;
  Sequence s = Sequence::Create().AppendCallback([&] { text = "Loading"; });
  for (int i = 0; i < 3; ++i) s.AppendInterval(0.25f).AppendCallback([&] { text += "."; });
  s.AppendInterval(0.25f).SetLoops(-1).SetUpdate(true);
  Time::setTimeScale(0);  // runs on real time
  const char* expected[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
  Frame(0.1f);
  for (const char* e : expected) {
    EXPECT_EQ(text, e);
    RunFor(0.25f, 0.05f);
  }
  EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenFixture, RestartLoopOfASequenceRewindsItsSteps) {
  float x = 0;
  Sequence::Create().Append(Move(x, 10, 1)).AppendInterval(1).SetLoops(2);
  Frame(1.5f);
  EXPECT_EQ(x, 10);
  Frame(1.0f);  // 0.5 s into the second loop
  EXPECT_FLOAT_EQ(x, 5);
  Frame(2.0f);
  EXPECT_EQ(x, 10);
}

TEST_F(TweenFixture, YoyoSequencePlaysBackwardsAndPassesCallbacksOncePerPass) {
  float x = 0;
  int hits = 0;
  Sequence s = Sequence::Create().Append(Move(x, 10, 1)).InsertCallback(0.5f, [&] { ++hits; }).SetLoops(2, LoopType::Yoyo);
  Frame(0.75f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_EQ(hits, 1);
  Frame(0.5f);  // 1.25: on the way back
  EXPECT_FLOAT_EQ(x, 7.5f);
  Frame(0.5f);  // 1.75: passed 0.5 again going back
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(hits, 2);
  Frame(0.5f);
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, NestedSequencesAndASequenceDelay) {
  float x = 0, y = 0;
  Sequence inner = Sequence::Create().Append(Move(y, 1, 0.5f)).Append(Move(y, 0, 0.5f));
  Sequence outer = Sequence::Create().Append(Move(x, 1, 1)).Append(inner).SetDelay(0.5f);
  Frame(0.5f);
  EXPECT_EQ(x, 0);
  Frame(1.25f);  // 1.75: outer at 1.25, inner at 0.25
  EXPECT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Frame(0.5f);  // inner at 0.75
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(Tweens::Count(), 1);  // steps are not counted on their own
  Frame(1);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(y, 0);
}

TEST_F(TweenFixture, StepsFollowTheSequencesTimeNotTheirOwn) {
  float x = 0;
  Sequence::Create().Append(Move(x, 1, 1).SetUpdate(true));  // the step's own setting is ignored
  Time::setTimeScale(0);
  Frames(3);
  EXPECT_EQ(x, 0);
}

TEST_F(TweenFixture, ASequenceCannotTakeUsedTweensOrChangeOnceStarted) {
  float x = 0, y = 0;
  Tween started = Move(x, 1, 1);
  Frame();
  Tween fresh = Move(y, 1, 1);
  Sequence s = Sequence::Create().Append(started).Append(fresh);
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);  // the started tween was refused
  Sequence other = Sequence::Create().Append(fresh);  // already in s
  EXPECT_DOUBLE_EQ(other.Duration(), 0.0);
  Frame();
  s.AppendInterval(5);
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
  fresh.Kill();  // a step is the sequence's: this does nothing
  Frame();
  EXPECT_FLOAT_EQ(y, 0.2f);
}

TEST_F(TweenFixture, KillingASequenceWithCompleteSetsEveryStepsEnd) {
  float x = 0, y = 0;
  int inner = 0, completes = 0;
  Sequence s = Sequence::Create()
                   .Append(Move(x, 1, 1))
                   .AppendCallback([&] { ++inner; })
                   .Append(Move(y, 2, 1))
                   .OnComplete([&] { ++completes; });
  Frame(0.5f);
  s.Kill(true);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(inner, 0);  // a jump to the end passes the inner callbacks by
}

TEST_F(TweenFixture, AnEmptySequenceCompletesAtOnce) {
  int completes = 0;
  Sequence::Create().SetLoops(-1).OnComplete([&] { ++completes; });
  Frame();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::Count(), 0);
}
