#pragma once
// The outcome of one HttpClient request: a reply (any status) or a transport failure.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class HttpError {
  None = 0,    // an exchange completed (look at `status`)
  Timeout,     // the request's time-out ran out
  Connect,     // refused, unreachable, or the address could not be resolved
  Tls,         // handshake failure or a certificate that did not pass the checks
  Transport,   // the peer closed or broke the exchange, or the reply was too long
  BadRequest,  // the request itself was unusable (bad address, unsupported scheme)
  Cancelled,   // the client was destroyed or the request cancelled (never reported to callbacks)
};

struct HttpResponse {
  long status = 0;       // HTTP status code; 0 when no reply arrived
  std::string body;      // reply body, raw bytes
  std::vector<std::pair<std::string, std::string>> headers;  // as received, names as sent
  HttpError error = HttpError::None;
  // A short description when the exchange failed or the status is not 2xx: the transport's own
  // message, or the reply's status line ("HTTP/1.1 404 Not Found").
  std::string errorText;

  // A completed exchange with a 2xx status.
  bool Succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
  // First header with this name, compared without regard to case; empty when absent.
  std::string Header(std::string_view name) const;
};

}  // namespace eng
