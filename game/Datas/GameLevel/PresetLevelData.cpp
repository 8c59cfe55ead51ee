/*
 * Compares two start layouts tube by tube, so tube order and ball order both count.
 */
#include "Datas/GameLevel/PresetLevelData.h"

bool PresetLevelData::IsContentEqual(const PresetLevelData* other) const {
  if (other == nullptr) return false;
  // Equal sizes keep the index below within both lists.
  if (tubes.size() != other->tubes.size()) return false;
  for (size_t i = 0; i < tubes.size(); ++i) {
    if (tubes[i].colors != other->tubes[i].colors) return false;
  }
  return true;
}
