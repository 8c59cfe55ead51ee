/*
 * Parses fault texts such as "http:503" or "401*2", hands the faults out per endpoint until their
 * count is used up, and provides a wait that another thread can end early. Take, Wait and Release
 * share one mutex.
 */
#include "tools/devserver/DevFaults.h"

#include <charconv>
#include <chrono>

namespace devserver {
namespace {

// True only if the entire text is a number that fits: "12x" stops before the end and fails. A
// minus sign is accepted, so callers check the range.
bool Whole(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Returns an empty string on success, otherwise the message; out is written only on success.
std::string Fault::Parse(const std::string& text, Fault& out) {
  Fault f;
  f.text = text;
  std::string_view kind = text;
  // "401*2" gives times 2 and leaves "401" as the kind.
  if (const size_t star = kind.find('*'); star != std::string_view::npos) {
    if (!Whole(kind.substr(star + 1), f.times) || f.times < 1) return "fault \"" + text + "\": *N needs N >= 1";
    kind = kind.substr(0, star);
  }
  int64_t n = 0;
  auto withNumber = [&](std::string_view prefix, Fault::Kind k, int64_t min, int64_t max) -> std::string {
    if (!Whole(kind.substr(prefix.size()), n) || n < min || n > max) {
      return "fault \"" + text + "\": " + std::string(prefix) + " needs a number " + std::to_string(min) + ".." +
             std::to_string(max);
    }
    f.kind = k;
    f.value = static_cast<int>(n);
    return {};
  };
  std::string error;
  if (kind == "garbage") {
    f.kind = Kind::Garbage;
  } else if (kind == "undecryptable") {
    f.kind = Kind::Undecryptable;
  } else if (kind.starts_with("http:")) {
    error = withNumber("http:", Kind::HttpStatus, 100, 599);
  } else if (kind.starts_with("slow:")) {
    error = withNumber("slow:", Kind::Slow, 0, 3600);
  } else if (Whole(kind, n) && n >= 0 && n <= 999999) {
    f.kind = Kind::Code;
    f.value = static_cast<int>(n);
  } else {
    error = "fault \"" + text + "\": not a code, http:S, garbage, undecryptable or slow:S";
  }
  if (!error.empty()) return error;
  out = f;
  return {};
}

std::optional<Fault> DevFaults::Take(const std::string& endpoint) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = faults_.find(endpoint);
  if (it == faults_.end()) return std::nullopt;
  int64_t& served = served_[endpoint];
  // With times 2 the third call gets nothing; a times of zero or less never runs out.
  if (it->second.times > 0 && served >= it->second.times) return std::nullopt;
  ++served;
  return it->second;
}

void DevFaults::Wait(int seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The mutex is released while waiting, so Take is not held up. Once stopping_ is set, this
  // returns at once.
  released_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stopping_; });
}

void DevFaults::Release() {
  {
    // Setting the flag under the mutex keeps a waiter from missing the wake-up between its check
    // and its sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
}

}  // namespace devserver
