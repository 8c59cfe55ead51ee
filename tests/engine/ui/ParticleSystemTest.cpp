// Particle systems: bursts and rate, lifetime and the alive test, motion, colour over lifetime,
// children, and their geometry.
#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ParticleSystem.h"

using namespace eng;

namespace {

class Particles : public UiFixture {
 protected:
  // Systems start by themselves unless told otherwise, so this is switched off and each test
  // chooses when to call Play or Emit. A parent makes the system a child for the tests that reach
  // down the tree.
  ParticleSystem* Make(Node* parent = nullptr) {
    Node* n = MakeRect("Fx", {10, 10}, {540, 960}, parent);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    return ps;
  }
};

TEST_F(Particles, BurstsFireAtTheirTimeAndLifetimeEndsThem) {
  ParticleSystem* ps = Make();
  ps->duration = 1;
  ps->startLifetime = {0.5f};
  // Each burst is a time and a count. At 0.1 s only the first has fired, at 0.3 s both have,
  // giving 15. At 0.6 s the first ten have outlived their 0.5 s and five remain.
  ps->bursts = {{0, 10}, {0.25f, 5}};
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Simulate(0.3f);  // the first ten are 0.6 s old
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.5f);  // past the duration, all dead
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, RateEmitsEvenlyAndLoopingRepeatsBursts) {
  ParticleSystem* ps = Make();
  ps->duration = 1;
  ps->looping = true;
  // Long enough that no particle dies during the test, so the count is everything emitted so far.
  ps->startLifetime = {100};
  ps->rateOverTime = 30;
  ps->bursts = {{0, 2}};
  ps->Play();
  // Sixty small steps make one second: 30 from the rate and 2 from the burst. The next loop fires
  // the burst again, hence 60 + 4. The tolerance of 1 allows for rounding at the step edges.
  for (int i = 0; i < 60; ++i) ps->Simulate(1.f / 60);
  EXPECT_NEAR(ps->particleCount(), 30 + 2, 1);
  for (int i = 0; i < 60; ++i) ps->Simulate(1.f / 60);
  EXPECT_NEAR(ps->particleCount(), 60 + 4, 1);
  EXPECT_TRUE(ps->isPlaying());
  ps->maxParticles = 10;
  // Empties the system, so that the 10 counted below come from Emit alone, cut off at
  // maxParticles.
  ps->Clear();
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Particles, StopLetsParticlesFinishUnlessCleared) {
  ParticleSystem* ps = Make();
  ps->looping = true;
  ps->startLifetime = {1};
  ps->bursts = {{0, 4}};
  ps->Play();
  ps->Simulate(0.1f);
  // Ends emission but leaves the four particles to live out their second, so the system still
  // counts as alive.
  ps->Stop();
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(1.f);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  ps->Simulate(0.01f);
  // The second argument removes the live particles at once, without a further Simulate.
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PlayAndAliveReachChildren) {
  ParticleSystem* root = Make();
  ParticleSystem* child = Make(root->node());
  root->bursts = {};
  child->bursts = {{0, 3}};
  child->startLifetime = {2};
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  // Real frames let the child emit its burst, since only the root is simulated by hand below.
  Step(2);
  root->Stop(false);
  // Advances the root alone. If it carried the child along, the child's particles would have used
  // up their 2 s lifetime.
  root->Simulate(2);
  EXPECT_FALSE(root->IsAlive(false));
  EXPECT_TRUE(root->IsAlive(true));  // the child's particles still live
}

TEST_F(Particles, ParticlesFlyInTheConeAndFall) {
  ParticleSystem* ps = Make();
  ps->startSpeed = {100};
  ps->direction = 0;  // to the right
  ps->spread = 0;
  ps->gravity = {0, -200};
  ps->startLifetime = {10};
  ps->Play();
  ps->Emit(1);
  // Gravity changes the speed before the particle moves, so one whole second at (100, -200) ends
  // at (640, 760). Exact motion would fall only 100, so the result depends on the step size.
  ps->Simulate(1);
  DrawList l;
  ps->Populate(l, {});
  ASSERT_EQ(l.vertices.size(), 4u);
  float cx = 0, cy = 0;
  // The mean of the four corners is the particle's centre, whatever its size.
  for (auto& v : l.vertices) cx += v.x / 4, cy += v.y / 4;
  EXPECT_NEAR(cx, 540 + 100, 0.5);
  EXPECT_NEAR(cy, 960 - 200, 0.5);  // semi-implicit: v = -200 after one step of one second
}

TEST_F(Particles, ColourOverLifetimeBlendsFromTheStartColour) {
  ParticleSystem* ps = Make();
  ps->startLifetime = {1};
  ps->startColor = Color(1, 1, 1, 1);
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Gradient::Between(Color::White(), Color(0, 1, 0, 1));
  ps->Play();
  ps->Emit(1);
  // At half its life the blend from white to green has red at 0.5, about 128 of 255, while green
  // stays full.
  ps->Simulate(0.5f);
  DrawList l;
  ps->Populate(l, {});
  ASSERT_FALSE(l.vertices.empty());
  EXPECT_NEAR(l.vertices[0].r, 128, 2);
  EXPECT_EQ(l.vertices[0].g, 255);
}

TEST_F(Particles, UpdateUsesGameTimeUnlessSetToRealTime) {
  ParticleSystem* ps = Make();
  ps->startLifetime = {0.2f};
  ps->bursts = {{0, 1}};
  ps->Play();
  Time::setTimeScale(0);
  Step(30);
  EXPECT_EQ(ps->particleCount(), 0);  // not even emitted: time stands still
  // The same system now runs on real time although the scale is still 0, so the burst that was
  // held back fires.
  ps->useUnscaledTime = true;
  Step(2);
  EXPECT_EQ(ps->particleCount(), 1);
  Step(20);
  EXPECT_EQ(ps->particleCount(), 0);
  // The time scale is global, so it is put back for whatever runs next.
  Time::setTimeScale(1);
}

TEST_F(Particles, PlayOnAwakeStartsAtTheFirstFrameUnlessStopped) {
  Node* n = MakeRect("Fx", {10, 10}, {540, 960});
  auto* ps = n->AddComponent<ParticleSystem>();
  // Set before the first frame, because that is when the system starts playing by itself.
  ps->bursts = {{0, 2}};
  ps->startLifetime = {5};
  Step(2);
  EXPECT_EQ(ps->particleCount(), 2);
  auto* quiet = MakeRect("Fx2", {10, 10}, {540, 960})->AddComponent<ParticleSystem>();
  // Called before the system has had a frame, this also cancels the automatic start.
  quiet->Stop();
  Step(2);
  EXPECT_FALSE(quiet->isPlaying());
}

}  // namespace
