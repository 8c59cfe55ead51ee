/*
 * Fills the settings from a JSON file and from fault texts, and checks the final result. LoadFile
 * and AddFault may run in turn on one object, later values replacing earlier ones, while
 * DevServer::Open calls Validate once everything is merged. Errors come back as text, and an empty
 * string means success.
 */
#include "tools/devserver/DevSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace devserver {

std::string DevSettings::Validate() const {
  if (apiKey.empty()) return "the key must not be empty";
  // The negated comparison also refuses NaN, which "< 0" would let through; isfinite then refuses
  // infinity. A rate of 0 is allowed, a minimum payout of 0 is not.
  if (!(dollarsPerChip >= 0) || !std::isfinite(dollarsPerChip)) return "rate must be a number >= 0";
  if (!(minPayout > 0) || !std::isfinite(minPayout)) return "minimum payout must be > 0";
  if (chipTarget <= 0) return "target must be > 0";
  if (statusSeconds.size() != 4) return "status times need 4 values (submitted, reviewing, approved, paying)";
  for (auto s : statusSeconds) {
    if (s < 0) return "status times must be >= 0";
  }
  if (payoutOutcome != "paid" && payoutOutcome != "rejected" && payoutOutcome != "failed") {
    return "payout outcome must be paid, rejected or failed";
  }
  if (port < 0 || port > 65535) return "port must be 0..65535";
  if (dbPath.empty()) return "the database path must not be empty";
  return {};
}

std::string DevSettings::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read settings file " + path;
  // A syntax error gives a discarded value instead of an exception, so the object check covers it
  // too.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return "settings file " + path + " is not a JSON object";
  // A member of the wrong type throws. Members read before it stay changed: {"key": "a", "port":
  // "x"} sets apiKey and then fails, so discard the object after an error. Absent members keep
  // their values.
  try {
    if (j.contains("key")) apiKey = j.at("key").get<std::string>();
    if (j.contains("pub_key")) pubKey = j.at("pub_key").get<std::string>();
    if (j.contains("region")) regionValid = j.at("region").get<bool>();
    if (j.contains("proxy")) proxyAllowed = j.at("proxy").get<bool>();
    if (j.contains("rate")) dollarsPerChip = j.at("rate").get<double>();
    if (j.contains("min_payout")) minPayout = j.at("min_payout").get<double>();
    if (j.contains("target")) chipTarget = j.at("target").get<std::int64_t>();
    if (j.contains("status_seconds")) statusSeconds = j.at("status_seconds").get<std::vector<std::int64_t>>();
    if (j.contains("payout_outcome")) payoutOutcome = j.at("payout_outcome").get<std::string>();
    if (j.contains("db")) dbPath = j.at("db").get<std::string>();
    if (j.contains("port")) port = j.at("port").get<int>();
    if (j.contains("clock_offset")) clockOffsetSeconds = j.at("clock_offset").get<std::int64_t>();
    if (j.contains("admin_clock")) adminClock = j.at("admin_clock").get<bool>();
    if (j.contains("faults")) {
      for (const auto& [endpoint, fault] : j.at("faults").items()) {
        if (std::string e = AddFault(endpoint, fault.get<std::string>()); !e.empty()) return "settings file " + path + ": " + e;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return "settings file " + path + ": " + e.what();
  }
  return {};
}

std::string DevSettings::AddFault(const std::string& endpointAndFault) {
  // Splits at the first '=': "setup=500*2" gives endpoint "setup" and fault "500*2".
  const size_t eq = endpointAndFault.find('=');
  if (eq == std::string::npos) return "a fault is written ENDPOINT=FAULT, for example setup=500*2";
  return AddFault(endpointAndFault.substr(0, eq), endpointAndFault.substr(eq + 1));
}

std::string DevSettings::AddFault(const std::string& endpoint, const std::string& fault) {
  // These must match the names DevServer::Route uses. A new route needs its name here too, or its
  // faults are refused.
  static const char* const kEndpoints[] = {"setup", "link", "claim", "record", "quota", "plus", "notify"};
  bool known = false;
  for (const char* e : kEndpoints) known = known || endpoint == e;
  if (!known) return "no endpoint \"" + endpoint + "\" to give a fault";
  Fault f;
  // Parsed into a local, so a bad text leaves the map untouched. A second fault for the same
  // endpoint replaces the first.
  if (std::string e = Fault::Parse(fault, f); !e.empty()) return e;
  faults[endpoint] = f;
  return {};
}

}  // namespace devserver
