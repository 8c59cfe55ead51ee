#pragma once
// In-memory values shared by the network code and the wallet screens; never saved, empty at every
// launch.
#include <cstdint>
#include <memory>

#include "Datas/ApiData/AmountApiData.h"
#include "Network/ChipConversion.h"

struct NetworkTempData {
  static inline std::shared_ptr<AmountApiData> amountData;  // the last decoded "quota"
  static inline int32_t chip_sync_value = 0;          // chips at the last sync with the server
  static inline int32_t chip_sync_change_value = 0;
  static inline int32_t chip_push_value = 0;          // chips at the last chip notice
  static inline int32_t chip_push_change_value = 0;
  static inline bool need_refresh_amount = false;     // the balance changed on the server

  static void Reset() {
    amountData.reset();
    chip_sync_value = chip_sync_change_value = chip_push_value = chip_push_change_value = 0;
    need_refresh_amount = false;
    ChipConversion::Reset();
  }
};
