#pragma once
// The panel table: for each panel its template, the layer root it opens under and whether it is
// created once or per opening. Templates are built by registered builder functions; obj names one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseComponents/Panel/PanelName.h"

struct PanelConfigData {
  std::string name;  // for the table's reader
  PanelName panelName = PanelName::None;
  std::string obj;  // name of the builder that makes the panel's template object
  PanelLayer layer = PanelLayer::Game;
  PanelType type = PanelType::Singleton;
};

class PanelConfig {
 public:
  std::vector<PanelConfigData> PanelConfigList;

  // The table from its JSON text: an array of entries. None, with the reason in error, when the text
  // is no such table.
  static std::optional<PanelConfig> FromJson(std::string_view text, std::string& error);
};
