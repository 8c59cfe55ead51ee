/*
 * Gives typed access to the JSON configuration documents and computes the rewards based on them. A
 * getter fetches its document through Document, looks up the key and checks the type; a failure is
 * logged and yields an empty text, 0 or an empty list, so callers get no error to handle.
 * Documents and parsed lists stay in one shared cache until ResetCache. GetJsonConfigByName is the
 * separate asynchronous path, which loads a document into ConfigComponent, where later reads can
 * find it.
 */
#include "Helpers/JsonConfigHelper.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "BaseComponents/Config/ConfigComponent.h"
#include "Launcher/LaunchOptions.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kGlobal = "GlobalConfig";
constexpr const char* kAndroid = "AndroidSettingsConfig";
constexpr const char* kIos = "IosSettingsConfig";
constexpr const char* kValue = "ValueConfig";

// The shared pointers keep the documents alive while references to them are in use. An empty
// optional means the list has not been parsed successfully yet.
struct Cache {
  std::shared_ptr<const ConfigJson> global, android, ios, value;
  std::optional<std::vector<int32_t>> extraCoinRange, extraChipRange, normalInterval, robotInterval;
};

Cache& Kept() {
  static Cache cache;
  return cache;
}

// Stands in for a missing document, so the key lookup that follows fails in the ordinary way
// instead of meeting a null.
const ConfigJson& EmptyDocument() {
  static const ConfigJson empty = ConfigJson::object();
  return empty;
}

// Takes the document from the configuration service on first read and keeps it.
const ConfigJson& Document(std::shared_ptr<const ConfigJson>& kept, const char* name) {
  // Only a found document is kept; after a miss the next read asks the service again, so a
  // document loaded later is still picked up.
  if (!kept) kept = ConfigComponent::FindJsonConfig(name);
  if (!kept) {
    eng::Log::Errorf("配置文档 {} 不存在", name);
    return EmptyDocument();
  }
  return *kept;
}

// The returned pointer leads into the document and is valid only as long as that document is.
const ConfigJson* Key(const ConfigJson& doc, const char* docName, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end()) {
    eng::Log::Errorf("配置文档 {} 缺少键 {}", docName, key);
    return nullptr;
  }
  return &*it;
}

// Values are never logged: several of them are keys and tokens.
std::string Text(const ConfigJson& doc, const char* docName, const char* key) {
  const ConfigJson* value = Key(doc, docName, key);
  if (!value) return "";
  if (!value->is_string()) {
    eng::Log::Errorf("配置文档 {} 的键 {} 应为文本", docName, key);
    return "";
  }
  return value->get<std::string>();
}

int32_t Number(const ConfigJson& doc, const char* docName, const char* key) {
  const ConfigJson* value = Key(doc, docName, key);
  if (!value) return 0;
  // Unsigned values are compared as unsigned first: read as int64_t, 18446744073709551615 would
  // become -1 and pass the range test. A number written as 3.0 is not an integer type and is
  // refused.
  bool inRange = value->is_number_integer() &&
                 !(value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) &&
                 value->get<int64_t>() >= INT32_MIN && value->get<int64_t>() <= INT32_MAX;
  if (!inRange) {
    eng::Log::Errorf("配置文档 {} 的键 {} 应为32位整数", docName, key);
    return 0;
  }
  return static_cast<int32_t>(value->get<int64_t>());
}

// A list key of ValueConfig, split and parsed on first read and kept; a bad value is not kept, so
// every read reports it.
const std::vector<int32_t>& List(std::optional<std::vector<int32_t>>& kept, const char* key) {
  // Failures return this static list because the result is a reference; DrawFromRange then sees
  // fewer than two entries and gives 0.
  static const std::vector<int32_t> empty;
  if (kept) return *kept;
  const ConfigJson& doc = JsonConfigHelper::ValueConfig();
  const ConfigJson* value = Key(doc, kValue, key);
  if (!value) return empty;
  if (!value->is_string()) {
    eng::Log::Errorf("配置文档 {} 的键 {} 应为逗号分隔的数字文本", kValue, key);
    return empty;
  }
  std::string error;
  auto list = JsonConfigHelper::ParseIntList(value->get_ref<const std::string&>(), error);
  if (!list) {
    eng::Log::Errorf("配置文档 {} 的键 {} 无法读取: {}", kValue, key, error);
    return empty;
  }
  kept = std::move(list);
  return *kept;
}

