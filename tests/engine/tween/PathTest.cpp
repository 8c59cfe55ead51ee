// Catmull-Rom paths: through every point, at the right times, at even or per-segment speed.
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/CatmullRomPath.h"

using namespace eng;
using tweentest::TweenFixture;

namespace {

// The tolerance applies to each component on its own, not to the distance between the points.
void ExpectNear(Vec3 got, Vec3 want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace

TEST(CatmullRomPath, PassesThroughEveryPointAtEqualShares) {
  const std::vector<Vec3> pts = {{0, 0, 0}, {2, 5, 1}, {4, -1, 0}, {7, 3, 2}};
  CatmullRomPath path(pts, 10);
  ASSERT_EQ(path.Segments(), 3u);
  // Four points make three segments of equal share, so point i lies at i / 3. Shares outside 0 to
  // 1 are held at the ends, as the next two checks show.
  for (size_t i = 0; i < pts.size(); ++i) ExpectNear(path.At(i / 3.0f), pts[i], 1e-4f, "waypoint");
  ExpectNear(path.At(-1), pts.front(), 1e-6f, "before the start");
  ExpectNear(path.At(2), pts.back(), 1e-6f, "after the end");
}

TEST(CatmullRomPath, SegmentFollowsTheFormulaWithMirroredEnds) {
  CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
  // Segment 0 at u = 0.5: p0 = (-1, -1), p1 = (0, 0), p2 = (1, 1), p3 = (2, 0).
  const float u = 0.5f;
  // Evaluates one component at the fixed u. The first and last arguments are the outer neighbours,
  // which only shape the curve between p1 and p2.
  auto cr = [u](float p0, float p1, float p2, float p3) {
    return 0.5f * (2 * p1 + (p2 - p0) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u +
                   (-p0 + 3 * p1 - 3 * p2 + p3) * u * u * u);
  };
  // Segment 0 has no point before it, so its neighbour is the second point mirrored at the first:
  // 2 * 0 - 1 = -1. The expected position comes to (0.5, 0.625, 0).
  ExpectNear(path.OnSegment(0, u), {cr(-1, 0, 1, 2), cr(-1, 0, 1, 0), 0}, 1e-5f, "segment 0");
}

TEST(CatmullRomPath, ConstantSpeedSplitsTimeByLength) {
  // Collinear, the second segment twice as long as the first.
  CatmullRomPath path({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 10);
  // The segments measure 1 and 2. At gives each of them half the time, while AtDistance gives the
  // first only a third.
  EXPECT_NEAR(path.Length(), 3, 1e-4);
  ExpectNear(path.At(0.5f), {1, 0, 0}, 1e-5f, "half the time, per segment");
  ExpectNear(path.AtDistance(1 / 3.0f), {1, 0, 0}, 1e-4f, "a third of the length");
  ExpectNear(path.AtDistance(2 / 3.0f), {2, 0, 0}, 0.02f, "two thirds of the length");
  ExpectNear(path.AtDistance(1), {3, 0, 0}, 1e-5f, "the end");
}

TEST(CatmullRomPath, DegenerateInputs) {
  // With no points the result is the zero vector, and with one point it is that point at any
  // share.
  CatmullRomPath none;
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.AtDistance(0.5f), Vec3{});
  CatmullRomPath one({{4, 5, 6}}, 10);
  EXPECT_EQ(one.At(0.5f), (Vec3{4, 5, 6}));
  EXPECT_EQ(one.AtDistance(0.5f), (Vec3{4, 5, 6}));
  // There is no length to divide the share by, yet the result must still be the point and not NaN.
  CatmullRomPath same({{1, 1, 1}, {1, 1, 1}}, 10);  // zero length
  EXPECT_EQ(same.AtDistance(0.7f), (Vec3{1, 1, 1}));
}

TEST_F(TweenFixture, PathTweenMovesThroughThePointsOverTheDuration) {
  Vec3 pos{0, 0, 0};
  const std::vector<Vec3> pts = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  // The flag in the braces selects constant speed: 3 units in 3 s with a linear ease. The second
  // tween below turns it off.
  Tween::Path([&] { return pos; }, [&](Vec3 p) { pos = p; }, pts, 3.f, {10, true}).SetEase(Ease::Linear);
  Frame(1);
  ExpectNear(pos, {1, 0, 0}, 1e-3f, "constant speed: 1 unit per second");
  Frame(1);
  ExpectNear(pos, {2, 0, 0}, 0.02f, "two units");
  Frame(1);
  EXPECT_EQ(pos, (Vec3{3, 0, 0}));

  Vec3 q{0, 0, 0};
  // Two segments share the 2 s equally, so the second point is reached after 1 s although the next
  // segment is twice as long.
  Tween::Path([&] { return q; }, [&](Vec3 p) { q = p; }, pts, 2.f, {10, false}).SetEase(Ease::Linear);
  Frame(1);
  ExpectNear(q, {1, 0, 0}, 1e-4f, "equal time per segment");
}

TEST_F(TweenFixture, PathStartsFromTheCurrentValueWhenItIsNotTheFirstPoint) {
  Vec3 pos{-2, 0, 0};
  // The current value becomes an extra point in front, which makes two segments, from -2 to 0 and
  // from 0 to 2, of one second each.
  Tween::Path([&] { return pos; }, [&](Vec3 p) { pos = p; }, {{0, 0, 0}, {2, 0, 0}}, 2.f, {10, false})
      .SetEase(Ease::Linear);
  Frame(0.01f);
  EXPECT_NEAR(pos.x, -2, 0.05);  // no jump to the first point
  Frame(0.99f);
  ExpectNear(pos, {0, 0, 0}, 1e-4f, "through the first point at the half");
  Frame(1);
  ExpectNear(pos, {2, 0, 0}, 1e-6f, "end");
}

TEST_F(TweenFixture, CupSwapArcsAboveAndBelowTheLine) {
  // Two cups trade places along three-point paths, one bowing up and one down; the moves are joined.
  Vec3 a{-100, -60, 0}, b{100, -60, 0};
  // Both start outside the range of the paths, so the first value set replaces them.
  float aMaxY = -1000, bMinY = 1000;
  // The highest point is recorded in the setter, because the final position says nothing about the
  // way there.
  auto pathA = Tween::Path([&] { return a; }, [&](Vec3 p) { a = p; aMaxY = std::max(aMaxY, p.y); },
                           {{-100, -60, 0}, {0, -10, 0}, {100, -60, 0}}, 0.5f)
                   .SetEase(Ease::InSine);
  auto pathB = Tween::Path([&] { return b; }, [&](Vec3 p) { b = p; bMinY = std::min(bMinY, p.y); },
                           {{100, -60, 0}, {0, -110, 0}, {-100, -60, 0}}, 0.5f)
                   .SetEase(Ease::InSine);
  // Join starts the second path together with the first, so both are over after 0.5 s, which is
  // the 30 frames below.
  Sequence::Create().Append(pathA).Join(pathB);
  Frames(30, 1.0f / 60);
  ExpectNear(a, {100, -60, 0}, 1e-3f, "cup a arrives");
  ExpectNear(b, {-100, -60, 0}, 1e-3f, "cup b arrives");
  // The tolerance is wide because a frame need not fall exactly on the middle point.
  EXPECT_NEAR(aMaxY, -10, 1.0);
  EXPECT_NEAR(bMinY, -110, 1.0);
}
