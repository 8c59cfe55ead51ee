#pragma once
// HTTP(S) client over curl's multi interface, driven from the frame loop: Send starts a request,
// Step (once per frame, on the main thread) moves every transfer on without blocking and runs the
// completion callbacks of the finished ones, inside Step. Certificate checks are always on.
//
// Exactly one callback per request, unless the request is cancelled or the client destroyed first
// (then none). A callback may send or cancel requests, but must not destroy the client. Headers
// are never logged (they carry tokens).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace eng {

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request and returns its id (never 0). The callback never runs inside Send, even
  // for a request refused at once (a bad address): that result arrives at the next Step.
  RequestId Send(HttpRequest request, Callback onDone);
  // Drops a request whose callback has not run yet; it will not run. False for an unknown id or
  // one already delivered.
  bool Cancel(RequestId id);
  // Moves all transfers on and runs the callbacks of those that finished. Never blocks.
  void Step();
  // Blocks until some transfer has work or `max` has passed, then steps. For tools and tests that
  // have no frame loop; the game calls Step.
  void Wait(std::chrono::milliseconds max);
  // Requests sent whose callback has not yet run (and that were not cancelled).
  std::size_t InFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
