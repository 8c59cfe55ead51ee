/*
 * Turns the HTTP client's callback into something a coroutine can wait for. The static GET and
 * POST entries look up Instance, build a request and hand it to SendRequest, which adds the
 * headers and time-out, waits on a shared Pending record and then picks one of the two callbacks.
 * Awake has to run before Init, because Init writes its settings into Instance. Update must keep
 * stepping the client while a routine waits.
 */
#include "Network/WebRequestHelper.h"

#include <chrono>
#include <memory>

#include "Constants/Constant.Toast.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/UriEscape.h"
#include "engine/task/Wait.h"

namespace {

constexpr const char* kPrefix = "[NetworkManager] ";

// Names are compared exactly, case included, so "accept" would be added beside "Accept" instead of
// replacing it.
void SetHeader(WebRequestHelper::Headers& headers, const std::string& name, const std::string& value) {
  for (auto& [n, v] : headers) {
    if (n == name) {
      v = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

// What the client reported, kept until the waiting routine picks it up.
struct Pending {
  bool done = false;
  eng::HttpResponse response;
};

// Drops the request when the routine ends before its reply (the routine was abandoned).
struct RequestGuard {
  eng::Ref<WebRequestHelper> helper;
  eng::HttpClient::RequestId id = 0;
  std::shared_ptr<Pending> pending;
  // An id of 0 means nothing was sent yet, and a finished request needs no cancelling. The helper
  // is tested because it owns the client and may have been destroyed first.
  ~RequestGuard() {
    if (id != 0 && !pending->done && helper) helper->Client().Cancel(id);
  }
};

}  // namespace

void WebRequestHelper::Init(const std::string& newBaseURL, int32_t newTimeout,
                            const std::optional<Headers>& customHeaders, bool logging) {
  WebRequestHelper* self = Instance;
  if (!self) {
    eng::Log::Error("[NetworkManager] No WebRequestHelper in the scene: the server cannot be reached");
    return;
  }
  if (!newBaseURL.empty()) self->baseURL = newBaseURL;
  self->timeout = newTimeout;
  self->enableLogging = logging;
  // The list is rebuilt from scratch, so a header added earlier through SetDefaultHeader is lost
  // unless customHeaders carries it again. The custom ones go in last so that they can replace the
  // two JSON defaults.
  self->defaultHeaders.clear();
  SetHeader(self->defaultHeaders, "Accept", "application/json");
  SetHeader(self->defaultHeaders, "Content-Type", "application/json");
  if (customHeaders) {
    for (const auto& [name, value] : *customHeaders) SetHeader(self->defaultHeaders, name, value);
  }
  if (self->enableLogging) eng::Log::Info("[NetworkManager] Initialized");
}

// Each pair is written with a trailing "&" and the last one is stripped afterwards: endpoint "/a"
// with k=1 and n=2 becomes baseURL + "/a?k=1&n=2". The endpoint itself is not escaped, and no
// slash is put between it and the base address.
std::string WebRequestHelper::BuildUrlWithParameters(const std::string& endpoint,
                                                     const std::optional<Parameters>& parameters) const {
  std::string url = baseURL + endpoint;
  if (!parameters || parameters->empty()) return url;
  url += "?";
  for (const auto& [key, value] : *parameters) {
    url += eng::UriEscape::EscapeDataString(key);
    url += "=";
    url += eng::UriEscape::EscapeDataString(value);
    url += "&";
  }
  while (!url.empty() && url.back() == '&') url.pop_back();
  return url;
}

void WebRequestHelper::SetDefaultHeader(const std::string& name, const std::string& value) {
  SetHeader(defaultHeaders, name, value);
}

std::string WebRequestHelper::DefaultHeader(const std::string& name) const {
  for (const auto& [n, v] : defaultHeaders) {
    if (n == name) return v;
  }
  return "";
}

eng::Task<void> WebRequestHelper::GetRequest(std::string endpoint, std::optional<Parameters> parameters,
                                             TextCallback onSuccess, TextCallback onError) {
  WebRequestHelper* self = Instance;
  if (!self) {
    // Reported through onError, so a caller waiting for an outcome hears of it in the same way as
    // of a failed request.
    if (onError) onError("Error 0: no WebRequestHelper in the scene");
    co_return;
  }
  eng::HttpRequest request = eng::HttpRequest::Get(self->BuildUrlWithParameters(endpoint, parameters));
  co_await self->SendRequest(std::move(request), std::move(onSuccess), std::move(onError));
}

eng::Task<void> WebRequestHelper::PostRequest(std::string endpoint, std::string postData, TextCallback onSuccess,
                                              TextCallback onError, bool logReply) {
  WebRequestHelper* self = Instance;
  if (!self) {
    if (onError) onError("Error 0: no WebRequestHelper in the scene");
    co_return;
  }
  eng::HttpRequest request = eng::HttpRequest::Post(self->baseURL + endpoint, std::move(postData));
  co_await self->SendRequest(std::move(request), std::move(onSuccess), std::move(onError), logReply);
}

eng::Task<void> WebRequestHelper::SendRequest(eng::HttpRequest request, TextCallback onSuccess, TextCallback onError,
                                              bool logReply) {
  for (const auto& header : defaultHeaders) request.headers.push_back(header);
  request.timeout = std::chrono::seconds(timeout > 0 ? timeout : 0);
  // Copied before the wait: the helper may be destroyed while the routine is suspended, so the
  // code after the wait reads these locals and no members.
  const bool logging = enableLogging;
  const int32_t limit = timeout;
  if (logging) eng::Log::Info(kPrefix + std::string("Sending ") + request.method + " to " + request.url);

  // Pending is shared between this routine and the client's callback, so the callback still has a
  // valid place to write to if the routine's frame has gone.
  RequestGuard guard{eng::Ref<WebRequestHelper>(this), 0, std::make_shared<Pending>()};
  std::shared_ptr<Pending> pending = guard.pending;
  const double start = eng::Time::time();
  guard.id = client_.Send(std::move(request), [pending](const eng::HttpResponse& r) {
    pending->response = r;
    pending->done = true;
  });
  eng::Ref<WebRequestHelper> helper = guard.helper;
  // By reference: a lambda temporary that copies in a co_await expression is destroyed twice by
  // GCC 12.
  co_await eng::WaitUntil([&pending, &helper] { return pending->done || !helper; });

  const eng::HttpResponse& r = pending->response;
  if (pending->done && r.Succeeded()) {
    if (logging) {
      eng::Log::Info(logReply ? kPrefix + std::string("Success: ") + r.body
                              : kPrefix + std::string("Success: (") + std::to_string(r.body.size()) +
                                    " bytes, not logged: the reply carries the access token)");
    }
    // The body goes out as plain text; whether its content is usable is for the callback to
    // decide.
    if (onSuccess) onSuccess(r.body);
    co_return;
  }
  std::string text = pending->done ? "Error " + std::to_string(r.status) + ": " + r.errorText
                                   : std::string("Error 0: the request was dropped");
  // The client's own time-out is a time-out too, also while the game clock stands still under a
  // panel.
  const bool timedOut = eng::Time::time() - start >= limit || (pending->done && r.error == eng::HttpError::Timeout);
  // A failure that comes once the limit has passed gets this text whatever its cause: with a limit
  // of 10, an error reported 12 s after sending loses its "Error ..." wording.
  if (timedOut) text = std::string(Constant::Toast::DefaultErrorMsg);
  if (logging) eng::Log::Error(kPrefix + text);
  if (onError) onError(text);
}

void WebRequestHelper::Awake() { Instance = this; }

void WebRequestHelper::Update() { client_.Step(); }

// Instance is cleared only if it is still this object, so a helper whose Awake ran later stays
// reachable when the older one is destroyed.
void WebRequestHelper::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
