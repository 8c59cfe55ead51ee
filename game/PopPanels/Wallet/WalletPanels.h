#pragma once
// Registers the layouts of the wallet screens and of the network and message panels, so the panel
// table can open them by name. Called once at start-up.
class WalletPanels {
 public:
  static void RegisterTemplates();
};
