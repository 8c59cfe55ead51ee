// On the desktop the data folder is on disk: a committed write is kept already.
#include "engine/storage/StorageFlush.h"

namespace eng {

void StorageFlush::Request() {}

int StorageFlush::InFlight() { return 0; }

void StorageFlush::CheckAtLaunch() {}

}  // namespace eng
