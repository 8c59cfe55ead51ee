/*
 * Turns the archive's enum values into their member names and, for props and currencies, turns
 * names back into values. The reverse lookups compare against the output of ToString, so both
 * directions share one spelling.
 */
#include "Datas/ArchiveData/Enums.h"

std::string_view ToString(CurrencyType v) {
  switch (v) {
    case CurrencyType::None: return "None";
    case CurrencyType::Coin: return "Coin";
    case CurrencyType::Chip: return "Chip";
  }
  // Reached only by a number outside the enumeration, such as 7 cast to CurrencyType; it gives an
  // empty text instead of failing.
  return "";
}

std::string_view ToString(PropType v) {
  switch (v) {
    case PropType::None: return "None";
    case PropType::Replay: return "Replay";
    case PropType::Undo: return "Undo";
    case PropType::Hint: return "Hint";
    case PropType::AddEmptyTube: return "AddEmptyTube";
  }
  return "";
}

std::string_view ToString(SkinType v) {
  switch (v) {
    case SkinType::Wallpaper: return "Wallpaper";
    case SkinType::Tube: return "Tube";
    case SkinType::Ball: return "Ball";
  }
  return "";
}

std::string_view ToString(OrganicUserStatus v) {
  switch (v) {
    case OrganicUserStatus::unknown: return "unknown";
    case OrganicUserStatus::robot_user: return "robot_user";
    case OrganicUserStatus::non_robot_user: return "non_robot_user";
  }
  return "";
}

std::string_view ToString(PlayerGetAttributionStatus v) {
  switch (v) {
    case PlayerGetAttributionStatus::unknown: return "unknown";
    case PlayerGetAttributionStatus::attribution_user: return "attribution_user";
    case PlayerGetAttributionStatus::non_attribution_user: return "non_attribution_user";
  }
  return "";
}

std::string_view ToString(PlayerPermissionStatus v) {
  switch (v) {
    case PlayerPermissionStatus::unknown: return "unknown";
    case PlayerPermissionStatus::acceped: return "acceped";
    case PlayerPermissionStatus::rejected: return "rejected";
  }
  return "";
}

std::string_view ToString(RateReason v) {
  switch (v) {
    case RateReason::None: return "None";
    case RateReason::AfterCashout: return "AfterCashout";
    case RateReason::AfterLevelClear: return "AfterLevelClear";
  }
  return "";
}

// Tries the listed props in turn and needs an exact match, case included: "Undo" gives
// PropType::Undo, "undo" gives no value.
std::optional<PropType> PropTypeFromString(std::string_view name) {
  // A prop left out of this list could be written by name but not read back, so a new PropType
  // belongs here as well as in ToString.
  for (PropType p : {PropType::None, PropType::Replay, PropType::Undo, PropType::Hint, PropType::AddEmptyTube})
    if (ToString(p) == name) return p;
  return std::nullopt;
}

// "None" is a known name and gives CurrencyType::None; an unknown name gives no value, so callers
// can tell the two apart.
std::optional<CurrencyType> CurrencyTypeFromString(std::string_view name) {
  for (CurrencyType c : {CurrencyType::None, CurrencyType::Coin, CurrencyType::Chip})
    if (ToString(c) == name) return c;
  return std::nullopt;
}
