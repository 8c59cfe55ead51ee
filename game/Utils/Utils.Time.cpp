/*
 * Turns the system's wall clock into .NET ticks and UTC calendar days for deadline and day-change
 * tests; nothing is cached, so a changed clock shows at the next call.
 */
#include <chrono>
#include <ctime>

#include "Utils/Utils.h"

namespace {
// .NET ticks (100 ns) between 0001-01-01 and the Unix epoch.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
}  // namespace

int64_t Utils::UtcNowTicks() {
  using namespace std::chrono;
  auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return kTicksAtUnixEpoch + ns / 100;
}

bool Utils::IsInTime(int64_t ticks) { return UtcNowTicks() < ticks; }

bool Utils::IsAnotherDay(int64_t lastDateUnixSeconds) {
  std::time_t now = std::time(nullptr);
  std::time_t last = static_cast<std::time_t>(lastDateUnixSeconds);
  std::tm a{}, b{};
  gmtime_r(&now, &a);
  gmtime_r(&last, &b);
  // A smaller field decides only when the larger ones are equal. A stored date ahead of now gives
  // false.
  if (a.tm_year != b.tm_year) return a.tm_year > b.tm_year;
  if (a.tm_mon != b.tm_mon) return a.tm_mon > b.tm_mon;
  return a.tm_mday > b.tm_mday;
}
