#pragma once
// The open parameter of the test-ad panel: which kind of ad it stands in for, the placement's
// description, and the caller's callback (kept for the caller; the panel reports through the ad
// manager's slot of that kind).
#include <functional>
#include <string>

#include "Events/AdType.h"

struct TestAdParams {
  ::AdType adType = ::AdType::None;
  std::string adDesc = "";
  std::function<void(bool)> adCallback;
};
