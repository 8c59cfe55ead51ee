// Killing: by target with and without completing, from callbacks, and tweens that die with the
// object they are bound to.
#include <memory>
#include <stdexcept>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace eng;
using tweentest::Sprite;
using tweentest::TweenFixture;

namespace {
// SetTarget is what lets Tweens::Kill and IsTweening find the tween by sprite. Both lambdas hold
// the raw pointer, so they may run only while the sprite lives.
Tween Fade(Sprite* s, float end, float duration) {
  return Tween::To([s] { return s->alpha; }, [s](float a) { s->SetAlpha(a); }, end, duration)
      .SetEase(Ease::Linear)
      .SetTarget(s);
}
}  // namespace

TEST_F(TweenFixture, KillByTargetStopsOnlyThatTargetsTweens) {
  Sprite a, b;
  int completes = 0, kills = 0;
  // Only this tween of a counts its callbacks. Kill below returns 2 because it counts tweens,
  // while kills stays at 1.
  Fade(&a, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Fade(&a, 1, 2);
  Fade(&b, 1, 1);
  Frame(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  EXPECT_EQ(Tweens::Kill(&a), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  Frame(0.2f);
  // After 0.5 s the first tween has written 0.5. The second reads that as its start and adds a
  // quarter of the remaining 0.5, giving 0.625.
  EXPECT_FLOAT_EQ(a.alpha, 0.625f);  // left where it was: the 2 s tween started from 0.5 and wrote last
  EXPECT_FLOAT_EQ(b.alpha, 0.7f);
  EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
  Sprite a;
  int completes = 0;
  Fade(&a, 1, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Frame(0.5f);
  Tweens::Kill(&a, true);
  EXPECT_EQ(a.alpha, 1);  // three yo-yo loops end on the end value
  EXPECT_EQ(completes, 1);
  // One more frame shows that the killed tween is gone and cannot report its completion a second
  // time.
  Frame();
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, CompletingAnEndlessTweenEndsAtTheEndOfAForwardLoop) {
  Sprite a;
  Tween t = Fade(&a, 1, 1).SetLoops(-1, LoopType::Yoyo);
  // Half a second into the second loop, alpha is at 0.5 and falling. An endless tween has no last
  // loop to jump to, so Complete must pick an end: 1, not the 0 this loop was heading for.
  Frame(1.5f);  // on the way back
  t.Complete();
  EXPECT_EQ(a.alpha, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, KillingItselfFromItsOwnCallbackIsSafe) {
  float x = 0;
  int updates = 0;
  // Declared before the tween is built, because the callback captures the handle by reference and
  // must see the value assigned to it.
  Tween t;
  t = Move(x, 1, 1).OnUpdate([&] {
    ++updates;
    t.Kill();
    Tweens::Step();  // re-entering Step from a callback does nothing
  });
  // With 0.1 s frames the 1 s tween would update three times. The count of 1 shows that neither
  // later frames nor the nested Step reach the callback again.
  Frames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenFixture, CallbacksMayKillOthersOrClearEverythingDuringStep) {
  float x = 0, y = 0, z = 0;
  Tween later = Move(y, 1, 1);
  // Kill(true) completes the other tween from inside the step, so y lands on 1 although only 0.1 s
  // of its 1 s has passed.
  Move(x, 1, 1).OnUpdate([&] { later.Kill(true); });
  Frame();
  EXPECT_EQ(y, 1);  // completed by the kill, not stepped afterwards
  EXPECT_FALSE(later.IsActive());

  // The first tween of x still has 0.9 s to run. Without this Clear it would go on writing x and
  // calling its callback in the second half.
  Tweens::Clear();
  Move(x, 0, 1).OnUpdate([] { Tweens::Clear(); });
  Tween third = Move(z, 1, 1);
  Frame();
  // The first tween's callback emptied the list before the third had its turn, so z was never
  // written.
  EXPECT_EQ(z, 0);
  EXPECT_EQ(Tweens::Count(), 0);
  EXPECT_FALSE(third.IsActive());
}

TEST_F(TweenFixture, ATweenMadeInACallbackStartsNextFrame) {
  float x = 0, y = 0;
  // The 0.1 s duration makes the tween complete in the first frame. The one left in the count
  // afterwards is the new tween of y.
  Move(x, 1, 0.1f).OnComplete([&] { Move(y, 1, 1); });
  Frame();
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Tweens::Count(), 1);
  Frame();
  EXPECT_FLOAT_EQ(y, 0.1f);
}

TEST_F(TweenFixture, ATweenOfADestroyedTargetDiesWithoutTouchingIt) {
  auto sprite = std::make_unique<Sprite>();
  Sprite* raw = sprite.get();
  int callbacks = 0;
  // Both callbacks share one counter, so a kill callback for the dead sprite would raise it to 2.
  Tween t = Fade(raw, 1, 1).OnUpdate([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  Frame();
  ASSERT_EQ(raw->sets, 1);
  sprite.reset();  // ASan catches any later call of the setter
  Frames(3);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(callbacks, 1);  // the one update before; no kill callback for a dead target
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenFixture, ATargetBeingDestroyedStopsItsTweensAtOnce) {
  Sprite s;
  Fade(&s, 1, 1);
  Frame();
  // The sprite is only marked here and its memory stays valid, so the setter count can be read
  // afterwards. It keeps the 1 from the first frame.
  s.RequestDestroy();
  Frame();
  EXPECT_EQ(s.sets, 1);
  EXPECT_FALSE(Tweens::IsTweening(&s));
}

TEST_F(TweenFixture, ALinkedObjectEndsTheTweenButIsNotAKillTarget) {
  auto owner = std::make_unique<Sprite>();
  float x = 0;
  // SetLink ties the tween's life to the owner without making the owner its target, which is why
  // Kill by owner finds 0 tweens.
  Tween t = Move(x, 1, 1).SetLink(owner.get());
  EXPECT_EQ(Tweens::Kill(owner.get()), 0);
  Frame();
  owner.reset();
  Frame();
  EXPECT_FLOAT_EQ(x, 0.1f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, ASequenceDiesWhenAStepsTargetIsDestroyed) {
  auto sprite = std::make_unique<Sprite>();
  Sprite* raw = sprite.get();
  int called = 0;
  Sequence s = Sequence::Create().Append(Fade(raw, 1, 1)).AppendCallback([&] { ++called; });
  Frame();
  sprite.reset();
  // With the first frame this makes 1.3 s, past the 1 s at which the callback step would have been
  // due. One dead step therefore ends the whole sequence instead of being skipped.
  Frames(12);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(called, 0);
}

TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
  // Must exist before the frames run, so that the error logged during the step is captured.
  LogCapture log;
  float x = 0, y = 0;
  Move(x, 1, 1).OnUpdate([] { throw std::runtime_error("bad label"); });
  Move(y, 1, 1);
  Frames(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "A tween callback failed: bad label"));
  // y moves in both frames, including the one in which the other callback threw: 2 x 0.1 = 0.2.
  EXPECT_FLOAT_EQ(y, 0.2f);
  EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenFixture, AHandleThatCapturesItselfDoesNotLeak) {
  float x = 0;
  auto t = std::make_shared<Tween>();
  *t = Move(x, 1, 0.1f).OnComplete([t] { (void)t->IsActive(); });  // a cycle until the tween dies
  // One 0.1 s frame finishes the tween. It must then drop its callbacks, as the lambda holds a
  // shared pointer to the handle of its own tween.
  Frame();
  EXPECT_FALSE(t->IsActive());
  // LeakSanitizer reports the cycle if the dead tween kept its callbacks.
}

TEST_F(TweenFixture, KillAllExceptKeepsTheAcceptedTargetsOnly) {
  Sprite keep, drop;
  float untargeted = 0;
  Fade(&keep, 1, 1);
  Fade(&drop, 1, 1);
  // Made without SetTarget, so the predicate cannot match it to keep. It and the tween of drop are
  // the 2 that get killed.
  Tween::To([&] { return untargeted; }, [&](float v) { untargeted = v; }, 1.0f, 1.0f);
  Frame(0.5f);
  EXPECT_EQ(Tweens::KillAllExcept([&](const Object* t) { return t == &keep; }), 2) << "an untargeted tween goes too";
  EXPECT_TRUE(Tweens::IsTweening(&keep));
  EXPECT_FALSE(Tweens::IsTweening(&drop));
  // 1.1 s in all, past the end of the surviving tween, while drop stays at the 0.5 it had reached
  // when killed.
  Frame(0.6f);
  EXPECT_FLOAT_EQ(keep.alpha, 1.0f);
  EXPECT_FLOAT_EQ(drop.alpha, 0.5f);
}
