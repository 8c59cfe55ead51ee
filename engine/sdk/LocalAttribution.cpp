#include "engine/sdk/LocalAttribution.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/task/Tasks.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// A random version-4 UUID in its usual text form (the form advertising ids take).
std::string NewUuid() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) {
    std::random_device rd;
    for (auto& x : b) x = static_cast<unsigned char>(rd());
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += fmt::format("{:02x}", b[i]);
  }
  return s;
}

// Writes the text whole or not at all: a temporary file renamed into place.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

LocalAttribution::LocalAttribution(SdkSettings settings, std::string folder)
    : settings_(std::move(settings)), folder_(std::move(folder)) {}

LocalAttribution::~LocalAttribution() { alive_.reset(); }

std::string LocalAttribution::Folder() const { return folder_.empty() ? Paths::DataDir() : folder_; }

std::string LocalAttribution::LedgerPath() const { return Paths::Join(Folder(), std::string(kLedgerFileName)); }

void LocalAttribution::Post(double seconds, std::function<void()> fn) {
  std::weak_ptr<int> alive = alive_;
  Tasks::DelayCall(
      seconds,
      [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
      },
      nullptr, true);
}

void LocalAttribution::EnsureIds() {
  if (!deviceId_.empty()) return;
  std::string path = Paths::Join(Folder(), std::string(kIdsFileName));
  std::ifstream in(path);
  if (in) {
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_object() && doc.value("device_id", "").size() > 0 && doc.value("advertising_id", "").size() > 0) {
      deviceId_ = doc["device_id"].get<std::string>();
      advertisingId_ = doc["advertising_id"].get<std::string>();
      return;
    }
    Log::Warning(fmt::format("LocalAttribution: {} is unreadable; new ids are made", path));
  }
  // The device id is a 32-digit hex text, as attribution SDKs hand out.
  deviceId_ = NewUuid();
  std::erase(deviceId_, '-');
  advertisingId_ = NewUuid();
  Json doc = {{"device_id", deviceId_}, {"advertising_id", advertisingId_}};
  if (!WriteWhole(path, doc.dump(2)))
    Log::Warning(fmt::format("LocalAttribution: cannot write {}; the ids last for this run only", path));
}

const std::string& LocalAttribution::deviceId() {
  EnsureIds();
  return deviceId_;
}

const std::string& LocalAttribution::advertisingId() {
  EnsureIds();
  return advertisingId_;
}

void LocalAttribution::Start(AttributionConfig config) {
  if (started_) {
    Log::Warning("LocalAttribution: Start was called again; the SDK starts once");
    return;
  }
  started_ = true;
  config_ = std::move(config);
  EnsureIds();
  for (auto& waiting : std::exchange(pendingDeviceIds_, {})) GetDeviceId(std::move(waiting));
  if (settings_.attributionMissing) return;
  Post(settings_.attributionDelay, [this] {
    Attribution a;
    a.networkName = settings_.attributionNetwork;
    a.trackerName = settings_.attributionNetwork == "Organic" ? "Organic" : settings_.attributionNetwork + "::local";
    a.campaign = settings_.attributionNetwork == "Organic" ? "" : "local";
    attribution_ = a;
    if (config_.onAttributionChanged) config_.onAttributionChanged(a);
  });
}

void LocalAttribution::GetAttribution(std::function<void(std::optional<Attribution>)> callback) {
  Post(0, [this, callback = std::move(callback)] {
    if (callback) callback(attribution_);
  });
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& r) {
  if (!started_) {
    Log::Warning("LocalAttribution: ad revenue before the start is not recorded");
    return;
  }
  Json line = {{"source", r.source},
               {"revenue", r.revenue},
               {"currency", r.currency},
               {"network", r.adRevenueNetwork},
               {"unit", r.adRevenueUnit},
               {"placement", r.adRevenuePlacement}};
  std::ofstream out(LedgerPath(), std::ios::app);
  if (!out || !(out << line.dump() << '\n'))
    Log::Warning(fmt::format("LocalAttribution: cannot append to {}", LedgerPath()));
}

std::vector<AdRevenue> LocalAttribution::ReadLedger() const {
  std::vector<AdRevenue> out;
  std::ifstream in(LedgerPath());
  std::string text;
  while (std::getline(in, text)) {
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) continue;
    AdRevenue r;
    r.source = j.value("source", "");
    r.revenue = j.value("revenue", 0.0);
    r.currency = j.value("currency", "");
    r.adRevenueNetwork = j.value("network", "");
    r.adRevenueUnit = j.value("unit", "");
    r.adRevenuePlacement = j.value("placement", "");
    out.push_back(std::move(r));
  }
  return out;
}

void LocalAttribution::GetAdvertisingId(std::function<void(std::string)> callback) {
  EnsureIds();
  Post(0, [this, callback = std::move(callback)] {
    if (callback) callback(advertisingId_);
  });
}

void LocalAttribution::GetDeviceId(std::function<void(std::string)> callback) {
  // The SDK hands out its id only once it runs: earlier askers wait for the start.
  if (!started_) {
    pendingDeviceIds_.push_back(std::move(callback));
    return;
  }
  Post(0, [this, callback = std::move(callback)] {
    if (callback) callback(deviceId());
  });
}

}  // namespace eng
