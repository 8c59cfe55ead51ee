#pragma once
// Settings of the reference server: defaults here, then a JSON settings file, then the command
// line. Every default lives in this one struct.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/devserver/DevFaults.h"

namespace devserver {

struct DevSettings {
  // Default of the shared request key; the game's "network_api_key" setting must hold the same
  // text. Change both together (or pass --key).
  static constexpr const char* kDefaultApiKey = "tulvanor-dev-key";

  std::string apiKey = kDefaultApiKey;  // key text; the AES key is derived from it
  std::string pubKey;                   // "pubKey" that registrations must send; empty accepts any
  bool regionValid = true;              // "region" verdict given at registration
  bool proxyAllowed = false;            // "proxy" verdict given at registration
  double dollarsPerChip = 0.0001;       // rate at which a period's chips become dollars
  double minPayout = 10.0;              // smallest withdrawal, dollars ("limitAmount")
  std::int64_t chipTarget = 500000;     // chip goal shown by the game ("target")
  // Seconds a withdrawal stays Submitted, Reviewing, Approved and Paying before moving on.
  std::vector<std::int64_t> statusSeconds = {60, 300, 300, 300};
  std::string payoutOutcome = "paid";   // how new withdrawals end: "paid", "rejected" or "failed"
  std::string dbPath = "devserver.sqlite";
  int port = 8787;                      // 0 picks a free port
  std::int64_t clockOffsetSeconds = 0;  // shifts the server's clock (tests, period boundaries)
  bool adminClock = false;              // enables POST /admin/advance to move the clock
  // Endpoint name -> the fault its requests are answered with (DevFaults.h).
  std::map<std::string, Fault> faults;

  // Empty when usable, else what is wrong.
  std::string Validate() const;
  // Reads the members present in a JSON settings file over the current values. Empty on success.
  std::string LoadFile(const std::string& path);
  // Adds "ENDPOINT=FAULT" (the command line's form). Empty on success.
  std::string AddFault(const std::string& endpointAndFault);
  std::string AddFault(const std::string& endpoint, const std::string& fault);
};

}  // namespace devserver
