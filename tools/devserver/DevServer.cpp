/*
 * Maps HTTP requests onto DevApi calls and turns the results into JSON replies. Open must succeed
 * before Run or Start, because it creates the store and the API that the handlers use and binds
 * the socket. A POST passes through the fault check, decryption and JSON parsing before its
 * handler runs, and a successful result is sealed on the way out. GET /record carries no envelope,
 * so only its reply is sealed. Stop can be called more than once, and the destructor calls it
 * again.
 */
#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <charconv>

#include "engine/core/Log.h"

namespace devserver {
namespace {

constexpr const char* kJson = "application/json";
// 20 years of 365 days is 630,720,000 seconds. The advance handler multiplies by 1000, and at this
// limit the product still fits easily in 64 bits.
constexpr std::int64_t kMaxAdvanceSeconds = 20LL * 365 * 24 * 3600;

void SendBadRequest(httplib::Response& res, const std::string& why) {
  eng::Log::Warningf("devserver: bad request: {}", why);
  res.status = 400;
  res.set_content(nlohmann::ordered_json{{"code", kCodeBadRequest}, {"message", "Bad request"}}.dump(), kJson);
}

// A missing parameter gives the fallback, a malformed one gives -1. The number must fill the whole
// text, so "12x", an empty value and a number too large for 64 bits all give -1. A negative number
// such as -5 passes through unchanged, so no range is checked here.
std::int64_t QueryNumber(const httplib::Request& req, const char* name, std::int64_t fallback) {
  if (!req.has_param(name)) return fallback;
  const std::string v = req.get_param_value(name);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && end == v.data() + v.size() ? n : -1;
}

}  // namespace

// The cipher and the faults read settings_, not the moved-from parameter. This relies on settings_
// being declared before them in the class, since members are initialised in declaration order.
DevServer::DevServer(DevSettings settings, std::shared_ptr<DevClock> clock)
    : settings_(std::move(settings)), clock_(std::move(clock)), cipher_(settings_.apiKey), faults_(settings_.faults),
      http_(std::make_unique<httplib::Server>()) {}

DevServer::~DevServer() { Stop(); }

std::string DevServer::Open(int port) {
  // Checked first, so bad settings are reported before a database file is created.
  if (std::string bad = settings_.Validate(); !bad.empty()) return bad;
  std::string error;
  store_ = DevStore::Open(settings_.dbPath, error);
  if (!store_) return error;
  api_ = std::make_unique<DevApi>(settings_, *store_, *clock_);
  Route();
  // Loopback only: this server is for local play and tests, never for the network.
  if (port == 0) {
    // Returns the port the system chose, or a negative number on failure.
    port_ = http_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return "cannot bind a free port on 127.0.0.1";
  } else {
    if (!http_->bind_to_port("127.0.0.1", port)) return "cannot bind 127.0.0.1:" + std::to_string(port);
    port_ = port;
  }
  return {};
}

void DevServer::Run() { http_->listen_after_bind(); }

// Waits until the listener is running, so that a Stop right after Start finds it. Otherwise Stop
// would skip http_->stop() and then join a thread that never ends.
void DevServer::Start() {
  thread_ = std::thread([this] { Run(); });
  while (!http_->is_running()) std::this_thread::yield();
}

void DevServer::Stop() {
  // Must come first: a handler sleeping in a slow fault occupies a worker, and the join below
  // would last until that sleep ended.
  faults_.Release();
  if (http_ && http_->is_running()) http_->stop();
  if (thread_.joinable()) thread_.join();
}

// Take counts the request, so call this once per request. True means res is complete and the
// handler must return without touching it.
bool DevServer::AnswerWithFault(const std::string& endpoint, httplib::Response& res) {
  const std::optional<Fault> fault = faults_.Take(endpoint);
  if (!fault) return false;
  eng::Log::Infof("devserver: {} -> fault {}", endpoint, fault->text);
  switch (fault->kind) {
    case Fault::Kind::Code:
      res.set_content(nlohmann::ordered_json{{"code", fault->value}, {"message", "Injected fault"}}.dump(), kJson);
      return true;
    case Fault::Kind::HttpStatus:
      res.status = fault->value;
      return true;
    case Fault::Kind::Garbage:
      res.set_content("<html>502 Bad Gateway", "text/html");
      return true;
    case Fault::Kind::Undecryptable:
      // Base64 of "not sealed": no ciphertext of any key.
      res.set_content(
          nlohmann::ordered_json{{"code", kCodeOk}, {"message", "success"}, {"data", "bm90IHNlYWxlZA=="}}.dump(), kJson);
      return true;
    case Fault::Kind::Slow:
      // The sleep comes before the request is handled, so its changes to the database also happen
      // only after the delay.
      faults_.Wait(fault->value);
      return false;
  }
  return false;
}

void DevServer::Route() {
  // Every reply is HTTP 200 with the API's own code inside, except for requests whose envelope
  // cannot be read (HTTP 400).
  auto reply = [this](httplib::Response& res, const std::string& endpoint, const DevReply& r) {
    nlohmann::ordered_json body;
    body["code"] = r.code;
    body["message"] = r.message;
    // Data is encrypted as JSON text and sent only with kCodeOk; data attached to an error reply
    // is dropped.
    if (r.code == kCodeOk && r.data) body["data"] = cipher_.Seal(r.data->dump());
    if (r.code != kCodeOk) eng::Log::Infof("devserver: {} -> {} {}", endpoint, r.code, r.message);
    res.set_content(body.dump(), kJson);
  };

  // The endpoint name serves as both URL path and fault key: "setup" answers POST /setup. Each
  // handler keeps its own copy of reply and handle, because these locals are gone once Route
  // returns.
  auto post = [this, reply](const std::string& endpoint, auto handle) {
    http_->Post("/" + endpoint, [this, reply, endpoint, handle](const httplib::Request& req, httplib::Response& res) {
      // Runs before decryption, so a request with an unreadable body also uses up one of a fault's
      // N.
      if (AnswerWithFault(endpoint, res)) return;
      const eng::CryptoResult plain = cipher_.OpenRequestBody(req.body);
      if (!plain) return SendBadRequest(res, endpoint + ": " + plain.error);
      // Without exceptions a syntax error yields a discarded value, which the object check refuses
      // along with arrays and plain numbers.
      const nlohmann::json request = nlohmann::json::parse(plain.value, nullptr, false);
      if (!request.is_object()) return SendBadRequest(res, endpoint + ": payload is not a JSON object");
      reply(res, endpoint, handle(req.get_header_value("x-auth-token"), request));
    });
  };

  post("setup", [this](const std::string&, const nlohmann::json& r) { return api_->Setup(r); });
  post("link", [this](const std::string& t, const nlohmann::json& r) { return api_->Link(t, r); });
  post("claim", [this](const std::string& t, const nlohmann::json& r) { return api_->Claim(t, r); });
  post("quota", [this](const std::string& t, const nlohmann::json& r) { return api_->Quota(t, r); });
  post("plus", [this](const std::string& t, const nlohmann::json& r) { return api_->Plus(t, r); });
  post("notify", [this](const std::string& t, const nlohmann::json& r) { return api_->Notify(t, r); });

  http_->Get("/record", [this, reply](const httplib::Request& req, httplib::Response& res) {
    if (AnswerWithFault("record", res)) return;
    const std::int64_t page = QueryNumber(req, "page", 1);
    const std::int64_t size = QueryNumber(req, "size", 20);
    reply(res, "record", api_->Record(req.get_header_value("x-auth-token"), page, size));
  });

  if (settings_.adminClock) {
    http_->Post("/admin/advance", [this](const httplib::Request& req, httplib::Response& res) {
      const nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
      // The order matters: the type is checked before get, which would throw on a string.
      // Fractions such as 1.5 are refused, and an integer above the signed range turns negative
      // and fails the lower bound.
      if (!j.is_object() || !j.contains("seconds") || !j["seconds"].is_number_integer() || j["seconds"].get<std::int64_t>() < 0 ||
          j["seconds"].get<std::int64_t>() > kMaxAdvanceSeconds) {
        return SendBadRequest(res, "admin/advance needs {\"seconds\": N >= 0}");
      }
      // Seconds become milliseconds here: 3600 advances the clock by 3,600,000. This route uses
      // plain JSON both ways.
      const std::int64_t now = api_->AdvanceClock(j["seconds"].get<std::int64_t>() * 1000);
      res.set_content(nlohmann::ordered_json{{"nowTime", now}}.dump(), kJson);
    });
  }
}

}  // namespace devserver
