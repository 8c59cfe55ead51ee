/*
 * Computes points for paths in space: a bent three-point route, evenly spaced points on a line,
 * and a smooth curve through given points. The curve pads its input with an extra point at each
 * end and evaluates a Catmull-Rom spline segment by segment. Invalid counts log a warning and give
 * a reduced result.
 */
#include <cmath>

#include "Utils/Utils.h"
#include "engine/core/Log.h"

using eng::Vec3;

// Shifts the midpoint by delta along the left-hand perpendicular in the xy plane: from (0,0) to
// (4,0) with delta 0.5 it gives (2,0.5). Points that coincide in xy have no direction, so delta is
// ignored.
Vec3 Utils::GetMiddlePoint(Vec3 begin, Vec3 end, float delta) {
  Vec3 mid = (begin + end) * 0.5f;
  float dx = end.x - begin.x, dy = end.y - begin.y;
  float len = std::sqrt(dx * dx + dy * dy);
  Vec3 normal = len <= 0.00001f ? Vec3{} : Vec3{-dy / len, dx / len, 0};
  return mid + normal * delta;
}

std::vector<Vec3> Utils::GetWaypoints(Vec3 startPos, Vec3 destPos) {
  Vec3 a = GetMiddlePoint(startPos, destPos, 0.5f);
  Vec3 b = GetMiddlePoint(startPos, destPos, -0.5f);
  // Of the two bends, the one nearer the origin wins, and a tie takes the first.
  Vec3 mid = a.Length() <= b.Length() ? a : b;
  Vec3 dz{0, 0, -1};
  return {startPos + dz, mid + dz, destPos + dz};
}

std::vector<Vec3> Utils::SetWaypoints(std::vector<Vec3> vector) { return vector; }

std::vector<Vec3> Utils::GetPointsBetweenTwoPoints(Vec3 startPoint, Vec3 endPoint, int numberOfPoints) {
  if (numberOfPoints <= 0) {
    eng::Log::Warning("numberOfPoints must be positive.");
    return {};
  }
  // One point is handled apart because the division below would be by zero. With three points the
  // fractions are 0, 0.5 and 1, so both ends are included.
  if (numberOfPoints == 1) return {startPoint};
  std::vector<Vec3> out;
  out.reserve(numberOfPoints);
  for (int i = 0; i < numberOfPoints; ++i)
    out.push_back(eng::Lerp(startPoint, endPoint, static_cast<float>(i) / static_cast<float>(numberOfPoints - 1)));
  return out;
}

// The result is p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
Vec3 Utils::CatmullRomInterpolate(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

static float DistanceSquared(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

std::vector<Vec3> Utils::GetSmoothInterpolatedPoints(const std::vector<Vec3>& points, int segmentsPerSegment) {
  if (points.size() < 2 || segmentsPerSegment <= 0) {
    eng::Log::Warning("Invalid input for GetSmoothInterpolatedPoints.");
    if (points.empty()) return {};
    return {points.front()};
  }
  size_t n = points.size();
  std::vector<Vec3> e(n + 2);
  for (size_t i = 0; i < n; ++i) e[i + 1] = points[i];
  // Mirroring the neighbour through each end gives the outer segments their fourth control point.
  e[0] = points[0] * 2.0f - points[1];
  e[n + 1] = points[n - 1] * 2.0f - points[n - 2];
  if (DistanceSquared(e[0], e[1]) < 1e-10f) e[0] = e[0] - Vec3{0.001f, 0.001f, 0.001f};
  if (DistanceSquared(e[n + 1], e[n]) < 1e-10f) e[n + 1] = e[n + 1] + Vec3{0.001f, 0.001f, 0.001f};
  std::vector<Vec3> out{points.front()};
  // Starting j at 1 avoids repeating shared joints: three points with 10 steps give 21 points.
  out.reserve(1 + (n - 1) * segmentsPerSegment);
  for (size_t i = 0; i + 1 < n; ++i)
    for (int j = 1; j <= segmentsPerSegment; ++j)
      out.push_back(CatmullRomInterpolate(e[i], e[i + 1], e[i + 2], e[i + 3],
                                          static_cast<float>(j) / static_cast<float>(segmentsPerSegment)));
  return out;
}

std::vector<Vec3> Utils::GetSmoothInterpolatedPoints(Vec3 startPoint, Vec3 endPoint, int segmentsPerSegment) {
  return GetSmoothInterpolatedPoints(std::vector<Vec3>{startPoint, endPoint}, segmentsPerSegment);
}
