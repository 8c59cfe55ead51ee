/*
 * Builds the prop table from JSON text and answers look-ups on the loaded one. FromJson only
 * returns a table and does not install it. Both GetPropConfig forms go through Table(), which
 * shares ownership of the table held by ConfigComponent::propConfig.
 */
#include "Configs/PropConfig.h"

#include "BaseComponents/Config/ConfigComponent.h"
#include "Configs/ConfigJsonReader.h"
#include "engine/core/Log.h"

namespace {

bool ReadPropItemConfig(ConfigJsonReader::Record& r, PropItemConfig& d) {
  return r.Text("propName", d.propName) && r.Enum("propType", d.propType, &PropTypeFromString) &&
         r.Int32("coinPrice", d.coinPrice) && r.Int32("getAmount", d.getAmount) && r.Text("propDesc", d.propDesc);
}

// The table is taken from the configuration service on first use and kept for the run.
std::shared_ptr<const PropConfig>& KeptTable() {
  static std::shared_ptr<const PropConfig> kept;
  return kept;
}

const PropConfig* Table() {
  auto& kept = KeptTable();
  // An empty pointer is not kept, so look-ups made before the table is loaded try the service
  // again next time.
  if (!kept) kept = ConfigComponent::propConfig;
  return kept.get();
}

}  // namespace

std::optional<PropConfig> PropConfig::FromJson(std::string_view text, std::string& error) {
  auto json = ConfigJsonReader::Parse(text, error);
  if (!json) return std::nullopt;
  auto list = ConfigJsonReader::List<PropItemConfig>(*json, "PropConfig", ReadPropItemConfig, error);
  if (!list) return std::nullopt;
  PropConfig config;
  config.propItemConfigs = std::move(*list);
  return config;
}

const std::vector<PropItemConfig>& PropConfig::GetPropConfig() {
  static const std::vector<PropItemConfig> empty;
  const PropConfig* table = Table();
  return table ? table->propItemConfigs : empty;
}

// The returned pointer points into the kept table and is valid only as long as that table has an
// owner.
const PropItemConfig* PropConfig::GetPropConfig(PropType propType) {
  for (const PropItemConfig& item : GetPropConfig())
    if (item.propType == propType) return &item;
  eng::Log::Error("该页面没有在PropConfig进行配置！！！");
  return nullptr;
}

// Drops only this file's share; the table itself goes when no other owner is left.
void PropConfig::ResetCache() { KeptTable().reset(); }
