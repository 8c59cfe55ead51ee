// The tube reward of the level in progress, read from the save: the part of JsonConfigHelper that
// depends on the archive.
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "engine/core/Log.h"

int32_t JsonConfigHelper::GetTubeRewardCount() {
  const int32_t colorCount = ArchiveDataHelper::ChipRewardCount();
  if (colorCount <= 0) {  // no layout (a negative count is a broken one)
    eng::Log::Error("请检查关卡数据生成");
    return 0;
  }
  return TubeRewardCount(colorCount, ArchiveDataHelper::ChipRewardTimes(), BaseChipRewardCount());
}
