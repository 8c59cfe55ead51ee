/*
 * Evaluates the spline and measures it, so that a fraction of its length can be turned back into a
 * spline parameter. The constructor samples the curve once into lengths_, and the lookups only
 * read that table. At spreads t evenly over the segments, while AtDistance searches the table
 * first. Both end in AtParameter, which picks the segment and hands the rest to OnSegment.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace eng {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
  const size_t samples = Segments() * resolution_;
  lengths_.assign(1, 0.f);
  if (samples == 0) return;
  lengths_.reserve(samples + 1);
  Vec3 prev = points_.front();
  for (size_t k = 1; k <= samples; ++k) {
    // Entry k holds the length up to parameter k / resolution_, so three points at resolution 10
    // give 21 entries.
    Vec3 p = AtParameter(static_cast<double>(k) / resolution_);
    lengths_.push_back(lengths_.back() + (p - prev).Length());
    prev = p;
  }
}

// Needs at least two points, which OnSegment ensures by returning early. Points 0 and 3 on an axis
// give -3 before the start.
Vec3 CatmullRomPath::Control(long i) const {
  const long n = static_cast<long>(points_.size());
  if (i < 0) return points_[0] * 2 - points_[1];
  if (i >= n) return points_[n - 1] * 2 - points_[n - 2];
  return points_[i];
}

Vec3 CatmullRomPath::OnSegment(size_t i, float u) const {
  if (Segments() == 0) return points_.empty() ? Vec3{} : points_[0];
  i = std::min(i, Segments() - 1);
  const long s = static_cast<long>(i);
  const Vec3 p0 = Control(s - 1), p1 = points_[i], p2 = points_[i + 1], p3 = Control(s + 2);
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 CatmullRomPath::AtParameter(double p) const {
  if (Segments() == 0) return points_.empty() ? Vec3{} : points_[0];
  p = std::clamp(p, 0.0, static_cast<double>(Segments()));
  // At p equal to Segments() the index would be one too far; the last segment at u = 1 is used
  // instead.
  size_t i = std::min(static_cast<size_t>(p), Segments() - 1);
  return OnSegment(i, static_cast<float>(p - static_cast<double>(i)));
}

Vec3 CatmullRomPath::At(float t) const {
  return AtParameter(std::clamp(static_cast<double>(t), 0.0, 1.0) * Segments());
}

Vec3 CatmullRomPath::AtDistance(float fraction) const {
  const float total = Length();
  if (Segments() == 0 || total <= 0) return At(fraction);
  const float s = std::clamp(fraction, 0.f, 1.f) * total;
  // The sample interval holding s, then the spline parameter in proportion inside it.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
  // With lengths 0, 2, 5 and s = 3 the search stops at entry 2, so k is 1 and local is 1/3.
  size_t k = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
  k = std::min(k, lengths_.size() - 2);
  const float span = lengths_[k + 1] - lengths_[k];
  const double local = span > 0 ? (s - lengths_[k]) / span : 0;
  return AtParameter((k + local) / resolution_);
}

}  // namespace eng
