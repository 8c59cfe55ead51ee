// Every ease against its formula at a few points, and the ends exact.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace eng;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Since c3 is c1 + 1, InBack ends exactly at 1: c3 - c1 = 1 at t = 1.
constexpr double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;

// Holds a plain function pointer, so the lambdas in the table cannot capture. The constants they
// use are constexpr and need no capture.
struct EaseCase {
  Ease ease;
  double (*formula)(double);
};

const EaseCase kCases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return t * (2 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InBack, [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
       // Both halves meet at t = 0.5. The first gives ((c2 + 1) - c2) / 2 = 0.5 and the second
       // gives (-1 + 2) / 2 = 0.5.
       return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
};

}  // namespace

TEST(Ease, EachEaseMatchesItsFormula) {
  for (const auto& c : kCases) {
    // Includes both ends and 0.5, where the InOut eases change from one half to the other.
    for (double t : {0.0, 0.1, 0.25, 0.5, 0.6, 0.75, 0.9, 1.0}) {
      // Evaluate takes a float while the formula runs in double, hence a tolerance instead of
      // equality.
      EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5)
          << EaseName(c.ease) << " at " << t;
    }
  }
}

// Worked out, InBack at 0.3 is 0.0729 - 0.1531 = -0.080, and OutBack at 0.7 mirrors it at 1.080.
TEST(Ease, BackEasesOvershoot) {
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.f);      // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);     // goes past the end
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.7f), 1 + c3 * std::pow(-0.3, 3) + c1 * 0.09, 1e-5);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }
