#pragma once
// Typed access to the JSON configuration documents, and the reward numbers that depend on them.
// Documents and the list values are read once and kept; scalar keys are read at every call, so a
// changed document is seen at once. Every key is required: an absent document or key, a value of the
// wrong kind or a list piece that is not a decimal number is logged as an error at the read, and the
// read yields an empty value ("", 0 or an empty list) instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/ConfigJsonReader.h"
#include "engine/task/Task.h"

class JsonConfigHelper {
 public:
  // The documents (an empty object, logged, when the document is not loaded).
  static const ConfigJson& GlobalConfig();
  static const ConfigJson& AndroidConfig();
  static const ConfigJson& IosConfig();
  static const ConfigJson& ValueConfig();

  // GlobalConfig
  static std::string feedback_email();
  // AndroidSettingsConfig
  static std::string network_api();  // the --server address of the launch options (with a final "/"), when given
  static std::string m_en_key();
  static std::string pub_key();
  static int32_t RequestRepeatPeriod();  // seconds
  static std::string AttributionToken();
  static std::string InterstitialAdUnitId();
  static std::string RewardedAdUnitId();
  static std::string BannerAdUnitId();
  static std::string m_Test_GAID_IDFV();
  // ValueConfig
  static int32_t checkAdTimes();
  static int32_t judgeTimes();
  static int32_t BaseChipRewardCount();
  static int32_t SYNC_CHIP_STEP();
  static int32_t PUSH_CHIP_STEP();
  static const std::vector<int32_t>& ExtraCoinRange();  // minimum, maximum
  static const std::vector<int32_t>& ExtraChipRange();  // minimum, maximum
  static const std::vector<int32_t>& NormalInterval();
  static const std::vector<int32_t>& RobotInterval();

  // Fixed values.
  static int32_t GuessBallPeriod() { return 6; }             // hours
  static int32_t RATE_AFTER_CASHOUT_COUNT() { return 5000; }  // chips
  static int32_t PUSH_TARGET() { return 500000; }             // chips
  static int32_t GetChipsRandomFactor();                      // uniform 7..10
  static int32_t SettleRandomFactor();                        // uniform 7..10

  // Chips for the sorted ordinary tube just rewarded in the current level (0, logged, without a
  // level layout).
  static int32_t GetTubeRewardCount();
  // Uniform draws from "extra_chip_range" and "extra_coin_range" (0, logged, when the range is bad).
  static int32_t GetChipTubeRewardCount();
  static int32_t GetExtraCoinsRewardCount();

  // The tube reward for colorCount colours when this is the rewardTimes-th ordinary tube of the
  // level: baseCount for the first, rising along a quarter sine to colorCount x baseCount from the
  // colorCount-th on. colorCount must be positive.
  static int32_t TubeRewardCount(int32_t colorCount, int32_t rewardTimes, int32_t baseCount);

  // The document of that name: the loaded one, or else the text asset at that location, parsed and
  // kept. None (logged) when it cannot be loaded or is no JSON object.
  static eng::Task<std::shared_ptr<const ConfigJson>> GetJsonConfigByName(std::string name);

  // Pure readers, shared with the accessors.
  // The decimal int32 pieces of a comma-separated text ("5,10" -> {5, 10}); none, with the reason in
  // error, when a piece is not a decimal number. Blanks around a piece are allowed.
  static std::optional<std::vector<int32_t>> ParseIntList(std::string_view text, std::string& error);

  // Forgets the kept documents and lists (tests, and a fresh load).
  static void ResetCache();
};
