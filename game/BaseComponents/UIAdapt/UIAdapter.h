#pragma once
// Fits a panel's bars to the safe area once, when the panel starts: the top bar grows by the
// notch's height (at least minTopPadding), the bottom bar becomes as high as the area below the
// safe area (at least minBottomPadding), and the content area ends between them. Then it tells the
// game (UIAdaptEvent) so layouts that depend on the bars can follow.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Node;
}

class UIAdapter : public eng::Behaviour {
 public:
  eng::Ref<eng::Node> topBar, contentArea, bottomBar;
  bool adaptTopSafeArea = true;
  bool adaptBottomSafeArea = true;
  float minTopPadding = 0;
  float minBottomPadding = 0;

  void Start() override;
  void AdaptUI();
};
