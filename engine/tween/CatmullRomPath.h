#pragma once
// A Catmull-Rom spline through a list of points (it passes through every one). The ends get
// mirrored control points, so the curve leaves the first point heading for the second. The
// resolution is how many samples per segment measure its length, for constant-speed travel.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  explicit CatmullRomPath(std::vector<Vec3> points, int resolution = 10);

  bool Empty() const { return points_.empty(); }
  size_t Segments() const { return points_.size() < 2 ? 0 : points_.size() - 1; }
  const std::vector<Vec3>& Points() const { return points_; }
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }

  // t in [0, 1]; every segment takes an equal share of t, so t = i / Segments() is point i.
  Vec3 At(float t) const;
  // The point `fraction` of the way along the path's (sampled) length: constant speed.
  Vec3 AtDistance(float fraction) const;
  // Segment i (from point i to point i + 1) at u in [0, 1].
  Vec3 OnSegment(size_t i, float u) const;

 private:
  Vec3 Control(long i) const;
  Vec3 AtParameter(double p) const;  // p in [0, Segments()]

  std::vector<Vec3> points_;
  int resolution_ = 10;
  std::vector<float> lengths_;  // path length up to each sample
};

}  // namespace eng
