#pragma once
// Reads the decoded "record" data into the archive's withdrawal history.
#include <memory>

#include <nlohmann/json.hpp>

#include "Datas/ArchiveData/CashoutRecordData.h"

class CashoutRecordReader {
 public:
  // "total" and "list" (each entry's "amount", "status", "createDate"); throws std::runtime_error
  // when the data is not an object or a member is of the wrong kind. A missing list reads as none.
  static std::shared_ptr<CashoutRecordData> FromJson(const nlohmann::ordered_json& data);
};
