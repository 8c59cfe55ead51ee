/*
 * Turns numbers, timestamps and durations into display text, and reads number lists, e-mail
 * addresses and colour codes. Cash text goes through GeneralNumberText, and both array parsers
 * share SplitParse. Input that does not parse is reported through the return value: false, nullopt
 * or fully transparent black. Nothing is kept between calls but the compiled patterns and the
 * constant colour table.
 */
#include <cctype>
#include <cmath>
#include <ctime>
#include <regex>

#include "Utils/Utils.h"
#include "engine/core/CharConv.h"
#include "fmt/format.h"

// The factor is 1 below two rewards, then follows a quarter sine that climbs fast and flattens out
// at maxFactor. With maxRewardTimes 5 and maxFactor 3, the third reward has t = 0.5 and gets 2 *
// 0.707 + 1, about 2.41.
float Utils::CalculateRewardFactor(int rewardTimes, int maxRewardTimes, float maxFactor) {
  if (rewardTimes < 2) return 1.0f;
  if (rewardTimes < maxRewardTimes) {
    // Both guards above put maxRewardTimes at 3 or more here, so the divisor is at least 2.
    float t = static_cast<float>(rewardTimes - 1) / static_cast<float>(maxRewardTimes - 1);
    return (maxFactor - 1.0f) * std::sin(t * 1.5707964f) + 1.0f;
  }
  return maxFactor;
}

std::string Utils::FormatGoldText(int64_t count, bool plusMark) {
  // Zero takes the plus too ("+0"); a negative count brings its own minus.
  return (plusMark && count >= 0 ? "+" : "") + std::to_string(count);
}

std::string Utils::GeneralNumberText(double value) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = eng::ShortestText(value);
  // Plain digits for the magnitudes money takes; exponent form as E+XX beyond them.
  if (text.find('e') == std::string::npos) return text;
  double mag = std::fabs(value);
  // An ordinary amount may arrive in exponent form simply because that is shorter: 1e+05 must
  // still read 100000.
  if (mag >= 1e-5 && mag < 1e15) {
    return eng::FixedText(value);
  }
  size_t e = text.find('e');
  std::string mant = text.substr(0, e);
  int exp = std::stoi(text.substr(e + 1));
  // The exponent gets a sign and at least two digits: "1.5e-7" becomes "1.5E-07".
  return fmt::format("{}E{}{:02}", mant, exp < 0 ? '-' : '+', std::abs(exp));
}

std::string Utils::FormatCashText(double cashValue, bool plusMark) {
  std::string sign = plusMark && cashValue >= 0 ? "+" : "";
  if (cashValue == 0) return sign + "$0";
  return sign + "$" + GeneralNumberText(cashValue);
}

std::string Utils::FormatCashNoPointText(double cashValue) {
  if (cashValue == 0) return "$0";
  // Rounds halves away from zero, so 2.5 gives $3; -0.4 rounds to 0 and shows no minus.
  long long whole = std::llround(cashValue);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 has six left at i = 1
    // and three at i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return std::string("$") + (whole < 0 ? "-" : "") + grouped;
}

// Reads a timestamp with a required zone and gives its date and time in the device's own time
// zone. On false, date and time are left untouched; fractions of a second are dropped.
bool Utils::FormatCreateDate(std::string_view createDate, std::string& date, std::string& time) {
  static const std::regex re(
      R"(^\s*(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2}):(\d{2})(\.\d+)?\s*(Z|[+-]\d{2}:?\d{2})\s*$)");
  std::cmatch m;
  if (!std::regex_match(createDate.begin(), createDate.end(), m, re)) return false;
  std::tm tm{};
  tm.tm_year = std::stoi(m[1]) - 1900;
  tm.tm_mon = std::stoi(m[2]) - 1;
  tm.tm_mday = std::stoi(m[3]);
  tm.tm_hour = std::stoi(m[4]);
  tm.tm_min = std::stoi(m[5]);
  tm.tm_sec = std::stoi(m[6]);
  // The pattern checks only digit counts, so ranges are checked here; 60 seconds is let through
  // for a leap second.
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60)
    return false;
  std::time_t utc = timegm(&tm);
  std::string zone = m[8];
  if (zone != "Z") {
    int sign = zone[0] == '-' ? -1 : 1;
    std::string digits;
    for (char c : zone.substr(1))
      if (c != ':') digits += c;
    int offset = std::stoi(digits.substr(0, 2)) * 3600 + std::stoi(digits.substr(2, 2)) * 60;
    // timegm took the fields as UTC, so the zone's lead is taken off: 12:00 at +05:30 has an
    // offset of 19800 s and becomes 06:30 UTC.
    utc -= sign * offset;
  }
  std::tm local{};
  localtime_r(&utc, &local);
  date = fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  time = fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
  return true;
}

