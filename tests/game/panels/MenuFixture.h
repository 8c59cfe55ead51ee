#pragma once
// The loading scene's services with the guide, the skin shop and the small menu panels registered,
// the guide connected to the level start, an Android-like device bridge that records the URLs it
// is asked to open, and helpers to tap, read toasts and take screenshots. Shared by the guide, skin
// and panel tests.
#include "support/ToastProbe.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseComponents/Event/EventComponent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/SkinChangeEvent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Guide/GuideManager.h"
#include "Launcher/GameContent.h"
#include "PopPanels/DialogPanel.h"
#include "PopPanels/GuidePanel.h"
#include "PopPanels/RateUsPanel.h"
#include "PopPanels/SettingPanel.h"
#include "PopPanels/SkinPanel.h"
#include "PopPanels/TermsPanel.h"
#include "PopPanels/TestPanel.h"
#include "engine/device/DeviceBridge.h"
#include "engine/device/FakeAndroidBridge.h"
#include "engine/render/Screenshots.h"
#include "support/GameSceneFixture.h"

inline void RegisterMenuPanels() {
  GuidePanel::RegisterTemplate();
  SkinPanel::RegisterTemplate();
  RateUsPanel::RegisterTemplate();
  SettingPanel::RegisterTemplate();
  DialogPanel::RegisterTemplate();
  TermsPanel::RegisterTemplate();
  TestPanel::RegisterTemplate();
}

class MenuFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GuideManager::Reset();
    RegisterMenuPanels();
    InstallGuideStart();
    bridge = std::make_shared<eng::FakeAndroidBridge>();
    eng::DeviceBridge::Install(bridge);
    BringUpServices();
    // The launch stretches the services' object over the screen, so the panel layers cover it.
    if (services) services->rect().SetStretched();
    Step();
  }
  void TearDown() override {
    eng::DeviceBridge::Install(nullptr);
    GuideManager::Reset();
  }

  static bool Showing(PanelName name) { return PanelComponent::IsPanelShowing(name); }
  template <class T>
  static T* PanelOf(PanelName name) {
    return PanelComponent::GetPanelByName<T>(name);
  }
  // Opens a panel and steps until its pop-in is over.
  template <class T>
  T* Open(PanelName name, const std::any& param = {}) {
    T* panel = PanelComponent::ShowPanel<T>(name, param);
    StepSeconds(0.4f);
    return panel;
  }

  static bool ToastShowing(const std::string& message) { return ::ToastShowing(message); }

  // Counts the events of one kind that reach the bus's handlers.
  template <class Kind>
  int* CountEvents() {
    counters_.push_back(std::make_unique<int>(0));
    int* counter = counters_.back().get();
    EventComponent::Subscribe(Kind::EventId(),
                              EventHandler::Make(counter, 1, [counter](const GameEvent&) { ++*counter; }));
    return counter;
  }

  std::shared_ptr<eng::FakeAndroidBridge> bridge;

 private:
  std::vector<std::unique_ptr<int>> counters_;
};
