#pragma once
// The skin shop: three tabs (wallpapers "Theme", tubes "Tube", balls "Ball") over three pages of
// items, the coin balance, and the refresh of the shown page whenever a skin is chosen.
#include <array>
#include <string>
#include <vector>

#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class Text;
class Toggle;
}  // namespace eng
class CurrencyChangeEvent;
class SkinChangeEvent;

class SkinPanel : public PopPanel {
 public:
  eng::Ref<eng::Text> titleTxt, coinsTxt;
  // Their children carry the tab toggles and the pages, in tab order: wallpapers, tubes, balls.
  eng::Ref<eng::Node> tabs, pages;
  std::vector<eng::Ref<eng::Toggle>> tabToggles;
  std::vector<eng::Ref<eng::Node>> pageList;
  eng::Ref<eng::Node> curPage;
  std::array<std::string, 3> titles{"Theme", "Tube", "Ball"};

  // Registers the layout under "SkinPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnDisable() override;
  // Shows page index and hides the others.
  void OnTabSelect(int index);
  void OnCurrencyChanged(const CurrencyChangeEvent& e);
  void OnSkinChanged(const SkinChangeEvent& e);

 private:
  void Unsubscribe();
};