// Minutes are not carried into hours: 3725 seconds gives "62:05".
std::string Utils::ConvertTime(double seconds) {
  int whole = static_cast<int>(std::floor(seconds));
  int minutes = static_cast<int>(std::floor(seconds / 60));
  int secs = static_cast<int>(std::floor(std::fmod(static_cast<double>(whole), 60.0)));
  return fmt::format("{:02}:{:02}", minutes, secs);
}

// One bad piece fails the whole list. "1, +2" gives 1 and 2, while an empty string or a trailing
// separator leaves an empty piece and gives nullopt.
template <class T>
static std::optional<std::vector<T>> SplitParse(std::string_view str, char split) {
  std::vector<T> out;
  size_t start = 0;
  for (;;) {
    size_t end = str.find(split, start);
    std::string_view piece = str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    T value{};
    // Allow the spaces a hand-written table may carry around a number.
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    auto r = eng::FromChars(piece.data(), piece.data() + piece.size(), value);
    // The end pointer must reach the end of the piece, or "12a" would pass as 12.
    if (piece.empty() || r.ec != std::errc() || r.ptr != piece.data() + piece.size()) return std::nullopt;
    out.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::optional<std::vector<int32_t>> Utils::FormatStrToIntArray(std::string_view str, char split) {
  return SplitParse<int32_t>(str, split);
}

std::optional<std::vector<float>> Utils::FormatStrToFloatArray(std::string_view str, char split) {
  return SplitParse<float>(str, split);
}

bool Utils::IsValidEmail(std::string_view email) {
  if (email.empty()) return false;
  static const std::regex re(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
  return std::regex_match(email.begin(), email.end(), re);
}

// Text without a leading # is looked up as a colour name in any case; otherwise 3, 4, 6 or 8 hex
// digits are read, with alpha 1 when none is given.
eng::Color Utils::GetHtmlColor(std::string_view code) {
  if (!code.empty() && code[0] != '#') {
    struct Named {
      const char* name;
      uint32_t rgba;
    };
    static constexpr Named kNames[] = {
        {"red", 0xFF0000FF},    {"cyan", 0x00FFFFFF},      {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
        {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
        {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF},    {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
        {"gray", 0x808080FF},   {"black", 0x000000FF},     {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
        {"maroon", 0x800000FF}, {"green", 0x008000FF},     {"olive", 0x808000FF},  {"navy", 0x000080FF},
        {"teal", 0x008080FF},   {"aqua", 0x00FFFFFF},      {"magenta", 0xFF00FFFF},
    };
    std::string lower(code);
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNames)
      if (lower == n.name)
        return {((n.rgba >> 24) & 0xFF) / 255.f, ((n.rgba >> 16) & 0xFF) / 255.f, ((n.rgba >> 8) & 0xFF) / 255.f,
                (n.rgba & 0xFF) / 255.f};
    return {0, 0, 0, 0};
  }
  if (code.empty()) return {0, 0, 0, 0};
  std::string_view hex = code.substr(1);
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Checked before any channel is read, since nibble's -1 would otherwise flow into the colour.
  for (char c : hex)
    if (nibble(c) < 0) return {0, 0, 0, 0};
  auto byte = [&](size_t i) { return (nibble(hex[i]) * 16 + nibble(hex[i + 1])) / 255.f; };
  // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 0x88/255.
  auto single = [&](size_t i) { return nibble(hex[i]) / 15.f; };
  switch (hex.size()) {
    case 3: return {single(0), single(1), single(2), 1};
    case 4: return {single(0), single(1), single(2), single(3)};
    case 6: return {byte(0), byte(2), byte(4), 1};
    case 8: return {byte(0), byte(2), byte(4), byte(6)};
    default: return {0, 0, 0, 0};
  }
}
