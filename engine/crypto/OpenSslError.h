#pragma once
// The text of OpenSSL's most recent error (and clears its error queue), for failure messages.
#include <string>

namespace eng {

class OpenSslError {
 public:
  // The reason text of the oldest queued error, or `fallback` when none is queued.
  static std::string Take(const char* fallback);
};

}  // namespace eng
