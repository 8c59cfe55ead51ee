#pragma once
// The player's coin and chip balances.
#include <cstdint>

struct CurrencyData {
  int32_t Coin = 0;  // never below 0 after a write through ArchiveDataHelper
  int32_t Chip = 0;  // the server's figure overrides it
};
