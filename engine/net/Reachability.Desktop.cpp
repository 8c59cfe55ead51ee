/*
 * Makes DesktopReachability the system's Reachability, a new object per call.
 */
#include "engine/net/DesktopReachability.h"
#include "engine/net/Reachability.h"

namespace eng {

std::shared_ptr<Reachability> Reachability::System() { return std::make_shared<DesktopReachability>(); }

}  // namespace eng
