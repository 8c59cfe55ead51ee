/*
 * Puts the ad and attribution managers in a small world where the test plays the part of both
 * SDKs. Requests from the managers are recorded by the fakes, and ad results travel back only when
 * the test calls methods such as Loaded or Hidden, which invoke the notices the manager
 * registered. The fixture's constructor resets static state, loads configuration, installs the
 * fakes and then activates the services; the SDKs stay unstarted until StartSdks. Because much of
 * this state is static, the destructor clears it so that one test cannot leak into the next.
 */
#pragma once
// The ad manager's world on the manual clock: the run settings, the event bus, the panel manager
// with its layer roots, a fresh save archive, the shipped configuration, the two services and SDKs
// the test controls (FakeAdSdk, FakeAttributionSdk).
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelBase.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "Configs/TestConfig.h"
#include "Events/PlayAdsEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Helpers/JsonConfigHelper.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "Utils/Utils.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"
#include "support/CoreFixture.h"
#include "support/UiFixture.h"

// An ad SDK whose every answer the test gives by hand.
class FakeAdSdk : public eng::AdMediationSdk {
 public:
  std::function<void()> onStarted;
  bool started = false;
  // Indexed by the number of the AdFormat, as is ready, so both formats must have the values 0 and
  // 1.
  eng::AdNotices notices[2];
  std::vector<std::pair<eng::AdFormat, std::string>> loads;  // every load, in order
  std::vector<double> loadTimes;                             // game time of each load
  std::vector<std::pair<eng::AdFormat, std::string>> shows;
  bool ready[2] = {false, false};

  // Only keeps the callback; the start is not complete until the test calls FinishStart.
  void Start(std::function<void()> fn) override { onStarted = std::move(fn); }
  bool IsStarted() const override { return started; }
  void SetNotices(eng::AdFormat f, eng::AdNotices n) override { notices[static_cast<int>(f)] = std::move(n); }
  void Load(eng::AdFormat f, const std::string& unit) override {
    loads.emplace_back(f, unit);
    loadTimes.push_back(eng::Time::time());
  }
  bool IsReady(eng::AdFormat f, const std::string&) const override { return ready[static_cast<int>(f)]; }
  // A show uses up the loaded ad, so another needs a new Loaded first. Nothing is reported from
  // here: the test sends Displayed, Hidden or DisplayFailed itself.
  void Show(eng::AdFormat f, const std::string& unit) override {
    shows.emplace_back(f, unit);
    ready[static_cast<int>(f)] = false;
  }

  // The SDK's side of things.
  void FinishStart() {
    // Set before the callback runs, so code inside it already sees IsStarted return true.
    started = true;
    if (onStarted) onStarted();
  }
  eng::AdNotices& N(eng::AdFormat f) { return notices[static_cast<int>(f)]; }
  eng::AdInfo Info(const std::string& unit) { return {unit, "FakeNet", "fake_placement", 0.25}; }
  void Loaded(eng::AdFormat f, const std::string& unit = "u") {
    // The flag is raised before the notice, so a handler that asks IsReady at once gets true.
    ready[static_cast<int>(f)] = true;
    N(f).loaded(unit, Info(unit));
  }
  // Leaves the ready flag alone: after a Loaded, the ad still counts as ready.
  void LoadFailed(eng::AdFormat f, const std::string& unit = "u") { N(f).loadFailed(unit, {204, "No fill"}); }
  // Reports the revenue straight after the display, so one call drives both handlers.
  void Displayed(eng::AdFormat f, const std::string& unit = "u") {
    N(f).displayed(unit, Info(unit));
    N(f).revenuePaid(unit, Info(unit));
  }
  void Hidden(eng::AdFormat f, const std::string& unit = "u") { N(f).hidden(unit, Info(unit)); }
  void DisplayFailed(eng::AdFormat f, const std::string& unit = "u") {
    N(f).displayFailed(unit, {-23, "display"}, Info(unit));
  }
  int LoadsOf(eng::AdFormat f) const {
    int n = 0;
    // Each comparison adds 0 or 1: after loads of Interstitial, Rewarded and Interstitial, the
    // count for Interstitial is 2.
    for (auto& l : loads) n += l.first == f;
    return n;
  }
};

// Counts as started once it holds a config. Attribution requests wait in pendingFetches until the
// test calls them with a result or with nullopt, while the two id requests are answered inside the
// call.
class FakeAttributionSdk : public eng::AttributionSdk {
 public:
  std::optional<eng::AttributionConfig> config;
  int fetches = 0;
  std::vector<std::function<void(std::optional<eng::Attribution>)>> pendingFetches;
  std::vector<eng::AdRevenue> revenue;

  void Start(eng::AttributionConfig c) override { config = std::move(c); }
  bool IsStarted() const override { return config.has_value(); }
  void GetAttribution(std::function<void(std::optional<eng::Attribution>)> cb) override {
    ++fetches;
    pendingFetches.push_back(std::move(cb));
  }
  void TrackAdRevenue(const eng::AdRevenue& r) override { revenue.push_back(r); }
  void GetAdvertisingId(std::function<void(std::string)> cb) override { cb("ad-id"); }
  void GetDeviceId(std::function<void(std::string)> cb) override { cb("device-id"); }
};

