#pragma once
// The start layout of a level, as generated and kept in the save archive until the level is won.
#include <cstdint>
#include <memory>
#include <vector>

#include "Datas/GameLevel/TubeData.h"

struct PresetLevelData {
  std::vector<TubeData> tubes;  // board order
  int32_t ColorCount = 0;       // ball colours of the level, chip tubes not counted

  // Same tubes in the same order with the same balls; ColorCount is not compared. None is unequal.
  bool IsContentEqual(const PresetLevelData* other) const;
  bool IsContentEqual(const std::shared_ptr<PresetLevelData>& other) const { return IsContentEqual(other.get()); }
};
