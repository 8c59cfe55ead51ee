#pragma once
// Stand-ins for the panels of other parts of the game, registered under the templates the panel
// table names: each records the parameter it was opened with and how often, and closes like the
// real one when the test says so.
#include "support/ToastProbe.h"
#include <any>
#include <map>
#include <string>

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Panel/PopPanel.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "UIElements/PanelKit.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

class RecordingPanel : public PopPanel {
 public:
  static inline std::map<std::string, int> enters;
  static inline std::map<std::string, std::any> lastParam;
  std::string key;
  void OnEnter(const std::any& userData) override {
    PopPanel::OnEnter(userData);
    ++enters[key];
    lastParam[key] = userData;
  }
};

inline void RegisterPanelDoubles() {
  RecordingPanel::enters.clear();
  RecordingPanel::lastParam.clear();
  for (const char* name : {"VictoryPanel", "GetChipsPanel", "BuyPropPanel", "ReStartPanel"}) {
    std::string key = name;
    PanelTemplates::Register(key, [key](eng::Node* parent) {
      eng::Node* panel = PanelKit::BeginPanel(parent, key);
      PanelKit::AddBackdrop(panel);
      PanelKit::AddWindow(panel, {900, 700}, key);
      auto* p = panel->AddComponent<RecordingPanel>();
      p->key = key;
      p->UsePopAnim = false;
      return panel;
    });
  }
}

inline void UnregisterPanelDoubles() {
  for (const char* name : {"VictoryPanel", "GetChipsPanel", "BuyPropPanel", "ReStartPanel"}) PanelTemplates::Unregister(name);
}

