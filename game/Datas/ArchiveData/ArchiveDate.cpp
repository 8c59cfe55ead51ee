/*
 * Converts between tick counts starting at 0001-01-01 and ISO 8601 text. ToIsoText splits the
 * ticks into days, time of day and fraction, and CivilFromDays turns the days into a date.
 * FromIsoText goes the other way with DaysFromCivil, its exact inverse. The parser moves one
 * position through the text with Digits and Expect, and whatever does not fit ends in nullopt.
 */
#include "Datas/ArchiveData/ArchiveDate.h"

#include <fmt/format.h>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Leap days are counted over the full years before y. For 2024-03-01 that is 2023 * 365 + 505 -
  // 20 + 5 = 738885, plus 31 + 29 for January and February, giving 738945.
  int64_t before = y - 1;
  int64_t days = before * 365 + before / 4 - before / 100 + before / 400;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  return days + d - 1;
}

void CivilFromDays(int64_t days, int64_t& y, int& m, int& d) {
  // 400 years hold 146097 days; walk the remainder year by year and month by month.
  y = 1 + 400 * (days / 146097);
  // Fewer than 400 years remain, which bounds the year loop. The post-increments there and in the
  // month loop subtract the length of the year or month being left, not of the one entered.
  days %= 146097;
  while (days >= (IsLeap(y) ? 366 : 365)) days -= IsLeap(y++) ? 366 : 365;
  m = 1;
  while (days >= DaysInMonth(y, m)) days -= DaysInMonth(y, m++);
  d = static_cast<int>(days) + 1;
}

// Reads exactly n digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int64_t& out) {
  // pos moves only when all n digits were read; out may hold a partial number after a failure.
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += n;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string ArchiveDate::ToIsoText(int64_t ticks) {
  // The lowest value is written without "Z"; FromIsoText accepts that form, as a missing zone
  // counts as offset zero.
  if (ticks <= kMinTicks) return "0001-01-01T00:00:00";
  if (ticks > kMaxTicks) ticks = kMaxTicks;
  int64_t seconds = ticks / kTicksPerSecond;
  int64_t fraction = ticks % kTicksPerSecond;
  int64_t y;
  int m, d;
  CivilFromDays(seconds / kSecondsPerDay, y, m, d);
  int64_t inDay = seconds % kSecondsPerDay;
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, inDay / 3600, inDay / 60 % 60, inDay % 60);
  if (fraction != 0) {
    std::string digits = fmt::format("{:07}", fraction);
    // Padding to seven digits comes before trimming so that leading zeros keep their place: 1200
    // becomes "0001200" and then ".00012". As the fraction is not zero, a digit is always left.
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text + "Z";
}

std::optional<int64_t> ArchiveDate::FromIsoText(std::string_view s) {
  size_t pos = 0;
  int64_t y, mo, d, h, mi, sec;
  if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
      !Digits(s, pos, 2, d) || !Expect(s, pos, 'T') || !Digits(s, pos, 2, h) || !Expect(s, pos, ':') ||
      !Digits(s, pos, 2, mi) || !Expect(s, pos, ':') || !Digits(s, pos, 2, sec))
    return std::nullopt;
  // The month is checked before DaysInMonth uses it as an array index. A leap second, written as
  // 60, is refused.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, static_cast<int>(mo)) || h > 23 || mi > 59 || sec > 59)
    return std::nullopt;
  int64_t fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t n = 0;
    // Other writers keep more digits than the seven the game keeps: those past the seventh are
    // read and cut.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      if (n < 7) fraction = fraction * 10 + (s[pos] - '0');
      ++pos;
      ++n;
    }
    if (n == 0) return std::nullopt;
    // Scales a short fraction up to seven digits: ".12" reads as 12 with n = 2, and five more
    // steps make it 1200000.
    for (; n < 7; ++n) fraction *= 10;
  }
  int64_t offsetSeconds = 0;
  if (pos < s.size() && s[pos] == 'Z') {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int sign = s[pos++] == '+' ? 1 : -1;
    int64_t oh, om;
    if (!Digits(s, pos, 2, oh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, om) || oh > 14 || om > 59)
      return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is subtracted below: 10:00 at
    // "+02:00" has 7200 taken off and becomes 08:00.
    offsetSeconds = sign * (oh * 3600 + om * 60);
  }
  // Text left over after the zone makes the whole date invalid.
  if (pos != s.size()) return std::nullopt;
  int64_t seconds = DaysFromCivil(y, static_cast<int>(mo), static_cast<int>(d)) * kSecondsPerDay + h * 3600 + mi * 60 + sec;
  int64_t ticks = (seconds - offsetSeconds) * kTicksPerSecond + fraction;
  // Checked last because the offset can move a date near either end past the limits.
  if (ticks < kMinTicks || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}
