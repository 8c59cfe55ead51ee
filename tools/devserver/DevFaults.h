#pragma once
// Faults the reference server can be told to answer with, per endpoint, so the game's handling of
// a failing server can be tried end to end. A fault is written "KIND" or "KIND*N" (only the first N
// requests of that endpoint get it; without *N every request does):
//   a whole number C   the API code C in an HTTP 200 reply ("401", "500"); the request is not served
//   http:S             HTTP status S with an empty body; the request is not served
//   garbage            HTTP 200 with a body that is not JSON; the request is not served
//   undecryptable      code 200 with a "data" text that does not decrypt; the request is not served
//   slow:S             the request is served, and answered S seconds later
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

struct Fault {
  enum class Kind { Code, HttpStatus, Garbage, Undecryptable, Slow };
  Kind kind = Kind::Code;
  int value = 0;      // the code, the HTTP status or the seconds
  int64_t times = 0;  // 0: every request
  std::string text;   // as written

  // Empty on success, else what is wrong with the text.
  static std::string Parse(const std::string& text, Fault& out);
};

class DevFaults {
 public:
  explicit DevFaults(std::map<std::string, Fault> faults = {}) : faults_(std::move(faults)) {}
  // The fault this request of the endpoint gets (counting it), or none.
  std::optional<Fault> Take(const std::string& endpoint);
  // Waits the seconds of a slow answer; returns early once Release is called (the server stops).
  void Wait(int seconds);
  void Release();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int64_t> served_;
};

}  // namespace devserver
