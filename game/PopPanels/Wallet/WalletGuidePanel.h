#pragma once
// The three-page wallet guide shown the first time the wallet opens: earn chips, chips turn into
// cash, withdraw. A dot under the pages marks the current page; the next button flips on and, on
// the last page, closes the guide.
#include <array>
#include <string>

#include "BaseComponents/Panel/PanelBase.h"
#include "engine/task/Task.h"

class PageView;
namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

class WalletGuidePanel : public PanelBase {
 public:
  static constexpr std::array<const char*, 3> Titles = {"Play Games to Earn Chips", "Auto-Convert to Cash",
                                                        "Withdraw Cash"};
  eng::Ref<eng::Text> titleTxt, btnTxt;
  eng::Ref<PageView> pageView;
  eng::Ref<eng::Node> pageIndicator, point;
  eng::Ref<eng::Button> nextBtn;
  int mCurPageId = 1;
  float indicatorWidth = 0;
  float pointWidth = 0;
  int pointCount = 3;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnPageChange(int pageId);
  void OnNextClick();

 private:
  void UpdateIndicator();
  void PlacePoint();
  static eng::Task<void> MeasureThenPlace(eng::Ref<WalletGuidePanel> self);
};
