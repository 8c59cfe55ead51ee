#pragma once
// One withdrawal as the server lists it.
#include <cstdint>
#include <string>

struct CashoutRecordItemData {
  double amount = 0;
  int32_t status = 0;      // the server's status code
  std::string createDate;  // as the server sent it
};
