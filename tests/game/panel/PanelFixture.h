#pragma once
// A loading-scene UI (the six layer roots and the toast service) on the manual clock, with a
// panel table of test panels: a Singleton and a Multiton pop-up that count their calls, one
// without the pop animations, one whose template has no panel component, and the demo panel.
#include <memory>
#include <string>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Panel/PopPanel.h"
#include "PopPanels/DemoPanel.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/CoreFixture.h"

class CountingPanel : public PopPanel {
 public:
  int enters = 0, exits = 0;
  std::any lastUserData;
  void OnEnter(const std::any& userData) override {
    PopPanel::OnEnter(userData);
    ++enters;
    lastUserData = userData;
  }
  void OnExit() override {
    PopPanel::OnExit();
    ++exits;
  }
};

inline eng::Node* BuildCountingPanel(eng::Node* parent, const std::string& name, bool popAnim) {
  eng::Node* panel = PanelKit::BeginPanel(parent, name);
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 700}, name);
  auto* close = PanelKit::AddCloseButton(window);
  auto* component = panel->AddComponent<CountingPanel>();
  component->m_CloseBtn = close;
  component->UsePopAnim = popAnim;
  return panel;
}

class PanelFixture : public CoreFixture {
 protected:
  PanelFixture() {
    BaseComponent::SetGameSpeed(1);
    ConfigComponent::ResetAll();
    auto table = std::make_shared<PanelConfig>();
    table->PanelConfigList = {
        {"Single", PanelName::DialogPanel, "TestSingle", PanelLayer::Pop, PanelType::Singleton},
        {"Multi", PanelName::GetChipsPanel, "TestMulti", PanelLayer::Overlay, PanelType::Multiton},
        {"NoAnim", PanelName::RateUsPanel, "TestNoAnim", PanelLayer::Menu, PanelType::Singleton},
        {"Other", PanelName::SkinPanel, "TestOther", PanelLayer::Pop, PanelType::Singleton},
        {"NoBase", PanelName::SettingPanel, "TestNoBase", PanelLayer::Pop, PanelType::Singleton},
        {"Demo", PanelName::TestPanel, DemoPanel::kBuilderName, PanelLayer::Pop, PanelType::Singleton},
    };
    ConfigComponent::panelConfig = table;
    PanelTemplates::Register("TestSingle", [](eng::Node* p) { return BuildCountingPanel(p, "Single", true); });
    PanelTemplates::Register("TestMulti", [](eng::Node* p) { return BuildCountingPanel(p, "Multi", true); });
    PanelTemplates::Register("TestNoAnim", [](eng::Node* p) { return BuildCountingPanel(p, "NoAnim", false); });
    PanelTemplates::Register("TestOther", [](eng::Node* p) { return BuildCountingPanel(p, "Other", true); });
    PanelTemplates::Register("TestNoBase", [](eng::Node* p) { return PanelKit::BeginPanel(p, "NoBase"); });
    DemoPanel::RegisterTemplate();
    BuildPanelRoots(Root());
    Step();  // the manager starts (and forgets any panel of an earlier scene)
  }
  ~PanelFixture() override {
    BaseComponent::SetGameSpeed(1);
    ConfigComponent::ResetAll();
  }

  static CountingPanel* Counting(eng::Node* panel) { return panel ? panel->GetComponent<CountingPanel>() : nullptr; }
  // Real seconds on the manual clock (the game may be paused).
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
