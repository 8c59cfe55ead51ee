// Accessors over the server and attribution state; the other network fields are worked on
// through the record itself.
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "engine/core/Log.h"

// Null when no archive is loaded, and also when the loaded one has no network record. The caller
// shares the archive's own record, so changes to its fields need no call to SetNetworkData.
std::shared_ptr<NetworkData> ArchiveDataHelper::NetworkData() {
  return ArchiveComponent::Data ? ArchiveComponent::Data->networkData : nullptr;
}

// Replaces the whole record; passing null leaves the archive without one.
void ArchiveDataHelper::SetNetworkData(std::shared_ptr<::NetworkData> data) {
  if (ArchiveComponent::Data) {
    ArchiveComponent::Data->networkData = std::move(data);
  } else {
    // The setter returns nothing, so this log entry is the only sign that the record was dropped.
    eng::Log::Error("No save archive is loaded: the change to networkData is lost");
  }
}

PlayerGetAttributionStatus ArchiveDataHelper::AttributionStatus() { return NetworkRead().m_player_attribution_status; }
void ArchiveDataHelper::SetAttributionStatus(PlayerGetAttributionStatus status) {
  // The leading :: names the struct, because inside ArchiveDataHelper the plain name means the
  // method.
  if (::NetworkData* d = NetworkWrite()) d->m_player_attribution_status = status;
}

bool ArchiveDataHelper::IsAttributionPlayer() { return NetworkRead().m_is_attribution_player; }
void ArchiveDataHelper::SetIsAttributionPlayer(bool on) {
  if (::NetworkData* d = NetworkWrite()) d->m_is_attribution_player = on;
}

int64_t ArchiveDataHelper::LastEndTime() { return NetworkRead().m_last_endTime; }
void ArchiveDataHelper::SetLastEndTime(int64_t time) {
  if (::NetworkData* d = NetworkWrite()) d->m_last_endTime = time;
}

int32_t ArchiveDataHelper::TimePeriodIndex() { return NetworkRead().m_period_index; }
void ArchiveDataHelper::SetTimePeriodIndex(int32_t index) {
  if (::NetworkData* d = NetworkWrite()) d->m_period_index = index;
}
