/*
 * Fills the places where other parts of the game look up behaviour at run time.
 * RegisterGameContent runs the panel and scene registrations first, then assigns lambdas to
 * function slots owned by the scene, level and archive code. Those subsystems can therefore open a
 * panel or start the guide through a slot, without naming the panel or guide class themselves.
 */
#include "Launcher/GameContent.h"

#include "BaseComponents/Panel/PanelComponent.h"
#include "Helpers/GuideHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Helpers/PresetLevelHelper.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "SceneGame/GamePanel/GameSceneBuilder.h"

#include "PopPanels/AdBreakPanel.h"
#include "PopPanels/DialogPanel.h"
#include "PopPanels/GuidePanel.h"
#include "PopPanels/RateUsPanel.h"
#include "PopPanels/SettingPanel.h"
#include "PopPanels/SkinPanel.h"
#include "PopPanels/TermsPanel.h"
#include "PopPanels/TestPanel.h"
#include "PopPanels/BuyPropPanel.h"
#include "PopPanels/GetChipsPanel.h"
#include "PopPanels/ReStartPanel.h"
#include "PopPanels/VictoryPanel.h"
#include "PopPanels/Wallet/WalletPanels.h"
#include "PopPanels/DemoPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "PopPanels/TestAdPanel.h"

namespace {

// Each class registers itself through a static call, and WalletPanels covers its whole group with
// one. A new panel needs both its include above and a call here.
void RegisterPanelTemplates() {
  DemoPanel::RegisterTemplate();
  AdBreakPanel::RegisterTemplate();
  TestAdPanel::RegisterTemplate();
  GuessBallPanel::RegisterTemplate();
  GetChipsPanel::RegisterTemplate();
  VictoryPanel::RegisterTemplate();
  BuyPropPanel::RegisterTemplate();
  ReStartPanel::RegisterTemplate();
  WalletPanels::RegisterTemplates();
  GuidePanel::RegisterTemplate();
  SkinPanel::RegisterTemplate();
  RateUsPanel::RegisterTemplate();
  SettingPanel::RegisterTemplate();
  DialogPanel::RegisterTemplate();
  TermsPanel::RegisterTemplate();
  TestPanel::RegisterTemplate();
}

}  // namespace

void InstallGuideStart() {
  // A plain assignment, so a repeated call just replaces the slot with an equal lambda.
  GameSceneHooks::StartCashoutGuide = [](eng::Node* exchangeElement) { GuideHelper::GuideCashout(exchangeElement); };
}

void RegisterGameContent() {
  RegisterPanelTemplates();
  GameSceneBuilder::RegisterScenes();
  RewardFlyer::InstallSceneHooks();
  InstallGuideStart();
  // A new level's layout is never the one the archive holds for the level before it.
  PresetLevelHelper::SetStoredLevelSource([] { return ArchiveDataHelper::PresetLevelData(); });
  // The lambda captures nothing, so it can stay in the slot for the whole run. The reason is
  // handed on to the panel as its argument.
  ArchiveDataHooks::OpenRateUsPanel = [](RateReason reason) { PanelComponent::ShowPanel(PanelName::RateUsPanel, reason); };
}
