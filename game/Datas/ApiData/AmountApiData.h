#pragma once
// The balance and the current chip period, as the "quota" reply decodes.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct AmountApiData {
  int32_t target = 0;        // chip goal of the notices and the wallet's progress
  int32_t reward = 0;        // the server's chip count; becomes the player's
  std::string account;       // bound withdrawal e-mail; empty when none
  double amount = 0;         // balance, dollars
  double displayAmount = 0;  // shown while amount is below limitAmount
  double limitAmount = 0;    // smallest withdrawal
  double eLimitAmount = 0;
  int64_t nowTime = 0;
  int64_t endTime = 0;       // end of the current chip period, Unix milliseconds

  // Reads a decoded "quota" object; throws std::runtime_error when it is not an object, has no
  // "account", or has a member of the wrong kind.
  static AmountApiData FromJson(const nlohmann::ordered_json& data);
};
