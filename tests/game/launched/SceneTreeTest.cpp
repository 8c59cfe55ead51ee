// What the running game places in each scene and panel: booted through its launcher with the real
// package and the reference server on loopback, every object and component the game's screens
// need is there and enabled, where the player meets it.
#include <typeinfo>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"
#include "BaseComponents/UIAdapt/UIAdapter.h"
#include "Datas/PanelParams/GetChipsParams.h"
#include "Datas/PanelParams/MsgParams.h"
#include "LaunchedGameFixture.h"
#include "PopPanels/AdBreakPanel.h"
#include "PopPanels/BuyPropPanel.h"
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/DialogPanel.h"
#include "PopPanels/GetChipsPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "PopPanels/GuidePanel.h"
#include "PopPanels/NetworkErrorPanel.h"
#include "PopPanels/RateUsPanel.h"
#include "PopPanels/ReStartPanel.h"
#include "PopPanels/RegionErrorPanel.h"
#include "PopPanels/SettingPanel.h"
#include "PopPanels/SkinPanel.h"
#include "PopPanels/TermsPanel.h"
#include "PopPanels/TestAdPanel.h"
#include "PopPanels/TestPanel.h"
#include "PopPanels/VictoryPanel.h"
#include "PopPanels/Wallet/BindAccountPanel.h"
#include "PopPanels/Wallet/CashoutPanel.h"
#include "PopPanels/Wallet/CashoutRecordPanel.h"
#include "PopPanels/Wallet/WalletGuidePanel.h"
#include "PopPanels/Wallet/WalletHelpPanel.h"
#include "PopPanels/Wallet/WalletPanel.h"
#include "Push/PushManager.h"
#include "SceneGame/GameLogic/AmountFlyer.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "SceneGame/GameLogic/TubeEffectPool.h"
#include "SceneGame/GamePanel/Wallpaper.h"
#include "SceneHome/HomeScreen.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetworkManager.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "UIElements/CurrencyElement.h"
#include "UIElements/ExchangeElement.h"
#include "UIElements/PropButton.h"