int32_t DrawFromRange(const std::vector<int32_t>& range, const char* key) {
  if (range.size() < 2) {
    eng::Log::Errorf("配置文档 {} 的键 {} 应有最小值和最大值", kValue, key);
    return 0;
  }
  // Only the first two entries count, as minimum and maximum; further ones are ignored.
  return Utils::GetRandomValue(range[0], range[1]);
}

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Accepts one whole int32 with blanks around it: " +5 " gives 5, while "+-5", "++5", "+" and an
// empty piece give nothing.
std::optional<int32_t> ParseDecimal(std::string_view piece) {
  piece = Trim(piece);
  // One sign at most: from_chars takes a '-' itself but no '+'.
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    if (!piece.empty() && piece.front() == '-') return std::nullopt;
  }
  if (piece.empty() || piece.front() == '+') return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The end check refuses trailing characters, as in "12a", and the error code refuses values
  // beyond int32.
  if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// The sine of a float, as the nearest float to the exact value.
float SinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

}  // namespace

const ConfigJson& JsonConfigHelper::GlobalConfig() { return Document(Kept().global, kGlobal); }
const ConfigJson& JsonConfigHelper::AndroidConfig() { return Document(Kept().android, kAndroid); }
const ConfigJson& JsonConfigHelper::IosConfig() { return Document(Kept().ios, kIos); }
const ConfigJson& JsonConfigHelper::ValueConfig() { return Document(Kept().value, kValue); }

std::string JsonConfigHelper::feedback_email() { return Text(GlobalConfig(), kGlobal, "feedback_email"); }

std::string JsonConfigHelper::network_api() {
  // The command line's --server wins, so a local run can point the game at any reference server.
  // Endpoint names are appended directly, so an address given as "http://host:port" gets its
  // slash here; the configured address is taken as written.
  const std::string& server = LaunchOptions::Current().serverUrl;
  // An empty server text means no override, and testing it first keeps back() from being called on
  // an empty string.
  if (!server.empty()) return server.back() == '/' ? server : server + "/";
  return Text(AndroidConfig(), kAndroid, "network_api");
}
// This and the following readers down to the test id use the Android document with no platform
// switch.
std::string JsonConfigHelper::m_en_key() { return Text(AndroidConfig(), kAndroid, "network_api_key"); }
std::string JsonConfigHelper::pub_key() { return Text(AndroidConfig(), kAndroid, "pub_key"); }
int32_t JsonConfigHelper::RequestRepeatPeriod() { return Number(AndroidConfig(), kAndroid, "RequestRepeatPeriod"); }
std::string JsonConfigHelper::AttributionToken() { return Text(AndroidConfig(), kAndroid, "adjust_token"); }
std::string JsonConfigHelper::InterstitialAdUnitId() { return Text(AndroidConfig(), kAndroid, "iv_key"); }
std::string JsonConfigHelper::RewardedAdUnitId() { return Text(AndroidConfig(), kAndroid, "rv_key"); }
std::string JsonConfigHelper::BannerAdUnitId() { return Text(AndroidConfig(), kAndroid, "banner_key"); }
std::string JsonConfigHelper::m_Test_GAID_IDFV() { return Text(AndroidConfig(), kAndroid, "Test_GAID_IDFV"); }

int32_t JsonConfigHelper::checkAdTimes() { return Number(ValueConfig(), kValue, "CheckRobotAdTimes"); }
int32_t JsonConfigHelper::judgeTimes() { return Number(ValueConfig(), kValue, "GuessBallJudgeTimes"); }
int32_t JsonConfigHelper::BaseChipRewardCount() { return Number(ValueConfig(), kValue, "BaseChipRewardCount"); }
int32_t JsonConfigHelper::SYNC_CHIP_STEP() { return Number(ValueConfig(), kValue, "sync_chip_step"); }
int32_t JsonConfigHelper::PUSH_CHIP_STEP() { return Number(ValueConfig(), kValue, "push_chip_step"); }

const std::vector<int32_t>& JsonConfigHelper::ExtraCoinRange() { return List(Kept().extraCoinRange, "extra_coin_range"); }
const std::vector<int32_t>& JsonConfigHelper::ExtraChipRange() { return List(Kept().extraChipRange, "extra_chip_range"); }
const std::vector<int32_t>& JsonConfigHelper::NormalInterval() { return List(Kept().normalInterval, "NormalAdsInterval"); }
const std::vector<int32_t>& JsonConfigHelper::RobotInterval() { return List(Kept().robotInterval, "RobotAdsInterval"); }

