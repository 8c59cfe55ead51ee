#pragma once
// The last cash-out history fetched from the server.
#include <cstdint>
#include <optional>
#include <vector>

#include "Datas/ArchiveData/CashoutRecordItemData.h"

struct CashoutRecordData {
  int32_t total = 0;
  std::optional<std::vector<CashoutRecordItemData>> list;  // new: no list
};
