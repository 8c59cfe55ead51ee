#pragma once
// The game scene with the reward panels, the prop panels and the reward flights registered, ads
// answered by the test (recording each placement), stand-in counter icons for the flights to reach
// and a record of the FlyRewardEvents raised.
#include <filesystem>
#include <string>
#include <vector>

#include "BaseComponents/Toast/ToastComponent.h"
#include "Datas/PanelParams/GetChipsParams.h"
#include "Events/FlyRewardEvent.h"
#include "Helpers/SkinConfigHelper.h"
#include "PopPanels/BuyPropPanel.h"
#include "PopPanels/GetChipsPanel.h"
#include "PopPanels/ReStartPanel.h"
#include "PopPanels/VictoryPanel.h"
#include "SceneGame/GameLogic/AmountFlyer.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "SceneGame/GamePanel/FlyExtraChipsRewards.h"
#include "engine/render/Screenshots.h"
#include "support/GameSceneFixture.h"

class RewardsFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    // The panel layers fill the screen, as under the launch's canvas (the backdrops need it).
    services->rect().SetStretched();
    GetChipsPanel::RegisterTemplate();
    VictoryPanel::RegisterTemplate();
    BuyPropPanel::RegisterTemplate();
    ReStartPanel::RegisterTemplate();
    RewardFlyer::InstallSceneHooks();
    // No wallet currency bar: the stand-in icons below are the flights' only targets.
    GameSceneHooks::BuildHudParts = [](const GameSceneNodes&) {};
    GameSceneHooks::PlayRewardedAds = [this](std::function<void(bool)> cb, const std::string& desc) {
      rewardedAds.push_back(desc);
      if (cb) cb(adSucceeds);
    };
    GameSceneHooks::PlayInterstitialAds = [this](std::function<void(bool)> cb, const std::string& desc, bool) {
      interstitials.push_back(desc);
      if (cb) cb(adSucceeds);
    };
    EventComponent::Subscribe(FlyRewardEvent::EventId(),
                              EventHandler::Make(this, 1, [this](const GameEvent& e) {
                                flyEvents.push_back(static_cast<const FlyRewardEvent&>(e));
                              }));
  }
  void TearDown() override {
    EventComponent::Unsubscribe(FlyRewardEvent::EventId(), EventHandler::Make(this, 1, {}));
  }

  // Loads the scene and puts two stand-in counter icons on the top bar for the flights.
  void LoadGameWithTargets(bool waitPlayable = true) {
    LoadGame(waitPlayable);
    RegisterTargets();
  }
  void RegisterTargets() {
    eng::Node* bar = Root();
    coinTarget = MakeRect("CoinTarget", {80, 80}, {120, 1820}, bar);
    chipTarget = MakeRect("ChipTarget", {80, 80}, {360, 1820}, bar);
    RewardFlyer::SetFlyTargetPos(CurrencyType::Coin, coinTarget);
    RewardFlyer::SetFlyTargetPos(CurrencyType::Chip, chipTarget);
  }

  template <class T>
  static T* Panel(PanelName name) {
    return PanelComponent::IsPanelShowing(name) ? PanelComponent::GetPanelByName<T>(name) : nullptr;
  }
  // The texts of the toasts on screen.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    if (!ToastComponent::instance) return out;
    for (auto& ref : ToastComponent::instance->activeItems)
      if (eng::Node* n = ref.get(); n && n->activeInHierarchy())
        if (auto* t = n->GetComponentInChildren<eng::Text>()) out.push_back(t->text());
    return out;
  }
  static bool ToastShown(const std::string& text) {
    for (const std::string& t : Toasts())
      if (t == text) return true;
    return false;
  }
  void Tap(eng::Button* button) {
    ASSERT_TRUE(button);
    TapNode(button->node());
  }
  // Writes a PNG of the next frame into the build tree's screenshots folder.
  void Screenshot(const std::string& name) {
    std::string dir = std::string(TULVANOR_BINARY_DIR) + "/screenshots";
    eng::Screenshots::SetDirectory(dir);
    eng::Screenshots::Request(name);
    Step();
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + ".png")) << name;
    eng::Screenshots::SetDirectory("");
  }
  int32_t FlyTotal(CurrencyType type) const {
    int32_t sum = 0;
    for (const auto& e : flyEvents)
      if (e.currencyType == type) sum += e.addValue;
    return sum;
  }

  bool adSucceeds = true;
  std::vector<std::string> rewardedAds, interstitials;
  std::vector<FlyRewardEvent> flyEvents;
  eng::Node* coinTarget = nullptr;
  eng::Node* chipTarget = nullptr;
};
