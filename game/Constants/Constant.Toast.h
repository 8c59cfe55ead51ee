#pragma once
// Short messages shown to the player as toasts.
#include <string_view>

namespace Constant::Toast {

inline constexpr std::string_view DefaultErrorMsg = "Request timeout";            // a server request failed
inline constexpr std::string_view AdFailMsg = "Ad is not ready or available now";  // a rewarded ad cannot play

}  // namespace Constant::Toast
