#pragma once
// How many of each prop the player owns. Stored keyed by the prop's name.
#include <cstdint>
#include <map>

#include "Datas/ArchiveData/Enums.h"

struct PropData {
  std::map<PropType, int32_t> propCountDict;  // new: empty; a count is made on its first read
};
