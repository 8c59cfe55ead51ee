#pragma once
// The wallet's help page: how chips become cash and how withdrawals work. Static content only.
#include "BaseComponents/Panel/PopPanel.h"

class WalletHelpPanel : public PopPanel {
 public:
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);
};
