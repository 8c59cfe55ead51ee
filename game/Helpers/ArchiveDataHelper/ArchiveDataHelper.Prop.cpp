/*
 * Keeps prop counts in the save archive: a read fills in a missing count from the configuration,
 * and an update adds to it and can announce the change. Both go through PropWrite, so without a
 * loaded archive nothing is stored.
 */
#include <algorithm>

#include "BaseComponents/Event/EventComponent.h"
#include "Configs/PropConfig.h"
#include "Configs/TestConfig.h"
#include "Events/PropCountChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"

int32_t ArchiveDataHelper::GetPropCount(PropType type) {
  PropData* d = PropWrite();
  if (!d) return 0;
  auto it = d->propCountDict.find(type);
  if (it != d->propCountDict.end()) return it->second;
  // First read: the player starts with the configured amount. Without a configuration entry
  // (logged by the configuration) no count is made.
  const PropItemConfig* config = PropConfig::GetPropConfig(type);
  if (!config) return 0;
  d->propCountDict[type] = config->getAmount;
  return config->getAmount;
}

void ArchiveDataHelper::UpdatePropCount(PropType type, int32_t add, bool sendEvent) {
  if (add < 0 && TestConfig::Instance && TestConfig::Instance->IsInfiniteProp()) add = 0;
  int32_t count = GetPropCount(type);
  if (PropData* d = PropWrite()) {
    // Added in 64 bits so it cannot overflow: 2147483647 plus 1 is clamped back to 2147483647.
    int64_t sum = static_cast<int64_t>(count) + add;
    d->propCountDict[type] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  }
  // The event carries the change, not the new count.
  if (sendEvent) EventComponent::SendEvent(PropCountChangeEvent::Create(type, add));
}
