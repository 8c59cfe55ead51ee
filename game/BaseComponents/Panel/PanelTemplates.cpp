/*
 * Keeps one map from template name to builder for the whole process and runs the matching builder
 * on request.
 */
#include "BaseComponents/Panel/PanelTemplates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {
std::map<std::string, PanelTemplates::Builder>& Registry() {
  // Created on first use, so a registration made while another file's statics initialise still
  // finds a constructed map.
  static std::map<std::string, PanelTemplates::Builder> builders;
  return builders;
}
}  // namespace

void PanelTemplates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool PanelTemplates::Has(const std::string& name) { return Registry().count(name) > 0; }

eng::Node* PanelTemplates::Build(const std::string& name, eng::Node* parent) {
  auto it = Registry().find(name);
  // An empty function can be registered too; calling it would throw, so it counts as missing.
  if (it == Registry().end() || !it->second) {
    eng::Log::Error("No panel builder is registered as \"" + name + "\"; register it with PanelTemplates::Register.");
    return nullptr;
  }
  eng::Node* node = it->second(parent);
  if (!node) eng::Log::Error("The panel builder \"" + name + "\" built nothing.");
  return node;
}

std::vector<std::string> PanelTemplates::Names() {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (auto& [name, builder] : Registry()) names.push_back(name);
  return names;
}

void PanelTemplates::Unregister(const std::string& name) { Registry().erase(name); }
