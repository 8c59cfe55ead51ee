#pragma once
// The only place where the game speaks HTTP: keeps the API's base address, the default headers and
// the time-out, builds request addresses and sends GET and POST requests through the engine's HTTP
// client, handing the reply text or an error text to one of two callbacks. It knows nothing of the
// API's envelope; the API client builds bodies and reads replies.
//
// The object owns its HTTP client and moves it on once a frame (Update), so every request runs on
// the main thread and completes between frames. Headers are never logged (one carries the token).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "engine/task/Task.h"

class WebRequestHelper : public eng::Behaviour {
 public:
  // Name/value pairs kept in insertion order; setting a present name replaces its value in place.
  using Headers = std::vector<std::pair<std::string, std::string>>;
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  using TextCallback = std::function<void(const std::string&)>;

  static inline WebRequestHelper* Instance = nullptr;

  std::string baseURL;
  int32_t timeout = 10;  // seconds
  bool enableLogging = true;
  Headers defaultHeaders;

  // An empty base address keeps the previous one. The default headers become Accept and
  // Content-Type = application/json, overwritten or extended by customHeaders.
  static void Init(const std::string& newBaseURL, int32_t newTimeout, const std::optional<Headers>& customHeaders,
                   bool logging);
  // GET baseURL + endpoint with the escaped query parameters.
  static eng::Task<void> GetRequest(std::string endpoint, std::optional<Parameters> parameters, TextCallback onSuccess,
                                    TextCallback onError);
  // POST baseURL + endpoint with postData as the raw body. logReply false keeps the reply body out
  // of the log (replies that carry the access token).
  static eng::Task<void> PostRequest(std::string endpoint, std::string postData, TextCallback onSuccess,
                                     TextCallback onError, bool logReply = true);

  // Sends with the default headers and the time-out; exactly one callback runs (when set), unless
  // the helper goes away first, which reports a transport error.
  eng::Task<void> SendRequest(eng::HttpRequest request, TextCallback onSuccess, TextCallback onError,
                              bool logReply = true);
  std::string BuildUrlWithParameters(const std::string& endpoint, const std::optional<Parameters>& parameters) const;
  // Sets one default header (the token header after a registration).
  void SetDefaultHeader(const std::string& name, const std::string& value);
  std::string DefaultHeader(const std::string& name) const;

  eng::HttpClient& Client() { return client_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::HttpClient client_;
};
