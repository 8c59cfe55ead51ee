/*
 * Calls RegisterTemplate on nine panel classes, one after another. A new wallet screen needs its
 * include and its call added here to be registered along with them.
 */
#include "PopPanels/Wallet/WalletPanels.h"

#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/NetworkErrorPanel.h"
#include "PopPanels/RegionErrorPanel.h"
#include "PopPanels/Wallet/BindAccountPanel.h"
#include "PopPanels/Wallet/CashoutPanel.h"
#include "PopPanels/Wallet/CashoutRecordPanel.h"
#include "PopPanels/Wallet/WalletGuidePanel.h"
#include "PopPanels/Wallet/WalletHelpPanel.h"
#include "PopPanels/Wallet/WalletPanel.h"

void WalletPanels::RegisterTemplates() {
  WalletPanel::RegisterTemplate();
  WalletGuidePanel::RegisterTemplate();
  WalletHelpPanel::RegisterTemplate();
  BindAccountPanel::RegisterTemplate();
  CashoutPanel::RegisterTemplate();
  CashoutRecordPanel::RegisterTemplate();
  RegionErrorPanel::RegisterTemplate();
  NetworkErrorPanel::RegisterTemplate();
  DataErrorPanel::RegisterTemplate();
}
