#pragma once
// The prop table: price, amount per purchase (also the starting count of a fresh archive) and the
// shown texts of each prop. One entry per prop type.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Datas/ArchiveData/Enums.h"

struct PropItemConfig {
  std::string propName;  // shown name
  PropType propType = PropType::None;
  int32_t coinPrice = 0;  // price in coins
  int32_t getAmount = 0;  // props given by one purchase; 0 makes the prop free to use
  std::string propDesc;   // shown description
};

class PropConfig {
 public:
  std::vector<PropItemConfig> propItemConfigs;

  // The table from its JSON text: an array of entries. None, with the reason in error, when the text
  // is no such table.
  static std::optional<PropConfig> FromJson(std::string_view text, std::string& error);

  // The loaded prop table (empty before the configuration is loaded).
  static const std::vector<PropItemConfig>& GetPropConfig();
  // The first entry of that type; none (logged) when the table has no entry for it.
  static const PropItemConfig* GetPropConfig(PropType propType);

  // Forgets the table taken from the configuration service, so the next look-up takes it again.
  static void ResetCache();
};
