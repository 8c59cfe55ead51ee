/*
 * Runs HTTP requests through curl's multi interface. Send turns a request into a heap-allocated
 * Transfer and files it as active, or as refused when it cannot start. Step lets curl make
 * progress, gathers refused and finished transfers into one batch and only then runs their
 * callbacks. Nothing here locks the lists, so calls on one client must not overlap across threads.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Once Configure has run, curl holds raw pointers to this object, its error buffer and its request
// body, so it must stay at one address. The collections therefore hold unique_ptrs and move only
// those.
struct Transfer {
  HttpClient::RequestId id = 0;
  HttpRequest request;
  HttpResponse response;
  HttpClient::Callback callback;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string statusLine;
  bool bodyTooLong = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. Either may be null when
  // setup stopped early.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headerList != nullptr) curl_slist_free_all(headerList);
  }
};

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// OnHeader uses this twice: "Server: x\r\n" first loses its line ending, then the value " x" loses
// its leading space.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  return s.substr(start);
}

// curl calls this once per chunk. With a limit of 10 and 8 bytes stored, a chunk of 2 is kept,
// while a chunk of 3 makes 11 and stops the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > t->request.maxBodyBytes) {
    t->bodyTooLong = true;
    return 0;  // makes curl stop with a write error
  }
  t->response.body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line = Trim(std::string(data, n));
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after a 100 Continue, say): headers start over.
    t->statusLine = line;
    // Only the last reply's headers survive, so those of an interim reply never mix with the final
    // ones.
    t->response.headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string::npos) {
    t->response.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
  }
  // Must be the untrimmed size; any other number makes curl abort the transfer.
  return n;
}

HttpError ErrorKind(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HttpError::Connect;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED: return HttpError::Tls;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::BadRequest;
    // Includes the write error that OnBody provokes; Finish tells that case apart by bodyTooLong.
    default: return HttpError::Transport;
  }
}

void AddHeader(Transfer& t, const std::string& name, const std::string& value) {
  // "Name;" is curl's way to send a header with an empty value ("Name:" would drop it).
  const std::string line = value.empty() ? name + ";" : name + ": " + value;
  // curl_slist_append copies the text, so the local string may go.
  t.headerList = curl_slist_append(t.headerList, line.c_str());
}

bool Configure(Transfer& t) {
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  // Keeps curl from using signals for time-outs, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
  if (r.timeout.count() > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  // Lets Step get from a finished easy handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

  if (r.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (r.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    if (r.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (r.method == "POST" || !r.body.empty()) {
      // The explicit size lets the body contain zero bytes, and gives an empty POST a length of 0.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());  // the transfer owns the body
    }
  }
  for (const auto& [name, value] : r.headers) AddHeader(t, name, value);
  // Without this curl waits for a "100 Continue" on larger bodies, costing a round trip.
  t.headerList = curl_slist_append(t.headerList, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  return ok;
}

// A 404 is a completed exchange: error stays None, status is 404 and errorText gets the status
// line. Only a curl failure discards the status and the partial body.
void Finish(Transfer& t, CURLcode code) {
  HttpResponse& resp = t.response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  resp.error = ErrorKind(code);
  if (resp.error != HttpError::None) {
    if (t.bodyTooLong) {
      resp.errorText = "reply body longer than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    } else {
      resp.errorText = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
    }
    resp.status = 0;  // no complete reply
    resp.body.clear();
    return;
  }
  resp.status = status;
  if (!resp.Succeeded()) resp.errorText = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> active;   // in curl's hands
  std::vector<std::unique_ptr<Transfer>> refused;          // failed before starting; reported by Step
  bool stepping = false;
  std::vector<std::unique_ptr<Transfer>> delivering;       // finished this step, callbacks running

  void Deliver() {
    for (std::size_t i = 0; i < delivering.size(); ++i) {
      // Moved out first: a callback may cancel a later one of this batch (clearing its callback).
      Transfer& t = *delivering[i];
      HttpClient::Callback callback = std::move(t.callback);
      // A moved-from std::function has no guaranteed state, and Cancel and InFlight read null as
      // "already run".
      t.callback = nullptr;
      if (callback) callback(t.response);
    }
    delivering.clear();
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
  // last. No callback runs.
  for (auto& [id, t] : impl_->active) curl_multi_remove_handle(impl_->multi, t->easy);
  impl_->active.clear();
  curl_multi_cleanup(impl_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->request = std::move(request);
  t->callback = std::move(onDone);
  t->easy = curl_easy_init();
  // Copied now because t is moved away below.
  const RequestId id = t->id;
  if (t->easy == nullptr || impl_->multi == nullptr) {
    t->response.error = HttpError::Transport;
    t->response.errorText = "could not create a transfer";
    impl_->refused.push_back(std::move(t));
  } else if (!Configure(*t)) {
    t->response.error = HttpError::BadRequest;
    t->response.errorText = "unusable address (only http:// and https:// are allowed)";
    impl_->refused.push_back(std::move(t));
  } else if (curl_multi_add_handle(impl_->multi, t->easy) != CURLM_OK) {
    t->response.error = HttpError::Transport;
    t->response.errorText = "could not start the transfer";
    impl_->refused.push_back(std::move(t));
  } else {
    impl_->active.emplace(id, std::move(t));
  }
  return id;
}

bool HttpClient::Cancel(RequestId id) {
  if (auto it = impl_->active.find(id); it != impl_->active.end()) {
    curl_multi_remove_handle(impl_->multi, it->second->easy);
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
      // Cleared rather than erased, since Deliver is walking this vector. A callback that cancels
      // its own id gets false.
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
  if (!impl_->active.empty()) {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      // Read before the handle is removed, because removal invalidates msg.
      const CURLcode code = msg->data.result;
      curl_multi_remove_handle(impl_->multi, msg->easy_handle);
      auto it = impl_->active.find(raw->id);
      Finish(*it->second, code);
      done.push_back(std::move(it->second));
      impl_->active.erase(it);
    }
  }
  // Callbacks run last, with the collections settled, so they may send and cancel freely.
  impl_->Deliver();
  impl_->stepping = false;
}

void HttpClient::Wait(std::chrono::milliseconds max) {
  // Refused requests already have their result, so waiting would only delay it; with nothing
  // active there is nothing to wait for.
  if (impl_->refused.empty() && !impl_->active.empty()) {
    int fds = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(max.count()), &fds);
  }
  Step();
}

std::size_t HttpClient::InFlight() const {
  std::size_t waiting = 0;
  // Inside the first callback of a batch of three, this adds the two still to run.
  for (const auto& t : impl_->delivering) waiting += t->callback != nullptr;
  return impl_->active.size() + impl_->refused.size() + waiting;
}

}  // namespace eng
