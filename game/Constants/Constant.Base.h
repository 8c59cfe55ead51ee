#pragma once
// Fixed values shared by several parts of the game: the asset package.
#include <string_view>

namespace Constant::Base {

// The one asset package of the game; configuration, art, sounds and scenes all live in it.
inline constexpr std::string_view PackageName = "DefaultPackage";

}  // namespace Constant::Base
