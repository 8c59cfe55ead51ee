#pragma once
// The archive's one date, NextGuessBallDate, in .NET ticks (100 ns since 0001-01-01T00:00:00 UTC)
// and its ISO 8601 text: the smallest date (0) as "0001-01-01T00:00:00", any other as a UTC time
// with up to seven fraction digits (trailing zeros dropped) and "Z".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ArchiveDate {
 public:
  static constexpr int64_t kMinTicks = 0;
  static constexpr int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t kTicksPerSecond = 10000000;

  // Ticks outside the range of dates are written as the nearest end of it.
  static std::string ToIsoText(int64_t ticks);
  // Date and time, an optional fraction of 1 to 7 digits and an optional "Z" or "+hh:mm"/"-hh:mm"
  // (a text without a zone is taken as UTC). None when the text is no such date.
  static std::optional<int64_t> FromIsoText(std::string_view text);
};
