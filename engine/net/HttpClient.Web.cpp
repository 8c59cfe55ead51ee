// The browser's HTTP client: emscripten_fetch (an XMLHttpRequest per request), driven as the
// desktop's curl client is. The browser runs every exchange itself and says when one has ended;
// the ended ones wait in a queue until Step hands them to their callbacks, on the frame loop.
//
// The page and the API share one origin, so no cross-origin rules apply. Headers the browser keeps
// for itself (Host, Content-Length, User-Agent, ...) are dropped by it without a word; certificate
// checks are the browser's own.
//
// A fetch still under way is never closed: this toolchain's emscripten_fetch_close frees the fetch
// without stopping the XMLHttpRequest, whose handlers would then write into freed memory. A request
// that is cancelled, that runs out of time or whose client goes away is left to end on its own and
// is freed then; its callback never runs.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

namespace eng {
namespace {

// Extra time the browser gives an exchange past its own time-out, so that one given up on here
// still ends (and is freed) in the browser.
constexpr double kBrowserTimeoutGraceMs = 5000;

struct Transfer {
  HttpClient::RequestId id = 0;
  HttpRequest request;
  HttpResponse response;
  HttpClient::Callback callback;
  // Where the client queues the ended exchanges; null once nobody waits for the reply.
  std::vector<HttpClient::RequestId>* endedQueue = nullptr;
  emscripten_fetch_t* fetch = nullptr;  // null once the browser has ended the exchange
  double deadlineMs = 0;                // emscripten_get_now() after which it has timed out; 0: none
};

// Requests nobody waits for any more whose exchange is still under way.
std::set<Transfer*>& Abandoned() {
  static std::set<Transfer*> transfers;
  return transfers;
}

EM_JS(int, UrlParses, (const char* url), {
  try {
    new URL(UTF8ToString(url));
    return 1;
  } catch (e) {
    return 0;
  }
});

bool HttpScheme(const std::string& url) {
  auto starts = [&](const char* scheme) {
    const size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

std::vector<std::pair<std::string, std::string>> ResponseHeaders(emscripten_fetch_t* fetch) {
  std::vector<std::pair<std::string, std::string>> out;
  const size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return out;
  std::string text(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
  char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
  if (pairs == nullptr) return out;
  for (size_t i = 0; pairs[i] != nullptr && pairs[i + 1] != nullptr; i += 2) out.emplace_back(pairs[i], pairs[i + 1]);
  emscripten_fetch_free_unpacked_response_headers(pairs);
  return out;
}

// What the browser reported, as the desktop client reports the same outcome.
void Fill(Transfer& t, emscripten_fetch_t* fetch) {
  HttpResponse& resp = t.response;
  const bool late = t.deadlineMs > 0 && emscripten_get_now() >= t.deadlineMs;
  // Status 0: no reply at all (refused, unreachable, no network, or the browser's own time-out).
  if (fetch->status == 0 || fetch->status == 0xFFFF || late) {
    resp.error = late ? HttpError::Timeout : HttpError::Connect;
    resp.errorText = late ? "the request's time-out ran out" : "the server could not be reached";
    resp.status = 0;
    return;
  }
  if (fetch->numBytes > t.request.maxBodyBytes) {
    resp.error = HttpError::Transport;
    resp.errorText = "reply body longer than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    resp.status = 0;
    return;
  }
  resp.error = HttpError::None;
  resp.status = fetch->status;
  resp.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
  resp.headers = ResponseHeaders(fetch);
  if (!resp.Succeeded()) {
    resp.errorText = "HTTP " + std::to_string(resp.status);
    if (fetch->statusText[0] != '\0') resp.errorText += std::string(" ") + fetch->statusText;
  }
}

void OnFetchEnded(emscripten_fetch_t* fetch);

}  // namespace

struct HttpClient::Impl {
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> active;  // sent, not yet delivered
  std::vector<RequestId> ended;                           // in the order the browser ended them
  std::vector<std::unique_ptr<Transfer>> refused;         // failed before starting; reported by Step
  bool stepping = false;
  std::vector<std::unique_ptr<Transfer>> delivering;      // callbacks running in this step

  // Nobody waits for this request any more: freed now if its exchange is over, else when it ends.
  void Abandon(std::unique_ptr<Transfer> t) {
    t->endedQueue = nullptr;
    t->callback = nullptr;
    if (t->fetch != nullptr) Abandoned().insert(t.release());
  }

  void Deliver() {
    for (std::size_t i = 0; i < delivering.size(); ++i) {
      // Moved out first: a callback may cancel a later one of this batch (clearing its callback).
      Transfer& t = *delivering[i];
      HttpClient::Callback callback = std::move(t.callback);
      t.callback = nullptr;
      if (callback) callback(t.response);
    }
    delivering.clear();
  }
};

namespace {

void OnFetchEnded(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (t->endedQueue != nullptr) Fill(*t, fetch);
  emscripten_fetch_close(fetch);  // the exchange is over: safe to free
  t->fetch = nullptr;
  if (t->endedQueue == nullptr) {
    Abandoned().erase(t);
    delete t;
    return;
  }
  t->endedQueue->push_back(t->id);
}

}  // namespace

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (auto& [id, t] : impl_->active) impl_->Abandon(std::move(t));
  impl_->active.clear();
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->request = std::move(request);
  t->callback = std::move(onDone);
  const RequestId id = t->id;
  const HttpRequest& r = t->request;
  if (!HttpScheme(r.url) || !UrlParses(r.url.c_str())) {
    t->response.error = HttpError::BadRequest;
    t->response.errorText = "unusable address (only http:// and https:// are allowed)";
    impl_->refused.push_back(std::move(t));
    return id;
  }

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &OnFetchEnded;
  attr.onerror = &OnFetchEnded;
  attr.userData = t.get();
  // Copied by emscripten_fetch: the arrays only need to last the call.
  std::vector<const char*> headers;
  for (const auto& [name, value] : r.headers) {
    headers.push_back(name.c_str());
    headers.push_back(value.c_str());
  }
  headers.push_back(nullptr);
  attr.requestHeaders = headers.data();
  if (r.method != "GET" && r.method != "HEAD" && (r.method == "POST" || !r.body.empty())) {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  if (r.timeout.count() > 0) {
    t->deadlineMs = emscripten_get_now() + static_cast<double>(r.timeout.count());
    attr.timeoutMSecs = static_cast<unsigned long>(static_cast<double>(r.timeout.count()) + kBrowserTimeoutGraceMs);
  }
  t->endedQueue = &impl_->ended;
  Transfer* raw = t.get();
  impl_->active.emplace(id, std::move(t));
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, raw->request.url.c_str());
  if (fetch == nullptr) {
    auto it = impl_->active.find(id);
    it->second->response.error = HttpError::Transport;
    it->second->response.errorText = "could not start the transfer";
    impl_->refused.push_back(std::move(it->second));
    impl_->active.erase(it);
    return id;
  }
  // A browser that refuses at once has ended the exchange inside the call (and freed the fetch).
  const bool endedAlready = std::find(impl_->ended.begin(), impl_->ended.end(), id) != impl_->ended.end();
  if (!endedAlready) raw->fetch = fetch;
  return id;
}

bool HttpClient::Cancel(RequestId id) {
  if (auto it = impl_->active.find(id); it != impl_->active.end()) {
    std::erase(impl_->ended, id);
    impl_->Abandon(std::move(it->second));
    impl_->active.erase(it);
    return true;
  }
  for (auto it = impl_->refused.begin(); it != impl_->refused.end(); ++it) {
    if ((*it)->id == id) {
      impl_->refused.erase(it);
      return true;
    }
  }
  for (auto& t : impl_->delivering) {
    if (t->id == id && t->callback) {
      t->callback = nullptr;  // finished in this step, but its callback has not run yet
      return true;
    }
  }
  return false;
}

void HttpClient::Step() {
  if (impl_->stepping) return;  // a callback that steps again would see half-collected state
  impl_->stepping = true;
  std::vector<std::unique_ptr<Transfer>>& done = impl_->delivering;
  for (auto& t : impl_->refused) done.push_back(std::move(t));
  impl_->refused.clear();
  for (RequestId id : impl_->ended) {
    auto it = impl_->active.find(id);
    if (it == impl_->active.end()) continue;
    done.push_back(std::move(it->second));
    impl_->active.erase(it);
  }
  impl_->ended.clear();
  // Those out of time are answered now; their exchanges end in the browser later, unheard.
  const double now = emscripten_get_now();
  for (auto it = impl_->active.begin(); it != impl_->active.end();) {
    Transfer& t = *it->second;
    if (t.deadlineMs > 0 && now >= t.deadlineMs) {
      auto answer = std::make_unique<Transfer>();
      answer->id = t.id;
      answer->callback = std::move(t.callback);
      answer->response.error = HttpError::Timeout;
      answer->response.errorText = "the request's time-out ran out";
      impl_->Abandon(std::move(it->second));
      it = impl_->active.erase(it);
      done.push_back(std::move(answer));
    } else {
      ++it;
    }
  }
  // Callbacks run last, with the collections settled, so they may send and cancel freely.
  impl_->Deliver();
  impl_->stepping = false;
}

void HttpClient::Wait(std::chrono::milliseconds /*max*/) {
  // A page cannot block: the browser ends exchanges between frames.
  Step();
}

std::size_t HttpClient::InFlight() const {
  std::size_t waiting = 0;
  for (const auto& t : impl_->delivering) waiting += t->callback != nullptr;
  return impl_->active.size() + impl_->refused.size() + waiting;
}

}  // namespace eng
