#pragma once
// Sells a prop: the configured amount for its coin price, or for a rewarded ad. Opened with the
// PropType to sell; a purchase adds to the prop's count with the change event (the prop button
// then shows the floating amount) and closes the panel.
#include "BaseComponents/Panel/PopPanel.h"
#include "Configs/PropConfig.h"
#include "Datas/ArchiveData/Enums.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class BuyPropPanel : public PopPanel {
 public:
  static constexpr const char* kNotEnoughCoinsMsg = "Not enough coins!";
  static constexpr const char* kAdDescPrefix = "购买道具";

  eng::Ref<eng::Text> title, getAmountTxt, desc, coinCost;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Button> adBuyBtn, coinBuyBtn;
  PropType mPropType = PropType::None;
  PropItemConfig itemConfig;

  // Registers the panel's layout under "BuyPropPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnAdBuyClick();
  void OnCoinBuyClick();

 private:
  bool hasConfig_ = false;
};
