#pragma once
// Server login state, device identifiers, attribution and the cash-out history. The strings are
// none in a new record (and in an archive stored without this record); a fresh archive holds "".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Datas/ArchiveData/CashoutRecordData.h"
#include "Datas/ArchiveData/Enums.h"

struct NetworkData {
  std::optional<std::string> m_api_token;  // the access token; stored protected, held in the clear
  std::optional<std::string> m_uid;
  std::optional<std::string> m_account;    // withdrawal e-mail
  bool m_is_proxy_available = false;
  bool m_is_region_valid = false;
  std::optional<std::string> m_gaid;
  std::optional<std::string> m_idfv;
  std::optional<std::string> m_idfa;
  std::optional<std::string> m_adjustId;
  PlayerGetAttributionStatus m_player_attribution_status = PlayerGetAttributionStatus::unknown;
  bool m_is_attribution_player = false;
  std::shared_ptr<CashoutRecordData> m_cashout_records;
  bool m_need_refresh_records = false;
  int64_t m_last_endTime = 0;  // end of the current chip period, as the server gave it
  int32_t m_period_index = 0;
};
