#pragma once
// Stands in for a real ad while the debug switch IsUseTestAd is on: it names the ad kind and the
// placement and can be closed only once its fill has run (1 s for an interstitial, 3 s for a
// rewarded ad, on real time). Closing reports success to the ad manager's slot of that kind, which
// counts as a watched ad.
#include "BaseComponents/Panel/PopPanel.h"
#include "Datas/PanelParams/TestAdParams.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class TestAdPanel : public PopPanel {
 public:
  eng::Ref<eng::Image> countdown;
  eng::Ref<eng::Text> adType, adDesc, adTips;
  TestAdParams adParams;
  eng::Tween tween;
  float adDuration = 3;

  // Registers the panel's layout under "TestAdPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnEnter(const std::any& userData) override;
  void OnCloseClick() override;
  void OnDisable() override;
};
