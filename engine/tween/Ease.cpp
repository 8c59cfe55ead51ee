/*
 * Holds one plain function per ease and a table that pairs each with its name. EaseFunctionOf and
 * EaseName both look up through At, so an out-of-range value yields the Linear row in either. The
 * functions keep no state and do not clamp t.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;           // overshoot of the back eases
constexpr float kBackInOut = kBack * 1.525f;  // the in-out form overshoots by the same amount

float Linear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
// Both halves give 0.5 in the middle: 2 * 0.25 on the left, 1 - 1 / 2 on the right.
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.f); }
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// InBack turned around, 1 - InBack(1 - t), written with u running from -1 to 0.
float OutBack(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  if (t < 0.5f) return (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
  float u = 2 * t - 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

struct Entry {
  EaseFunction fn;
  const char* name;
};

// In the order of the Ease enumeration.
constexpr Entry kTable[] = {
    {Linear, "Linear"},       {InSine, "InSine"},       {OutSine, "OutSine"},
    {InOutSine, "InOutSine"}, {InQuad, "InQuad"},       {OutQuad, "OutQuad"},
    {InOutQuad, "InOutQuad"}, {InCubic, "InCubic"},     {OutCubic, "OutCubic"},
    {InOutCubic, "InOutCubic"}, {InBack, "InBack"},     {OutBack, "OutBack"},
    {InOutBack, "InOutBack"},
};
// Compares the count only, so rows must be kept in enumeration order by hand, and a new last ease
// has to replace InOutBack here.
static_assert(std::size(kTable) == static_cast<size_t>(Ease::InOutBack) + 1, "one entry per ease");

const Entry& At(Ease ease) {
  // A negative value becomes a huge index and also falls back to the first row.
  auto i = static_cast<size_t>(ease);
  return i < std::size(kTable) ? kTable[i] : kTable[0];
}

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) { return At(ease).fn; }
const char* EaseName(Ease ease) { return At(ease).name; }

}  // namespace eng
