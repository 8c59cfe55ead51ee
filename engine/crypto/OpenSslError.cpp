/*
 * Turns a failed OpenSSL call into message text.
 */
#include "engine/crypto/OpenSslError.h"

#include <openssl/err.h>

namespace eng {

std::string OpenSslError::Take(const char* fallback) {
  const unsigned long code = ERR_get_error();
  // Drops any later errors too, so they cannot appear in the next failure's message.
  ERR_clear_error();
  if (code == 0) return fallback;
  const char* reason = ERR_reason_error_string(code);
  return reason != nullptr ? std::string(reason) : std::string(fallback);
}

}  // namespace eng
