#pragma once
// Outcome of a crypto step that can fail on outside input (bad Base64, a wrong key, a forged tag):
// the bytes on success, otherwise a short description of what went wrong for the log.
#include <string>
#include <utility>

namespace eng {

struct CryptoResult {
  std::string value;  // the produced bytes (or text); empty on failure
  std::string error;  // empty on success

  bool Ok() const { return error.empty(); }
  explicit operator bool() const { return Ok(); }

  static CryptoResult Success(std::string v) { return {std::move(v), {}}; }
  static CryptoResult Failure(std::string e) { return {{}, e.empty() ? std::string("unknown error") : std::move(e)}; }
};

}  // namespace eng
