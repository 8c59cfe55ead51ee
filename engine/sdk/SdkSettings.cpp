/*
 * Reads settings from text and stores them through a table that maps each key to a checking
 * setter. ToObject brings both accepted forms, a JSON object or a pair list, to one JSON object,
 * and ApplyKey then looks up every key and runs its setter. Apply works on a copy and takes all or
 * nothing, while ApplyFile writes straight into the settings and collects the refusals. A setter
 * leaves its field alone when it refuses, and both ways build on that.
 */
#include "engine/sdk/SdkSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// One key: how to store a JSON value into the settings; false when the value has the wrong kind.
using Setter = std::function<bool(SdkSettings&, const Json&)>;

// Makes a setter for one decimal field, holding the member pointer and the limits by value so that
// it can live in the table. Whole numbers are taken too, so start_delay=1 works, but a quoted "1"
// is not.
Setter Number(double SdkSettings::*field, double min, double max) {
  return [=](SdkSettings& s, const Json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Written so that a value that is not a number (nan) is refused along with those out of range.
    if (!(d >= min && d <= max)) return false;
    s.*field = d;
    return true;
  };
}

// A whole number of JSON within [min, max]; a value past the signed 64-bit range is refused, not
// wrapped round to a small one.
std::optional<int64_t> WholeIn(const Json& v, int64_t min, int64_t max) {
  // The JSON parser stores whole numbers without a minus sign as unsigned, while the pair list
  // supplies signed ones, so both kinds must be handled. This branch does not test min, which
  // relies on callers passing a min of 0 or below.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  // A number written as 3.0 is a decimal in JSON and is refused here.
  if (!v.is_number_integer()) return std::nullopt;
  int64_t i = v.get<int64_t>();
  if (i < min || i > max) return std::nullopt;
  return i;
}

// The upper limit is that of a 32-bit int, so the cast below cannot change the value.
Setter Integer(int SdkSettings::*field, int min) {
  return [=](SdkSettings& s, const Json& v) {
    auto whole = WholeIn(v, min, INT32_MAX);
    if (!whole) return false;
    s.*field = static_cast<int>(*whole);
    return true;
  };
}

Setter Flag(bool SdkSettings::*field) {
  return [=](SdkSettings& s, const Json& v) {
    if (v.is_boolean()) {
      s.*field = v.get<bool>();
      return true;
    }
    // Besides true and false, the whole numbers 0 and 1 are taken; 2 or the text "yes" is refused.
    if (auto whole = WholeIn(v, 0, 1)) {
      s.*field = *whole == 1;
      return true;
    }
    return false;
  };
}

Setter Text(std::string SdkSettings::*field) {
  return [=](SdkSettings& s, const Json& v) {
    // The pair list turns ad_network=12 into a number, which is refused here; the JSON form can
    // pass it as "12".
    if (!v.is_string()) return false;
    s.*field = v.get<std::string>();
    return true;
  };
}

// The table is built on the first call and shared afterwards. A new field needs an entry here to
// be settable and one in Describe to show up in the log.
const std::map<std::string, Setter, std::less<>>& Keys() {
  static const std::map<std::string, Setter, std::less<>> keys = {
      {"start_delay", Number(&SdkSettings::startDelay, 0, 3600)},
      {"load_latency", Number(&SdkSettings::loadLatency, 0, 3600)},
      {"fill_rate", Number(&SdkSettings::fillRate, 0, 1)},
      {"fail_loads", Integer(&SdkSettings::failLoads, 0)},
      {"inventory", Integer(&SdkSettings::inventory, -1)},
      {"display_fail", Flag(&SdkSettings::displayFail)},
      {"interstitial_seconds", Number(&SdkSettings::interstitialSeconds, 0, 3600)},
      {"rewarded_seconds", Number(&SdkSettings::rewardedSeconds, 0, 3600)},
      {"auto_close", Flag(&SdkSettings::autoClose)},
      {"ecpm", Number(&SdkSettings::ecpm, 0, 1e6)},
      {"ad_network", Text(&SdkSettings::adNetwork)},
      {"seed",
       [](SdkSettings& s, const Json& v) {
         // Has its own setter because the field is unsigned: it takes values up to 4294967295,
         // beyond the limit Integer sets.
         auto whole = WholeIn(v, 0, UINT32_MAX);
         if (!whole) return false;
         s.seed = static_cast<uint32_t>(*whole);
         return true;
       }},
      {"attribution_network", Text(&SdkSettings::attributionNetwork)},
      {"attribution_delay", Number(&SdkSettings::attributionDelay, 0, 3600)},
      {"attribution_missing", Flag(&SdkSettings::attributionMissing)},
  };
  return keys;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the caller's text, empty when there is nothing but blanks.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A value of the pair list as JSON: booleans, whole and decimal numbers, otherwise text.
Json PairValue(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  int64_t whole = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
  // The number must use up the whole text: "1.5" stops at the dot and is tried as a decimal next,
  // and "12abc" ends up as text. Digits too many for 64 bits also go on to the decimal attempt.
  if (ec == std::errc() && p == text.data() + text.size()) return whole;
  double d = 0;
  auto [q, ec2] = FromChars(text.data(), text.data() + text.size(), d);
  if (ec2 == std::errc() && q == text.data() + text.size()) return d;
  return std::string(text);
}

// The text as a JSON object of key and value; none, with the reason, when it is neither form.
std::optional<Json> ToObject(std::string_view text, std::string& error) {
  text = Trim(text);
  // The first character that is not blank decides the form, so a broken JSON object is never tried
  // as a pair list.
  if (!text.empty() && text.front() == '{') {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      error = "the SDK settings are not a JSON object";
      return std::nullopt;
    }
    return doc;
  }
  // An empty text gives an empty object, which changes nothing and is no error.
  Json doc = Json::object();
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view pair = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Doubled or trailing commas are harmless: "a=1,,b=2," holds two pairs.
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      error = fmt::format("\"{}\" is no key=value pair", pair);
      return std::nullopt;
    }
    // Split at the first equals sign, so "k=a=b" gives k the text "a=b". A key given twice keeps
    // its last value.
    doc[std::string(Trim(pair.substr(0, eq)))] = PairValue(Trim(pair.substr(eq + 1)));
  }
  return doc;
}

