#pragma once
// The server's endpoint names. A request's address is the base address followed directly by the
// name, so the base address carries whatever separator the server needs.
#include <string_view>

struct UrlEndpoint {
  static constexpr std::string_view Init = "setup";         // register the device, get a token
  static constexpr std::string_view BindAccount = "link";   // bind the withdrawal account
  static constexpr std::string_view Payout = "claim";       // request a withdrawal
  static constexpr std::string_view Record = "record";      // list withdrawals
  static constexpr std::string_view Amount = "quota";       // balance and current chip period
  static constexpr std::string_view SyncScore = "plus";     // report the chip count
  static constexpr std::string_view Notify = "notify";      // report the push token
};
