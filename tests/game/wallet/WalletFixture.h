#pragma once
// The wallet screens drawn headless against the reference server: the network services of the
// network tests plus the panel manager with the shipped panel table, toasts and the wallet
// layouts. The countdowns read the reference server's manual clock, so the times are exact.
#include "support/ToastProbe.h"
#include <fstream>
#include <sstream>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "PopPanels/Wallet/WalletPanels.h"
#include "game/network/NetworkFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshots.h"
#include "engine/ui/Text.h"

class WalletFixture : public nettest::NetworkFixtureT<UiFixture> {
 protected:
  WalletFixture() {
    ClearPanels();
    std::ifstream in(std::string(TULVANOR_SOURCE_DIR) + "/assets/configs/PanelConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    ConfigComponent::FillPanelConfig(text.str());
    ConfigComponent::AddJsonConfig("GlobalConfig", R"({"feedback_email":"support@tulvanor.example"})");
    WalletPanels::RegisterTemplates();
    BuildPanelRoots(eng::Node::Create("UI"));
    WalletKit::nowSource = [this] { return devClock_ ? devClock_->NowMs() : nettest::kStartMs; };
    Step();
  }
  ~WalletFixture() override {
    WalletKit::nowSource = nullptr;
    eng::Tasks::Clear();
    eng::World::Reset();
    ClearPanels();
  }
  static void ClearPanels() {
    PanelComponent::LoadedPanelDic.clear();
    PanelComponent::ShowingPanelStack.clear();
    BaseComponent::SetGameSpeed(1);
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Steps (polling the HTTP client) until the condition holds, within a bound of frames.
  bool Until(const std::function<bool()>& done, int maxFrames = 3000) { return RunUntil(done, maxFrames); }

  void TapCentre(eng::Node* node) {
    ASSERT_TRUE(node);
    const eng::Vec2 p = node->rect().TransformPoint(node->rect().rect().Center());
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }
  static std::string TextOf(eng::Node* root, const std::string& name) {
    eng::Node* n = root ? root->FindDeep(name) : nullptr;
    auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<missing " + name + ">";
  }
  static bool ToastShowing(const std::string& message) { return ::ToastShowing(message); }
  // Writes the next frame to <build>/screenshots/wallet/<name>.png.
  std::string Screenshot(const std::string& name) {
    const std::string dir = std::string(TULVANOR_BINARY_DIR) + "/screenshots/wallet";
    eng::Screenshots::SetDirectory(dir);
    eng::Screenshots::Request(name);
    Step();
    eng::Screenshots::SetDirectory("");
    return dir + "/" + name + ".png";
  }

  // Registers and earns dollars on the server: chips reported, then a period closes.
  void EarnDollars(int chips) {
    Register();
    AppNetwork::Callback none;
    ASSERT_TRUE(Run(AppNetwork::SyncScore(chips, none)));
    AdvanceServer(3 * nettest::kHourMs);
  }
};
