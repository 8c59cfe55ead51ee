#pragma once
// One page of the wallet guide; its picture and text are part of the layout.
#include "UIElements/PageView/Page.h"

class WalletGuidePage : public Page {
 public:
  void RefreshPage(int /*index*/) override {}
};
