#pragma once
// The game as the launcher puts it together (every panel template of the panel table, the scene
// builders of "Game" and "Home", the guide and reward links), headless on the manual clock, with
// an Android-like device bridge that records the addresses it is asked to open. Window size per
// test, so the screens can be drawn at phone aspects.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseComponents/Panel/PanelComponent.h"
#include "Guide/GuideManager.h"
#include "Helpers/GuideHelper.h"
#include "Launcher/GameContent.h"
#include "PopPanels/SkinPanel.h"
#include "UIElements/Skin/SkinItem.h"
#include "engine/device/DeviceBridge.h"
#include "engine/device/FakeAndroidBridge.h"
#include "engine/render/Screenshots.h"
#include "engine/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "support/ToastProbe.h"

class ScreensFixture : public GameSceneFixture {
 protected:
  explicit ScreensFixture(int width = 540, int height = 960) : GameSceneFixture(width, height) {}

  void SetUp() override {
    GuideManager::Reset();
    RegisterGameContent();
    bridge = std::make_shared<eng::FakeAndroidBridge>();
    eng::DeviceBridge::Install(bridge);
    BringUpServices();
    if (services) services->rect().SetStretched();
    Step();
  }
  void TearDown() override {
    eng::DeviceBridge::Install(nullptr);
    GuideManager::Reset();
  }

  void LoadHome() {
    eng::SceneManager::LoadSceneAsync("Home");
    Step(3);
  }
  static bool Showing(PanelName name) { return PanelComponent::IsPanelShowing(name); }
  // Taps the price of the first skin the player cannot have yet and returns it (null when the
  // open page sells none): short of coins, its toast names the level that frees it.
  SkinItem* TapUnaffordableSkin(SkinPanel* shop) {
    if (!shop) {
      ADD_FAILURE() << "no shop";
      return nullptr;
    }
    std::vector<SkinItem*> items;
    shop->node()->GetComponentsInChildren<SkinItem>(items);
    for (SkinItem* item : items) {
      eng::Button* b = item->unlockBtn.get();
      if (b && b->node()->activeInHierarchy()) {
        TapCentre(b->node());
        return item;
      }
    }
    ADD_FAILURE() << "no skin for sale on the open page";
    return nullptr;
  }
  static std::string UnlockMessage(const SkinItem* item) {
    return item ? "Unlocks at level " + std::to_string(item->itemUnlockLv + 1) : "";
  }

  // Writes the next frame to <build>/screenshots/screens/<name>.png and returns the path.
  std::string Screenshot(const std::string& name) { return GameSceneFixture::Screenshot("screens", name); }

  std::shared_ptr<eng::FakeAndroidBridge> bridge;
};
