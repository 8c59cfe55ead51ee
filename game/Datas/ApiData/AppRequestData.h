#pragma once
// The result of one server operation. The API client owns one shared record that its operations
// take turns on (m_is_requesting marks it taken); callers read it during their callback only and
// keep a Copy when they need it later.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/task/Task.h"

class AppRequestData {
 public:
  int32_t m_code = 0;       // the reply's "code"; 0 when no reply was read
  std::string m_msg;        // the reply's "message" (link, claim) or "Request timeout"
  std::shared_ptr<const nlohmann::ordered_json> m_data;  // decoded "data" of a successful reply
  bool m_is_requesting = false;

  void Reset();
  // Ends once the record is free: checks every 0.1 s of real time, then waits one more frame.
  eng::Task<void> WaitRequest();
  // Copies code, message and data (the same JSON object); the in-use flag stays as it is.
  void Copy(const AppRequestData& data);
  std::shared_ptr<AppRequestData> Copy() const;
};
