#pragma once
// Shared helpers of the game. For now only the random draws: every draw of the game comes from one
// uniform generator, seeded from the system at start so that each generation of a level differs.
// Tests and the --seed option seed it to replay a run.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "BaseComponents/Audio/AudioClipName.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
class Toggle;
class Text;
class Node;
}  // namespace eng

class Utils {
 public:
  // Uniform whole number from min to max, both included (drawn from [min, max + 1), clamped).
  static int GetRandomValue(int min, int max);
  // Uniform whole number from min up to maxExclusive - 1; min when the range is empty.
  static int RandomRange(int min, int maxExclusive);
  // True when a whole number drawn from [0, maxProbability) is below probability.
  static bool InProbability(int probability, int maxProbability);
  // randomCount distinct numbers from [0, totalCount), in the order drawn.
  // randomCount is clamped to [0, totalCount].
  static std::vector<int> GetRandomIndexs(int totalCount, int randomCount);

  // The game's one generator.
  static std::mt19937& Random();
  static void SeedRandom(uint32_t seed);

  // 1 below two rewards, then rising along a quarter sine to maxFactor at maxRewardTimes.
  static float CalculateRewardFactor(int rewardTimes, int maxRewardTimes, float maxFactor);

  // Text formats. One culture rule everywhere: a dot as the decimal separator, no grouping unless
  // asked, local time from the system's time zone.
  static std::string FormatGoldText(int64_t count, bool plusMark = false);
  static std::string FormatCashText(double cashValue, bool plusMark = false);
  static std::string FormatCashNoPointText(double cashValue);
  // "2025-03-04T10:20:30+08:00" (or "...Z") -> local "2025-03-04" and "02:20:30"; false when the
  // text is not a date and time with an offset.
  static bool FormatCreateDate(std::string_view createDate, std::string& date, std::string& time);
  // Seconds as "mm:ss".
  static std::string ConvertTime(double seconds);
  // The shortest text that reads back as the same double ("0.5", "12", "0.30000000000000004").
  static std::string GeneralNumberText(double value);

  // Parsing and checks.
  // Splits at every split character (empty pieces kept) and parses each piece as a decimal int32;
  // none when a piece is not a number.
  static std::optional<std::vector<int32_t>> FormatStrToIntArray(std::string_view str, char split);
  static std::optional<std::vector<float>> FormatStrToFloatArray(std::string_view str, char split);
  static bool IsValidEmail(std::string_view email);
  // The colour of an HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the colour
  // names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
  // gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta (any case);
  // transparent black when it cannot be parsed.
  static eng::Color GetHtmlColor(std::string_view code);

  // Time tests on UTC: a later calendar day than lastDate (seconds since the epoch); still before
  // the moment given in .NET ticks (100 ns since 0001-01-01).
  static bool IsAnotherDay(int64_t lastDateUnixSeconds);
  static bool IsInTime(int64_t ticks);
  static int64_t UtcNowTicks();

  // Curves.
  static eng::Vec3 GetMiddlePoint(eng::Vec3 begin, eng::Vec3 end, float delta);
  static std::vector<eng::Vec3> GetWaypoints(eng::Vec3 startPos, eng::Vec3 destPos);
  // Hands its argument back (a path handed on as it is).
  static std::vector<eng::Vec3> SetWaypoints(std::vector<eng::Vec3> vector);
  static std::vector<eng::Vec3> GetPointsBetweenTwoPoints(eng::Vec3 startPoint, eng::Vec3 endPoint, int numberOfPoints);
  static std::vector<eng::Vec3> GetSmoothInterpolatedPoints(const std::vector<eng::Vec3>& points, int segmentsPerSegment);
  static std::vector<eng::Vec3> GetSmoothInterpolatedPoints(eng::Vec3 startPoint, eng::Vec3 endPoint, int segmentsPerSegment);
  static eng::Vec3 CatmullRomInterpolate(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t);

  // UI events (Utils.UI.cpp). Each Add returns the listener's id for the Remove calls.
  // The action runs first, then the click sound at volume 1.
  static int AddClickEvent(eng::Button* button, std::function<void()> action,
                           AudioClipName clipName = AudioClipName::UI_BtnClick);
  static int AddClickListener(eng::Button* button, std::function<void()> action);
  static void RemoveClickEvent(eng::Button* button, int listenerId);
  static void RemoveAllClickEvent(eng::Button* button);
  // action(isOn) on every change, then the click sound when the toggle has no group or was turned on.
  static int AddToggleEnvent(eng::Toggle* toggle, std::function<void(bool)> action);
  static void RemoveAllToggleEnvent(eng::Toggle* toggle);

  // Animated labels (Utils.Counter.cpp): whole-number tweens on real time whose target is the label.
  static eng::Tween DoGoldCounter(eng::Text* target, int fromValue, int endValue, float duration, bool plusMark = false);
  static eng::Tween DoCashCounter(eng::Text* target, int fromValue, int endValue, float duration, bool plusMark = false);
  static eng::Tween DoPercentCounter(eng::Text* target, int fromValue, int endValue, float duration);
  static eng::Tween DoCounter(eng::Text* target, int fromValue, int endValue, const std::string& prefixStr, float duration);
  // base, base., base.., base... every 0.25 s of real time, forever.
  static eng::Sequence TextAppendPoint(eng::Text* targetText, const std::string& baseStr);

  // Screen and layout (Utils.Screen.cpp). The screen is the canvas (1080 x 1920 units); the safe
  // area is in canvas units.
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  // World space is canvas space: the point in parentRect's local space, (x, y, 0).
  static eng::Vec3 WorldPointToUILocalPoint(eng::Vec3 worldPoint, eng::Node* parentRect,
                                            RenderMode renderMode = RenderMode::ScreenSpaceCamera);
  static eng::Vec2 InverseLocalPosToAnchoredPos(eng::Vec2 localPos, eng::Node* localUI);
  static eng::Rect GetScreenSafeArea();
  static float GetTopSafeAreaHeight();
  // Window height / width in whole numbers above 1 (a tall phone).
  static bool IsFullScreen();
  static float CalcTextWidth(eng::Text* text);
  static void AlignAnchorTop(eng::Node* rect);
  static void AlignAnchorCenter(eng::Node* rect);
  static void AlignAnchorBottom(eng::Node* rect);
  static void AlignPivotTop(eng::Node* rect);
  static void AlignPivotCenter(eng::Node* rect);
  static void AlignPivotBottom(eng::Node* rect);
};