inline std::string ShippedConfigText(const std::string& name) {
  std::ifstream in(std::string(TULVANOR_SOURCE_DIR) + "/assets/configs/" + name + ".json");
  std::stringstream text;
  // A file that cannot be opened raises no error here and gives an empty string, which is then
  // handed to the configuration reader.
  text << in.rdbuf();
  return text.str();
}

// A panel that only opens and closes (stands in for templates a test does not look at).
class StubPanel : public PanelBase {};

// Over CoreFixture for the logic, over UiFixture where the test draws frames.
template <class Base>
class AdsFixtureOf : public Base {
 public:
  // The resets come first because configuration and bus are static, and a second document of the
  // same name would be refused.
  AdsFixtureOf() {
    ConfigComponent::ResetAll();
    EventComponent::ResetBus();
    ConfigComponent::FillPanelConfig(ShippedConfigText("PanelConfig"));
    ConfigComponent::FillPropConfig(ShippedConfigText("PropConfig"));
    ConfigComponent::AddJsonConfig("ValueConfig", ShippedConfigText("ValueConfig"));
    ConfigComponent::AddJsonConfig("AndroidSettingsConfig", ShippedConfigText("AndroidSettingsConfig"));
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();

    ads = std::make_shared<FakeAdSdk>();
    attribution = std::make_shared<FakeAttributionSdk>();
    // The fakes are installed before the managers exist, so these never meet another SDK.
    eng::AdMediationSdk::Install(ads);
    eng::AttributionSdk::Install(attribution);

    services = eng::Node::Create("Services", this->Root());
    // The node stays inactive while components are added, so the run mode is already set when it
    // is switched on. The this-> in front of Root and Step is needed because the base class
    // depends on the template parameter.
    services->SetActive(false);
    base = services->AddComponent<BaseComponent>();
    base->m_RunMode = RunMode::Debug;
    testConfig = services->AddComponent<TestConfig>();
    services->AddComponent<EventComponent>();
    attributionManager = services->AddComponent<AttributionManager>();
    manager = services->AddComponent<AdsManager>();
    services->SetActive(true);
    BuildPanelRoots(this->Root());
    this->Step(1);  // the services start (the panel manager forgets panels of an earlier run)
  }
  ~AdsFixtureOf() override {
    // The world goes first, while the bus, archive and configuration that its components use are
    // still there.
    eng::World::Reset();
    eng::Tasks::Clear();
    eng::Tweens::Clear();
    EventComponent::ResetBus();
    eng::AdMediationSdk::Install(nullptr);
    eng::AttributionSdk::Install(nullptr);
    ArchiveComponent::Data.reset();
    ConfigComponent::ResetAll();
    ArchiveDataHooks::Reset();
    // These static callbacks may still hold a test's lambda, which captures locals such as its
    // answers by reference. Calling one in a later test would touch a dead stack frame.
    AdsManager::mRewardedAdCallback = nullptr;
    AdsManager::mInterstAdCallback = nullptr;
    AdsManager::mRewardedAdDesc.clear();
    AdsManager::mInterstAdDesc.clear();
    // The speed is global too, so a test that ends with it changed must not affect the clock of
    // the next.
    BaseComponent::SetGameSpeed(1);
  }

 public:

  // Replaces a panel's template with a bare panel (for tests of the manager alone).
  static void StubTemplate(const std::string& name) {
    // The name is captured by value because the factory is kept and run after this call has
    // returned. It hands back an inactive node, and with UsePopAnim off the panel opens without
    // waiting for an animation.
    PanelTemplates::Register(name, [name](eng::Node* parent) {
      eng::Node* n = eng::Node::Create(name, parent);
      n->SetActive(false);
      auto* panel = n->AddComponent<StubPanel>();
      panel->UsePopAnim = false;
      return n;
    });
  }

  // Starts both SDKs as the launch does, and lets the ad SDK report its start.
  void StartSdks() {
    attributionManager->InitAttribution();
    manager->InitAds();
    // Comes last because FinishStart calls the callback that Start has stored; with none stored it
    // would merely set the flag.
    ads->FinishStart();
  }

  // Watches PlayAdsEvent on the bus.
  struct EventLog {
    std::vector<PlayAdsEvent> events;
    // Keeps a copy, so the event can be inspected after its dispatch is over.
    void On(const PlayAdsEvent& e) { events.push_back(e); }
  };
  // The bus receives the log's address, so the same object must be passed to Unwatch before it
  // goes away.
  void Watch(EventLog& log) { EventComponent::Subscribe<PlayAdsEvent>(&log, &EventLog::On); }
  void Unwatch(EventLog& log) { EventComponent::Unsubscribe<PlayAdsEvent>(&log, &EventLog::On); }

  // Shared with the installed SDK slots, so a test can read the recorded calls and send answers
  // through them.
  std::shared_ptr<FakeAdSdk> ads;
  std::shared_ptr<FakeAttributionSdk> attribution;
  // This and the pointers below belong to the world's nodes and are not valid after World::Reset.
  eng::Node* services = nullptr;
  BaseComponent* base = nullptr;
  TestConfig* testConfig = nullptr;
  AttributionManager* attributionManager = nullptr;
  AdsManager* manager = nullptr;
};

using AdsFixture = AdsFixtureOf<CoreFixture>;
