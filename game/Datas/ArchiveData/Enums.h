#pragma once
// The save archive's enumerations. They are stored as integers; prop names key the prop counts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CurrencyType : int32_t { None = 0, Coin = 1, Chip = 2 };
enum class PropType : int32_t { None = 0, Replay = 1, Undo = 2, Hint = 3, AddEmptyTube = 4 };
enum class SkinType : int32_t { Wallpaper = 0, Tube = 1, Ball = 2 };
enum class OrganicUserStatus : int32_t { unknown = 0, robot_user = 1, non_robot_user = 2 };
enum class PlayerGetAttributionStatus : int32_t { unknown = 0, attribution_user = 1, non_attribution_user = 2 };
enum class PlayerPermissionStatus : int32_t { unknown = 0, acceped = 1, rejected = 2 };
enum class RateReason : int32_t { None = 0, AfterCashout = 1, AfterLevelClear = 2 };
// Steps of the guide; the archive keeps the ones already done.
enum class GuideStep : int32_t { None = 0, GuideCashout = 1 };

// Member names, as the archive and the sprite names spell them.
std::string_view ToString(CurrencyType v);
std::string_view ToString(PropType v);
std::string_view ToString(SkinType v);
std::string_view ToString(OrganicUserStatus v);
std::string_view ToString(PlayerGetAttributionStatus v);
std::string_view ToString(PlayerPermissionStatus v);
std::string_view ToString(RateReason v);

std::optional<PropType> PropTypeFromString(std::string_view name);
std::optional<CurrencyType> CurrencyTypeFromString(std::string_view name);