int32_t JsonConfigHelper::GetChipsRandomFactor() { return Utils::GetRandomValue(7, 10); }
int32_t JsonConfigHelper::SettleRandomFactor() { return Utils::GetRandomValue(7, 10); }

int32_t JsonConfigHelper::GetChipTubeRewardCount() { return DrawFromRange(ExtraChipRange(), "extra_chip_range"); }
int32_t JsonConfigHelper::GetExtraCoinsRewardCount() { return DrawFromRange(ExtraCoinRange(), "extra_coin_range"); }

// Scales the base reward by a factor that climbs along a quarter sine from 1 to the colour count,
// steeply at first and then flattening. With 5 colours and a base of 10, one reward time gives 10,
// three give (4 * sin(pi / 4) + 1) * 10 = 38.28, so 38, and five or more give 50.
int32_t JsonConfigHelper::TubeRewardCount(int32_t colorCount, int32_t rewardTimes, int32_t baseCount) {
  // Single precision throughout, as the reward has always been computed; the sine argument's
  // constant is a float's nearest value of pi / 2.
  const float n = static_cast<float>(colorCount);
  const float t = static_cast<float>(rewardTimes);
  float factor;
  // Taking this case first means the sine branch has at least 2 times and so at least 3 colours,
  // which keeps its divisor n - 1 from being zero.
  if (rewardTimes < 2)
    factor = 1.0f;
  else if (rewardTimes < colorCount)
    factor = (n - 1.0f) * SinF((t - 1.0f) / (n - 1.0f) * 1.5707964f) + 1.0f;
  else
    factor = n;
  const float reward = factor * static_cast<float>(baseCount);
  // Halves go to the even neighbour (the default rounding mode); out-of-range results are clamped
  // rather than left to an undefined conversion.
  const float rounded = std::nearbyint(reward);
  if (std::isnan(rounded)) return 0;
  if (rounded <= -2147483648.0f) return INT32_MIN;
  // The bound is 2 to the power 31 because a float cannot hold 2147483647 exactly; the next float
  // below is 2147483520, which converts without trouble.
  if (rounded >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(rounded);
}

// Splits at commas and gives all the numbers or none: "7, 10" becomes 7 and 10, while "7,,10",
// "7," and an empty text fail on their empty piece. The error text is written only on failure.
std::optional<std::vector<int32_t>> JsonConfigHelper::ParseIntList(std::string_view text, std::string& error) {
  std::vector<int32_t> out;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    auto value = ParseDecimal(piece);
    if (!value) {
      // The piece number counts from 0, and the quoted text is cut to 32 characters to keep the
      // message short.
      error = "piece " + std::to_string(out.size()) + " (\"" + std::string(piece.substr(0, 32)) +
              "\") is not a decimal whole number";
      return std::nullopt;
    }
    out.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// Drops the documents and parsed lists together, so the next reads fetch afresh. List references
// handed out earlier, such as from ExtraCoinRange, must not be used after this.
void JsonConfigHelper::ResetCache() { Kept() = Cache{}; }

// The name is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's string. The result is null when loading or filing fails.
eng::Task<std::shared_ptr<const ConfigJson>> JsonConfigHelper::GetJsonConfigByName(std::string name) {
  if (auto loaded = ConfigComponent::FindJsonConfig(name)) co_return loaded;
  const ConfigAssetSource& source = ConfigComponent::AssetSource();
  if (!source.loadText) {
    eng::Log::Errorf("配置文档 {} 无法加载: 没有资源来源", name);
    co_return nullptr;
  }
  std::optional<std::string> text = co_await source.loadText(name);
  if (!text) {
    eng::Log::Errorf("配置文档 {} 加载失败", name);
    co_return nullptr;
  }
  // Another load may have filed it while this one waited.
  if (auto loaded = ConfigComponent::FindJsonConfig(name)) co_return loaded;
  // The text is filed first and then looked up, so the caller shares the stored document instead
  // of holding a separate one.
  if (!ConfigComponent::AddJsonConfig(name, *text)) co_return nullptr;
  co_return ConfigComponent::FindJsonConfig(name);
}
