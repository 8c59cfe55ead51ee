/*
 * Turns the panel table's JSON text into PanelConfigData records, with ConfigJsonReader doing the
 * parsing, the walk over the array and the error texts.
 */
#include "Configs/PanelConfig.h"

#include "Configs/ConfigJsonReader.h"

namespace {

bool ReadPanelConfigData(ConfigJsonReader::Record& r, PanelConfigData& d) {
  // The chain stops at the first field that fails, which is the one the error names.
  return r.Text("name", d.name) && r.Enum("panelName", d.panelName, &PanelNameFromString) && r.Text("obj", d.obj) &&
         r.Enum("layer", d.layer, &PanelLayerFromString) && r.Enum("type", d.type, &PanelTypeFromString);
}

}  // namespace

std::optional<PanelConfig> PanelConfig::FromJson(std::string_view text, std::string& error) {
  auto json = ConfigJsonReader::Parse(text, error);
  if (!json) return std::nullopt;
  auto list = ConfigJsonReader::List<PanelConfigData>(*json, "PanelConfig", ReadPanelConfigData, error);
  if (!list) return std::nullopt;
  PanelConfig config;
  config.PanelConfigList = std::move(*list);
  return config;
}
