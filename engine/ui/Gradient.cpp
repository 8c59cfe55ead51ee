/*
 * Sorts colour and alpha keys by time once, then samples the two lists independently and joins the
 * results into one colour.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace eng {

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  std::sort(colors_.begin(), colors_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::sort(alphas_.begin(), alphas_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  // Sample reads the first and last key unchecked, so neither list may be empty.
  if (colors_.empty()) colors_.push_back({0, Color::White()});
  if (alphas_.empty()) alphas_.push_back({0, 1});
}

Gradient Gradient::Between(Color a, Color b) { return Gradient({{0, a}, {1, b}}, {{0, a.a}, {1, b.a}}); }

namespace {
// With keys at 0, 0.5 and 1, t = 0.6 falls in the last span and blends it at (0.6 - 0.5) / 0.5 =
// 0.2.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, Get get) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return Lerp(get(keys[i - 1]), get(keys[i]), f);
    }
  // A NaN t fails every comparison above and ends here.
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color c = Sample<ColorKey, Color>(colors_, t, [](const ColorKey& k) { return k.color; });
  float a = Sample<AlphaKey, float>(alphas_, t, [](const AlphaKey& k) { return k.alpha; });
  return c.WithAlpha(a);
}

}  // namespace eng