// Stores one key into next; empty when taken, else why not.
std::string ApplyKey(SdkSettings& next, const std::string& key, const Json& value) {
  auto it = Keys().find(key);
  if (it == Keys().end()) return fmt::format("unknown SDK setting \"{}\"", key);
  if (it->second(next, value)) return {};
  // A value that is not UTF-8 is shown with stand-in characters (it has no JSON text of its own).
  const bool notANumber = value.is_number_float() && std::isnan(value.get<double>());
  // JSON has no form for nan and dump would print null, so the message names it directly.
  return fmt::format("SDK setting \"{}\" cannot take {}", key,
                     notANumber ? std::string("nan") : value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

bool SdkSettings::Apply(std::string_view text, std::string& error) {
  auto doc = ToObject(text, error);
  if (!doc) return false;
  // Keys are stored into a copy, so a refusal halfway drops those already taken. They are visited
  // in alphabetical order, not in that of the text, and the first refused one is reported.
  SdkSettings next = *this;
  for (const auto& [key, value] : doc->items()) {
    if (std::string refused = ApplyKey(next, key, value); !refused.empty()) {
      error = std::move(refused);
      return false;
    }
  }
  *this = next;
  return true;
}

std::vector<std::string> SdkSettings::ApplyFile(const std::string& path) {
  std::ifstream in(path);
  // A file that cannot be opened counts as absent and yields no refusals.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<Json> doc = ToObject(text.str(), error);
  if (!doc) return {error + ", so none of it is used"};
  std::vector<std::string> refused;
  for (const auto& [key, value] : doc->items()) {
    // Written straight into these settings: a refused key keeps its value and the keys after it
    // are still tried.
    if (std::string why = ApplyKey(*this, key, value); !why.empty()) refused.push_back(std::move(why));
  }
  return refused;
}

void SdkSettings::ApplyAutoplay() {
  // Any name but "Organic" makes LocalAttribution report a campaign. Settings not named here, such
  // as load_latency or fail_loads, keep what the earlier sources gave them.
  attributionNetwork = "Autoplay";
  autoClose = true;
  interstitialSeconds = 1;
  rewardedSeconds = 1;
  Log::Info(
      "Autoplay: the attribution answer names the network \"Autoplay\" (an attributed install, never offered the "
      "guess-ball check) and ads close themselves after 1 s");
}

std::string SdkSettings::Describe() const {
  // Values are matched to the placeholders by position, so the arguments must keep the order of
  // the names.
  return fmt::format(
      "start_delay={} load_latency={} fill_rate={} fail_loads={} inventory={} display_fail={} "
      "interstitial_seconds={} rewarded_seconds={} auto_close={} ecpm={} ad_network={} seed={} "
      "attribution_network={} attribution_delay={} attribution_missing={}",
      startDelay, loadLatency, fillRate, failLoads, inventory, displayFail, interstitialSeconds, rewardedSeconds,
      autoClose, ecpm, adNetwork, seed, attributionNetwork, attributionDelay, attributionMissing);
}

}  // namespace eng
