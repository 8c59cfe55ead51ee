/*
 * Pins the results of the Utils helpers with fixed inputs: money, time and date texts, parsers for
 * number lists, email addresses and colours, random draws, and points along lines and curves. The
 * tests are independent of each other, but two change process-wide state: the date test sets the
 * TZ variable and puts it back at its end, and the random test seeds the shared generator. Bad
 * input is expected to give a failed result, a fallback value or a logged warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

// The flag adds a plus to zero and to gains; a negative number keeps just its own minus.
TEST(UtilsFormat, GoldText) {
  EXPECT_EQ(Utils::FormatGoldText(1200, true), "+1200");
  EXPECT_EQ(Utils::FormatGoldText(-5, true), "-5");
  EXPECT_EQ(Utils::FormatGoldText(0, false), "0");
  EXPECT_EQ(Utils::FormatGoldText(0, true), "+0");
  EXPECT_EQ(Utils::FormatGoldText(1234567, false), "1234567") << "no grouping";
}

TEST(UtilsFormat, CashText) {
  struct Case {
    double value;
    bool plus;
    const char* text;
  };
  // The digits are the shortest that read back as the same double, so 0.1 + 0.2 shows its rounding
  // error and 1e-7 turns to exponent form. The plus stands before the dollar sign, a minus after
  // it.
  for (auto c : {Case{0, true, "+$0"}, Case{0.5, false, "$0.5"}, Case{12, false, "$12"}, Case{3.25, true, "+$3.25"},
                 Case{-1.5, true, "$-1.5"}, Case{0.1 + 0.2, false, "$0.30000000000000004"},
                 Case{1e-7, false, "$1E-07"}})
    EXPECT_EQ(Utils::FormatCashText(c.value, c.plus), c.text) << c.value;
  // Rounds to whole dollars and groups by thousands, unlike FormatCashText.
  EXPECT_EQ(Utils::FormatCashNoPointText(1234567.6), "$1,234,568");
  EXPECT_EQ(Utils::FormatCashNoPointText(0), "$0");
  EXPECT_EQ(Utils::FormatCashNoPointText(999), "$999");
}

// Fractions are cut, not rounded: 125.7 is 2 minutes and 5 seconds. Minutes run past 59 without an
// hours field, so 6000 s gives 100:00.
TEST(UtilsFormat, ConvertTime) {
  EXPECT_EQ(Utils::ConvertTime(125.7), "02:05");
  EXPECT_EQ(Utils::ConvertTime(0), "00:00");
  EXPECT_EQ(Utils::ConvertTime(3599.99), "59:59");
  EXPECT_EQ(Utils::ConvertTime(6000), "100:00");
}

TEST(UtilsFormat, CreateDateConvertsToLocalTime) {
  const char* old = std::getenv("TZ");
  // A copy is taken because setenv may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  // The result is in local time, so the zone is fixed to make the expected texts hold on any
  // machine; tzset makes the C library read the new value.
  setenv("TZ", "UTC", 1);
  tzset();
  std::string date, time;
  ASSERT_TRUE(Utils::FormatCreateDate("2025-03-04T10:20:30+08:00", date, time));
  EXPECT_EQ(date, "2025-03-04");
  // 10:20:30 at eight hours ahead of UTC is 02:20:30 in UTC.
  EXPECT_EQ(time, "02:20:30");
  ASSERT_TRUE(Utils::FormatCreateDate("2025-01-01T00:00:05.123Z", date, time));
  EXPECT_EQ(date, "2025-01-01");
  EXPECT_EQ(time, "00:00:05");
  ASSERT_TRUE(Utils::FormatCreateDate("2025-01-01T01:00:00-02:30", date, time));
  // A negative offset is added back: 01:00 plus 2 h 30 min.
  EXPECT_EQ(time, "03:30:00");
  EXPECT_FALSE(Utils::FormatCreateDate("yesterday", date, time));
  EXPECT_FALSE(Utils::FormatCreateDate("2025-13-01T00:00:00Z", date, time));
  EXPECT_FALSE(Utils::FormatCreateDate("2025-01-01T00:00:00", date, time)) << "an offset is required";
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(UtilsParse, IntArrays) {
  EXPECT_EQ(Utils::FormatStrToIntArray("1,2,3", ','), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Utils::FormatStrToIntArray("-4", ','), (std::vector<int32_t>{-4}));
  EXPECT_EQ(Utils::FormatStrToIntArray("5|6", '|'), (std::vector<int32_t>{5, 6}));
  // One bad piece voids the whole list; no partial result comes back.
  EXPECT_FALSE(Utils::FormatStrToIntArray("1,x,3", ','));
  EXPECT_FALSE(Utils::FormatStrToIntArray("1,,3", ',')) << "an empty piece is not a number";
  EXPECT_FALSE(Utils::FormatStrToIntArray("", ','));
  EXPECT_FALSE(Utils::FormatStrToIntArray("99999999999", ',')) << "beyond int32";
  EXPECT_EQ(Utils::FormatStrToFloatArray("0.5,2", ','), (std::vector<float>{0.5f, 2.f}));
}

TEST(UtilsParse, Email) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The whole text has to match and nothing is trimmed, so a trailing space or a second @ is
  // enough to refuse it.
  for (auto c : {Case{"player@example.com", true}, Case{"a.b+c@mail.co", true}, Case{"", false},
                 Case{"x@y.c", false}, Case{"a b@example.com", false}, Case{"noat.example.com", false},
                 Case{"a@b@example.com", false}, Case{"a@example.com ", false}})
    EXPECT_EQ(Utils::IsValidEmail(c.text), c.ok) << c.text;
}

TEST(UtilsParse, HtmlColor) {
  EXPECT_EQ(Utils::GetHtmlColor("#FF0000"), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(Utils::GetHtmlColor("#00FF0080").a, 128 / 255.f);
  // A code that cannot be read gives transparent black, which a caller cannot tell from a valid
  // #00000000.
  EXPECT_EQ(Utils::GetHtmlColor("nonsense"), (eng::Color{0, 0, 0, 0}));
  EXPECT_EQ(Utils::GetHtmlColor("#12345"), (eng::Color{0, 0, 0, 0}));
}

TEST(UtilsParse, HtmlColorReadsEveryHtmlForm) {
  struct Case {
    const char* code;
    eng::Color color;
  };
  // In the short form a digit is a fraction of 15, so alpha 8 is 8/15. Names ignore case but must
  // match in full. The darkblue here has blue 160, not the 139 of CSS, so a CSS colour table would
  // not be a drop-in replacement.
  const Case cases[] = {
      {"#F00", {1, 0, 0, 1}},
      {"#0F08", {0, 1, 0, 8 / 15.f}},
      {"#00000000", {0, 0, 0, 0}},
      {"red", {1, 0, 0, 1}},
      {"Teal", {0, 128 / 255.f, 128 / 255.f, 1}},
      {"GREY", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
      {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
      {"darkblue", {0, 0, 160 / 255.f, 1}},
      {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
      {"orange", {1, 165 / 255.f, 0, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"#GG0000", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"#", {0, 0, 0, 0}},
      {"redd", {0, 0, 0, 0}},
      {"FF0000", {0, 0, 0, 0}},  // a hex code needs its '#'
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::GetHtmlColor(c.code), c.color) << "'" << c.code << "'";
}

TEST(UtilsRandom, InclusiveDrawCoversEveryValueEvenly) {
  // A fixed seed makes the draws repeatable. Four values share 40000 draws, so about 10000 are
  // expected for each, with 1000 allowed either way.
  Utils::SeedRandom(1234);
  std::map<int, int> seen;
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) seen[Utils::GetRandomValue(7, 10)]++;
  ASSERT_EQ(seen.size(), 4u);
  for (auto [v, n] : seen) {
    EXPECT_GE(v, 7);
    EXPECT_LE(v, 10);
    EXPECT_NEAR(n, draws / 4, draws / 40) << v;
  }
}

TEST(UtilsRandom, RewardFactor) {
  EXPECT_EQ(Utils::CalculateRewardFactor(1, 5, 3), 1);
  EXPECT_EQ(Utils::CalculateRewardFactor(5, 5, 3), 3);
  EXPECT_EQ(Utils::CalculateRewardFactor(9, 5, 3), 3);
  // Level 3 is halfway from 1 to 5, so the sine of a quarter pi gives about 2 * 0.707 + 1 = 2.414;
  // a straight line would give 2.
  EXPECT_NEAR(Utils::CalculateRewardFactor(3, 5, 3), 2 * std::sin(0.5f * 1.5707964f) + 1, 1e-6);
}

TEST(UtilsCurves, PointsAndSmoothCurves) {
  auto line = Utils::GetPointsBetweenTwoPoints({0, 0, 0}, {2, 0, 0}, 3);
  EXPECT_EQ(line, (std::vector<eng::Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  eng::LogCapture log;
  EXPECT_TRUE(Utils::GetPointsBetweenTwoPoints({0, 0, 0}, {1, 1, 1}, 0).empty());
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "numberOfPoints must be positive."));

  // The count here is steps per span, so 4 gives 5 points; in GetPointsBetweenTwoPoints it is the
  // number of points.
  auto smooth = Utils::GetSmoothInterpolatedPoints(eng::Vec3{0, 0, 0}, eng::Vec3{4, 0, 0}, 4);
  ASSERT_EQ(smooth.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(smooth[i].x, i, 1e-4);
    EXPECT_NEAR(smooth[i].y, 0, 1e-4);
  }
  std::vector<eng::Vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 0}};
  auto curve = Utils::GetSmoothInterpolatedPoints(pts, 5);
  // Three spans of 5 steps and the starting point make 16, which puts input point i at index i *
  // 5.
  ASSERT_EQ(curve.size(), 1u + 3u * 5u);
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(curve[i * 5].x, pts[i].x, 1e-4) << "passes through every point";
    EXPECT_NEAR(curve[i * 5].y, pts[i].y, 1e-4);
  }
  auto bad = Utils::GetSmoothInterpolatedPoints(std::vector<eng::Vec3>{{1, 1, 1}}, 3);
  EXPECT_EQ(bad, (std::vector<eng::Vec3>{{1, 1, 1}}));
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "Invalid input for GetSmoothInterpolatedPoints."));
}

TEST(UtilsCurves, MiddlePointAndWaypoints) {
  auto m = Utils::GetMiddlePoint({0, 0, 0}, {2, 0, 0}, 1);
  // The middle (1, 0, 0) is moved by 1 along the normal in the x-y plane.
  EXPECT_EQ(m, (eng::Vec3{1, 1, 0}));
  EXPECT_EQ(Utils::GetMiddlePoint({1, 1, 0}, {1, 1, 5}, 3), (eng::Vec3{1, 1, 2.5f})) << "no x-y length: no normal";
  auto w = Utils::GetWaypoints({10, 10, 0}, {12, 10, 0});
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], (eng::Vec3{10, 10, -1}));
  // The middle (11, 10) could bend by 0.5 to either side, to y 9.5 or 10.5; the side closer to the
  // origin wins.
  EXPECT_EQ(w[1], (eng::Vec3{11, 9.5f, -1})) << "the middle nearer the origin";
  EXPECT_EQ(w[2], (eng::Vec3{12, 10, -1}));
}

}  // namespace
