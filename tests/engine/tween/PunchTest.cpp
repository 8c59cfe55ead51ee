// Punch: a knock that swings back and forth, each swing smaller and longer, and ends where it began.
#include "TweenFixture.h"
#include "engine/core/Math.h"

using namespace eng;
using tweentest::TweenFixture;

TEST_F(TweenFixture, PunchSwingsWithDecayAndReturnsToTheStart) {
  // A 20 degree knock about z with three swings over 1 s: out to 20 by 1/6 s, back past the start
  // to -13.3 by 1/2 s, home at 1 s.
  Vec3 rot{0, 0, 30};
  Tween::Punch([&] { return rot; }, [&](Vec3 r) { rot = r; }, Vec3{0, 0, 20}, 1.f, 3).SetEase(Ease::Linear);
  struct Check {
    float dt, z;
  };
  const Check checks[] = {{1 / 12.f, 40}, {1 / 12.f, 50}, {1 / 6.f, 30 + (20 - 13.333f) / 2},
                          {1 / 6.f, 30 - 13.333f}, {0.25f, 30 - 6.667f}, {0.25f, 30}};
  for (const auto& c : checks) {
    Frame(c.dt);
    EXPECT_NEAR(rot.z, c.z, 1e-2) << "at " << Time::time();
    EXPECT_EQ(rot.x, 0);
  }
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenFixture, PunchElasticityShortensTheSwingsPastTheStart) {
  Vec3 p{};
  Tween::Punch([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{10, 0, 0}, 1.f, 3, 0.5f).SetEase(Ease::Linear);
  Frames(1, 0.5f);
  EXPECT_NEAR(p.x, -10 * 2 / 3.f * 0.5f, 1e-3);  // the backward swing at half its reach
}