namespace {

using launched::LaunchedGame;
using SceneTree = LaunchedGame;

// The component of type T on the node named `name` below root (or on root itself for an empty
// name), which must be active in the tree and enabled.
template <class T>
::testing::AssertionResult PlacedAndEnabled(eng::Node* root, const std::string& name = "") {
  // A null root counts as a failure instead of being dereferenced, so callers can pass the result
  // of a FindDeep straight in. The message names the wanted type, because there is no node to name
  // yet.
  if (!root) return ::testing::AssertionFailure() << "no root for " << typeid(T).name();
  eng::Node* n = name.empty() ? root : root->FindDeep(name);
  if (!n) return ::testing::AssertionFailure() << "no node \"" << name << "\" under " << root->name();
  T* c = n->GetComponent<T>();
  if (!c) return ::testing::AssertionFailure() << n->name() << " has no " << typeid(T).name();
  // Finding the component is not enough. One that is present but switched off, or that sits on a
  // node that is not active, fails with its own message, so a log tells "missing" from "disabled".
  if (!c->isActiveAndEnabled())
    return ::testing::AssertionFailure() << typeid(T).name() << " on " << n->name() << " is not active and enabled";
  return ::testing::AssertionSuccess();
}

// Each lookup starts at the persistent scene's root, not at the active scene, so a service passes
// only if its node is held there after the boot.
TEST_F(SceneTree, TheLoadingScenesServicesLiveOnInTheGame) {
  Boot();
  eng::Node* base = eng::SceneManager::PersistentScene().root()->FindDeep("BaseComponent");
  // This one is fatal because base is dereferenced directly further down.
  ASSERT_TRUE(base);
  EXPECT_TRUE(PlacedAndEnabled<BaseComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<EventComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<TestConfig>(base));
  EXPECT_TRUE(PlacedAndEnabled<ResourceComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<ConfigComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<ArchiveComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<AudioComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<SpriteAtlasComponent>(base));
  EXPECT_TRUE(PlacedAndEnabled<WebRequestHelper>(base));
  EXPECT_TRUE(PlacedAndEnabled<AppNetworkManager>(base));
  EXPECT_TRUE(PlacedAndEnabled<AttributionManager>(base));
  EXPECT_TRUE(PlacedAndEnabled<AdsManager>(base));
  // Unlike base, ui needs no assertion of its own: it goes only to PlacedAndEnabled, which turns a
  // null root into a failure.
  eng::Node* ui = eng::SceneManager::PersistentScene().root()->FindDeep("UIRoot");
  EXPECT_TRUE(PlacedAndEnabled<PanelComponent>(ui, "PanelRoot"));
  EXPECT_TRUE(PlacedAndEnabled<ToastComponent>(ui, "ToastRoot"));
  // Compares addresses, so the shared instance has to be the very component on this node and not a
  // second one created elsewhere.
  EXPECT_EQ(EventComponent::instance, base->GetComponent<EventComponent>());
  // Both network flags are read without any further stepping, so the acceptance and the
  // registration must be complete by the time Boot returns.
  EXPECT_TRUE(AppNetworkManager::IsPlayerAccepted);
  EXPECT_TRUE(AppNetwork::Enable()) << "registered with the reference server";
}

TEST_F(SceneTree, TheGameSceneHoldsBoardHudChipNoticeAndTheirAdapter) {
  Boot();
  // Fatal, because in any other scene the lookups below would fail one after another and hide the
  // real cause.
  ASSERT_EQ(eng::SceneManager::ActiveScene().name(), "Game");
  eng::Node* canvas = SceneNode("GameCanvas");
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(PlacedAndEnabled<Wallpaper>(canvas, "Wallpaper"));
  EXPECT_TRUE(PlacedAndEnabled<GamePanel>(canvas, "GamePanel"));
  EXPECT_TRUE(PlacedAndEnabled<TubesHolder>(canvas, "TubesHolder"));
  // The slots hold the wallet's elements (objects of the same names).
  EXPECT_TRUE(PlacedAndEnabled<CurrencyElement>(canvas->FindDeep("CurrencyElement"), "CurrencyElement"));
  // The outer search finds the slot and the inner one starts from that slot. If the slot is
  // missing, the helper receives a null root and reports it.
  EXPECT_TRUE(PlacedAndEnabled<ExchangeElement>(canvas->FindDeep("ExchangeElement"), "ExchangeElement"));
  EXPECT_TRUE(PlacedAndEnabled<TubeEffectPool>(canvas, "Effects"));
  EXPECT_TRUE(PlacedAndEnabled<RewardFlyer>(canvas, "RewardFlyer"));
  EXPECT_TRUE(PlacedAndEnabled<AmountFlyer>(canvas, "AmountFlyer"));
  EXPECT_TRUE(PlacedAndEnabled<GameManager>(canvas, "GameManager"));
  // The buttons are collected by type from the whole canvas and the count is exact, so adding or
  // removing a prop button means changing the number here.
  std::vector<PropButton*> props;
  canvas->GetComponentsInChildren(props);
  EXPECT_EQ(props.size(), 4u);

  // The chip notice lives with the HUD it slides to.
  EXPECT_TRUE(PlacedAndEnabled<PushManager>(canvas, "PushManager"));
  // The instance and its item are asserted in turn, since each is dereferenced by the lines that
  // follow.
  ASSERT_TRUE(PushManager::instance);
  // Ties the shared instance to this canvas: a PushManager living in some other scene would pass
  // the null check above but not this one.
  EXPECT_EQ(PushManager::instance->node(), canvas->FindDeep("PushManager"));
  ASSERT_TRUE(PushManager::instance->item);
  EXPECT_FALSE(PushManager::instance->item->activeSelf()) << "the banner template stays hidden";

  // The game panel's adapter knows its three bars, and the bars hold the HUD.
  eng::Node* panel = canvas->FindDeep("GamePanel");
  // Fatal, because the adapter is fetched again below and used without a null check.
  ASSERT_TRUE(PlacedAndEnabled<UIAdapter>(panel));
  auto* adapter = panel->GetComponent<UIAdapter>();
  // The references are compared with the nodes found by name under this panel, so a bar wired to a
  // node of the same name elsewhere fails.
  EXPECT_EQ(adapter->topBar.get(), panel->FindDeep("TopBar"));
  EXPECT_EQ(adapter->contentArea.get(), panel->FindDeep("Content"));
  EXPECT_EQ(adapter->bottomBar.get(), panel->FindDeep("BottomBar"));
  // These searches start from the adapter's own references rather than from the panel. An element
  // that is in the panel but outside its bar therefore fails.
  EXPECT_TRUE(adapter->topBar->FindDeep("ExchangeElement"));
  EXPECT_TRUE(adapter->contentArea->FindDeep("TubesHolder"));
  EXPECT_TRUE(adapter->contentArea->FindDeep("PropBar"));
}

TEST_F(SceneTree, TheHomeSceneHoldsItsScreenInsideTheSafeArea) {
  Boot();
  GameManager::Instance->GoHomePage();
  // The change of scene is waited for rather than expected at once. If Home is not active within
  // the limit, the test stops here instead of searching the wrong scene.
  ASSERT_TRUE(RunUntil([] { return eng::SceneManager::ActiveScene().name() == "Home"; }, 300));
  Step(2);
  eng::Node* canvas = SceneNode("HomeCanvas");
  ASSERT_TRUE(canvas);
  // With no name given, the component has to be on the canvas node itself, not on a child.
  EXPECT_TRUE(PlacedAndEnabled<HomeScreen>(canvas));
  EXPECT_TRUE(PlacedAndEnabled<Wallpaper>(canvas, "Wallpaper"));
  // Fatal, because the next two checks dereference the SafeArea node.
  ASSERT_TRUE(PlacedAndEnabled<SafeAreaAdapter>(canvas, "SafeArea"));
  EXPECT_TRUE(canvas->FindDeep("SafeArea")->FindDeep("PlayBtn")) << "the play button sits in the safe area";
  // Read together with the Wallpaper check above, this pins the place: the wallpaper must exist
  // under the canvas and must not be found under SafeArea.
  EXPECT_FALSE(canvas->FindDeep("SafeArea")->FindDeep("Wallpaper")) << "the wallpaper covers the whole screen";
}

// One row of the panel table below. The component type is hidden behind a function, so rows for
// different panel classes fit in one array.
struct PanelCase {
  PanelName name;
  std::function<bool(eng::Node*)> hasComponent;
  // Passed to ShowPanel as it is, and empty for panels opened without a parameter. A std::any
  // gives its value back only as the exact type stored, so a row must hold the type its panel
  // reads.
  std::any param;
  bool safeArea = true;  // its content sits in a SafeAreaAdapter
};

// Fixes T at compile time and returns a check to run later on the opened panel. It does not test
// the node for null, so the caller must do that first.
template <class T>
std::function<bool(eng::Node*)> Has() {
  return [](eng::Node* n) {
    T* c = n->GetComponent<T>();
    return c && c->isActiveAndEnabled();
  };
}

// All rows run in one booted game, one after another, so each panel is opened in the state that
// the rows before it left behind.
TEST_F(SceneTree, EveryPanelOpensByNameWithItsComponentAndItsSafeArea) {
  Boot();
  // Set before the loop, so that the GuessBallPanel row near the end works from a count chosen
  // here and not from whatever a fresh archive holds.
  ArchiveDataHelper::SetGuessBallTimes(1);
  const PanelCase cases[] = {
      {PanelName::TermsPanel, Has<TermsPanel>(), {}},
      // The guide's overlay follows the element it points at, which is already in the safe area.
      {PanelName::GuidePanel, Has<GuidePanel>(), {}, false},
      {PanelName::SettingPanel, Has<SettingPanel>(), {}},
      {PanelName::ReStartPanel, Has<ReStartPanel>(), {}},
      {PanelName::BuyPropPanel, Has<BuyPropPanel>(), PropType::Hint},
      {PanelName::SkinPanel, Has<SkinPanel>(), {}},
      {PanelName::VictoryPanel, Has<VictoryPanel>(), {}},
      {PanelName::RateUsPanel, Has<RateUsPanel>(), RateReason::None},
      {PanelName::GetChipsPanel, Has<GetChipsPanel>(), GetChipsParams{10, [](int32_t, int32_t) {}}},
      {PanelName::DialogPanel, Has<DialogPanel>(), {}},
      {PanelName::RegionErrorPanel, Has<RegionErrorPanel>(), {}},
      {PanelName::NetworkErrorPanel, Has<NetworkErrorPanel>(), {}},
      {PanelName::WalletPanel, Has<WalletPanel>(), {}},
      {PanelName::DataErrorPanel, Has<DataErrorPanel>(), MsgParams{MsgType::Error, "Oops"}},
      {PanelName::WalletGuidePanel, Has<WalletGuidePanel>(), {}},
      {PanelName::WalletHelpPanel, Has<WalletHelpPanel>(), {}},
      {PanelName::BindAccountPanel, Has<BindAccountPanel>(), {}},
      {PanelName::CashoutPanel, Has<CashoutPanel>(), {}},
      {PanelName::CashoutRecordPanel, Has<CashoutRecordPanel>(), {}},
      {PanelName::AdBreakPanel, Has<AdBreakPanel>(), {}},
      {PanelName::TestAdPanel, Has<TestAdPanel>(), {}},
      {PanelName::GuessBallPanel, Has<GuessBallPanel>(), {}},
      {PanelName::TestPanel, Has<TestPanel>(), {}},
  };
  for (const PanelCase& c : cases) {
    // The checks are the same for each row, so this trace is what names the panel in a failure
    // message.
    SCOPED_TRACE(std::string(ToString(c.name)));
    eng::Node* panel = PanelComponent::ShowPanel(c.name, c.param);
    // Fatal for the whole test, not just this row: the rows after a panel that does not open are
    // not run.
    ASSERT_TRUE(panel);
    Step(2);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(c.hasComponent(panel));
    EXPECT_TRUE(PanelComponent::IsPanelShowing(c.name));
    // A row with safeArea false skips these checks; it does not assert that the panel has no
    // adapter.
    if (c.safeArea) {
      std::vector<SafeAreaAdapter*> areas;
      panel->GetComponentsInChildren(areas);
      // Asserted before areas[0] is read, because indexing an empty vector is undefined.
      ASSERT_EQ(areas.size(), 1u) << "one safe area per panel";
      EXPECT_TRUE(areas[0]->isActiveAndEnabled());
      auto* base = panel->GetComponent<PanelBase>();
      EXPECT_EQ(base->destTransfrom.get(), areas[0]->node()) << "the pop animations scale the safe area";
    }
    PanelComponent::HidePanel(panel);
    // Gives the hidden panel half a second to finish closing before the next row opens its own.
    RunSeconds(0.5f);
  }
}

}  // namespace
