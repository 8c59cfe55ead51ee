#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <charconv>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace devserver {
namespace {

constexpr const char* kJson = "application/json";
constexpr std::int64_t kMaxAdvanceSeconds = 20LL * 365 * 24 * 3600;

void SendBadRequest(httplib::Response& res, const std::string& why) {
  eng::Log::Warningf("devserver: bad request: {}", why);
  res.status = 400;
  res.set_content(nlohmann::ordered_json{{"code", kCodeBadRequest}, {"message", "Bad request"}}.dump(), kJson);
}

std::int64_t QueryNumber(const httplib::Request& req, const char* name, std::int64_t fallback) {
  if (!req.has_param(name)) return fallback;
  const std::string v = req.get_param_value(name);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && end == v.data() + v.size() ? n : -1;
}

bool ReadWhole(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

DevServer::DevServer(DevSettings settings, std::shared_ptr<DevClock> clock)
    : settings_(std::move(settings)), clock_(std::move(clock)), cipher_(settings_.apiKey), faults_(settings_.faults),
      http_(std::make_unique<httplib::Server>()) {}

DevServer::~DevServer() { Stop(); }

std::string DevServer::Open(int port) {
  if (std::string bad = settings_.Validate(); !bad.empty()) return bad;
  std::string error;
  store_ = DevStore::Open(settings_.dbPath, error);
  if (!store_) return error;
  if (!settings_.siteDir.empty()) {
    site_ = SiteFiles::Open(settings_.siteDir, error);
    if (!site_) return error;
  }
  api_ = std::make_unique<DevApi>(settings_, *store_, *clock_);
  Route();
  RouteSite();
  // Loopback by default: this server is for local play and tests. Another address is bound only
  // when the settings name it.
  const std::string& host = settings_.host;
  if (port == 0) {
    port_ = http_->bind_to_any_port(host.c_str());
    if (port_ <= 0) return "cannot bind a free port on " + host;
  } else {
    if (!http_->bind_to_port(host.c_str(), port)) return "cannot bind " + host + ":" + std::to_string(port);
    port_ = port;
  }
  return {};
}

void DevServer::Run() { http_->listen_after_bind(); }

void DevServer::Start() {
  thread_ = std::thread([this] { Run(); });
  while (!http_->is_running()) std::this_thread::yield();
}

void DevServer::Stop() {
  faults_.Release();
  if (http_ && http_->is_running()) http_->stop();
  if (thread_.joinable()) thread_.join();
}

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
    if (r.code == kCodeOk && r.data) body["data"] = cipher_.Seal(r.data->dump());
    if (r.code != kCodeOk) eng::Log::Infof("devserver: {} -> {} {}", endpoint, r.code, r.message);
    res.set_content(body.dump(), kJson);
  };

  auto post = [this, reply](const std::string& endpoint, auto handle) {
    http_->Post("/" + endpoint, [this, reply, endpoint, handle](const httplib::Request& req, httplib::Response& res) {
      if (AnswerWithFault(endpoint, res)) return;
      const eng::CryptoResult plain = cipher_.OpenRequestBody(req.body);
      if (!plain) return SendBadRequest(res, endpoint + ": " + plain.error);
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
      if (!j.is_object() || !j.contains("seconds") || !j["seconds"].is_number_integer() || j["seconds"].get<std::int64_t>() < 0 ||
          j["seconds"].get<std::int64_t>() > kMaxAdvanceSeconds) {
        return SendBadRequest(res, "admin/advance needs {\"seconds\": N >= 0}");
      }
      const std::int64_t now = api_->AdvanceClock(j["seconds"].get<std::int64_t>() * 1000);
      res.set_content(nlohmann::ordered_json{{"nowTime", now}}.dump(), kJson);
    });
  }
}

void DevServer::RouteSite() {
  if (!site_) return;
  // Registered after the API's routes, which therefore always answer first: no file of the site
  // can take the place of an endpoint.
  http_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    const std::optional<SiteFiles::File> file = site_->Resolve(req.path);
    if (!file) {
      res.status = 404;
      res.set_content("Not found", "text/plain; charset=utf-8");
      return;
    }
    res.set_header("Cache-Control", file->cacheControl);
    res.set_header("ETag", file->etag);
    res.set_header("X-Content-Type-Options", "nosniff");
    if (req.get_header_value("If-None-Match") == file->etag) {
      res.status = 304;
      return;
    }
    const bool gzip = SiteFiles::GzipHere(file->contentType);
    if (gzip) res.set_header("Vary", "Accept-Encoding");
    if (gzip && req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos) {
      if (std::shared_ptr<const std::string> packed = Gzipped(*file)) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(*packed, file->contentType.c_str());
        return;
      }
    }
    std::string body;
    if (!ReadWhole(file->path, body)) {
      res.status = 500;
      res.set_content("Cannot read the file", "text/plain; charset=utf-8");
      return;
    }
    res.set_content(std::move(body), file->contentType.c_str());
  });
}

std::shared_ptr<const std::string> DevServer::Gzipped(const SiteFiles::File& file) {
  const std::string key = file.path.string();
  {
    std::lock_guard<std::mutex> lock(gzipMutex_);
    auto it = gzipped_.find(key);
    if (it != gzipped_.end() && it->second.first == file.etag) return it->second.second;
  }
  std::string body;
  if (!ReadWhole(file.path, body)) return nullptr;
  auto packed = std::make_shared<const std::string>(SiteFiles::Gzip(body));
  if (packed->empty()) return nullptr;
  std::lock_guard<std::mutex> lock(gzipMutex_);
  gzipped_[key] = {file.etag, packed};
  return packed;
}

}  // namespace devserver
