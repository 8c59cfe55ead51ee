/*
 * Answers attribution requests from local settings and two files, one for the ids and one for the
 * ad-revenue ledger. Start fixes the configuration, makes sure the ids exist, answers those who
 * asked for the device id early and schedules the attribution. Callbacks go through Post, which
 * delays them and drops them once the object is gone. Ad revenue and device-id answers depend on
 * started_, whereas GetAttribution and GetAdvertisingId also answer before the start.
 */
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
  // RAND_bytes returns 1 only on success; otherwise the system's random device supplies the bytes
  // one by one.
  if (RAND_bytes(b, sizeof b) != 1) {
    std::random_device rd;
    for (auto& x : b) x = static_cast<unsigned char>(rd());
  }
  // The high half of byte 6 holds the version, so 0xAB becomes 0x4B. The top two bits of byte 8
  // hold the variant, binary 10, so 0xFF becomes 0xBF.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  std::string s;
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes give the 8-4-4-4-12 digit groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += fmt::format("{:02x}", b[i]);
  }
  return s;
}

// Takes over the file and closes it in every case. fclose stands first in the test so that it also
// runs after a short write, and its result counts because buffered text may fail to reach the disk
// only then.
bool WriteTo(FILE* file, const std::string& text) {
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

// Writes the text whole or not at all: a temporary file renamed into place.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  // A failed write touches only the temporary file; whatever stood at path stays as it was.
  if (!WriteTo(Paths::OpenPrivateFile(tmp, false), text)) {
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::remove(tmp.c_str());
  return !ec;
}

// The whole text of a regular file; none when it is missing, not a regular file (a folder in its
// place) or cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, bool& present) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);  // one look at the file
  // Lets the caller tell a missing file from one that is there but unusable: a folder gives
  // present = true and no text.
  present = std::filesystem::exists(status);
  if (!std::filesystem::is_regular_file(status)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::string TextOr(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool LocalAttribution::ParseIds(std::string_view text, std::string& deviceId, std::string& advertisingId) {
  // With exceptions off, a broken text yields a discarded value, which is not an object and so
  // fails the next test.
  Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  std::string device = TextOr(doc, "device_id");
  std::string advertising = TextOr(doc, "advertising_id");
  if (device.empty() || advertising.empty()) return false;
  deviceId = std::move(device);
  advertisingId = std::move(advertising);
  return true;
}

std::optional<AdRevenue> LocalAttribution::ParseLedgerLine(std::string_view line) {
  Json j = Json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  AdRevenue r;
  r.source = TextOr(j, "source");
  auto revenue = j.find("revenue");
  // A revenue stored as text, such as "0.01", is not a number and reads as 0; the entry itself is
  // kept.
  r.revenue = revenue != j.end() && revenue->is_number() ? revenue->get<double>() : 0.0;
  r.currency = TextOr(j, "currency");
  r.adRevenueNetwork = TextOr(j, "network");
  r.adRevenueUnit = TextOr(j, "unit");
  r.adRevenuePlacement = TextOr(j, "placement");
  return r;
}

LocalAttribution::LocalAttribution(SdkSettings settings, std::string folder)
    : settings_(std::move(settings)), folder_(std::move(folder)) {}

// Drops the only owning pointer, so calls still waiting in Post find their weak pointer expired.
LocalAttribution::~LocalAttribution() { alive_.reset(); }

std::string LocalAttribution::Folder() const { return folder_.empty() ? Paths::DataDir() : folder_; }

std::string LocalAttribution::LedgerPath() const { return Paths::Join(Folder(), std::string(kLedgerFileName)); }

// The functions passed in capture a bare this. The weak pointer is tested when the delay is over,
// so a call that outlives the object does nothing.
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
  // A filled deviceId_ means both ids are ready: ParseIds accepts them only as a pair, and new
  // ones are made together.
  if (!deviceId_.empty()) return;
  std::string path = Paths::Join(Folder(), std::string(kIdsFileName));
  bool present = false;
  std::optional<std::string> text = ReadRegularFile(path, present);
  if (text && ParseIds(*text, deviceId_, advertisingId_)) return;
  // A missing file is the normal first run and passes silently; only a file that exists but gives
  // no ids is worth a warning.
  if (present) Log::Warning(fmt::format("LocalAttribution: {} is unreadable; new ids are made", path));
  // The device id is a 32-digit hex text, as attribution SDKs hand out.
  deviceId_ = NewUuid();
  // The 36 characters of the UUID less its 4 dashes leave 32; the advertising id keeps its dashes.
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
  // Set before the waiting callbacks are handed on, since GetDeviceId would otherwise put them
  // back in the queue.
  started_ = true;
  config_ = std::move(config);
  EnsureIds();
  for (auto& waiting : std::exchange(pendingDeviceIds_, {})) GetDeviceId(std::move(waiting));
  // A missing answer leaves attribution_ empty and onAttributionChanged uncalled, but the ids and
  // the early askers have been served by now.
  if (settings_.attributionMissing) return;
  Post(settings_.attributionDelay, [this] {
    Attribution a;
    a.networkName = settings_.attributionNetwork;
    // A network named "Foo" gives the tracker "Foo::local" and the campaign "local"; "Organic"
    // gives the tracker "Organic" and no campaign.
    a.trackerName = settings_.attributionNetwork == "Organic" ? "Organic" : settings_.attributionNetwork + "::local";
    a.campaign = settings_.attributionNetwork == "Organic" ? "" : "local";
    attribution_ = a;
    if (config_.onAttributionChanged) config_.onAttributionChanged(a);
  });
}

void LocalAttribution::GetAttribution(std::function<void(std::optional<Attribution>)> callback) {
  // Reads attribution_ when the call runs and does not wait for the attribution delay, so an early
  // asker gets none.
  Post(0, [this, callback = std::move(callback)] {
    if (callback) callback(attribution_);
  });
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& r) {
  if (!started_) {
    Log::Warning("LocalAttribution: ad revenue before the start is not recorded");
    return;
  }
  // ParseLedgerLine reads these same key names, so the two must change together.
  Json line = {{"source", r.source},
               {"revenue", r.revenue},
               {"currency", r.currency},
               {"network", r.adRevenueNetwork},
               {"unit", r.adRevenueUnit},
               {"placement", r.adRevenuePlacement}};
  // A name that is not UTF-8 is written with stand-in characters rather than refused.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
  // Line breaks inside a name are escaped by the JSON text, so each entry stays on one line. The
  // file is opened and closed for every entry.
  if (!WriteTo(Paths::OpenPrivateFile(LedgerPath(), true), text))
    Log::Warning(fmt::format("LocalAttribution: cannot append to {}", LedgerPath()));
}

std::vector<AdRevenue> LocalAttribution::ReadLedger() const {
  std::vector<AdRevenue> out;
  std::ifstream in(LedgerPath());
  std::string text;
  // A missing ledger gives an empty list, and a blank or cut-off line is skipped without ending
  // the read.
  while (std::getline(in, text)) {
    if (auto r = ParseLedgerLine(text)) out.push_back(std::move(*r));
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
