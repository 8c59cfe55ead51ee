#pragma once
// The HUD of the game scene: level label, board, skin, settings and home buttons, the wallet's
// currency bar and exchange element, the four prop buttons, the start and bravo banners and the
// container of the level-end reward flights.
#include <cstdint>
#include <functional>
#include <vector>

#include "BaseComponents/Panel/PanelBase.h"
#include "Datas/ArchiveData/Enums.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng
class CurrencyElement;
class ExchangeElement;
class PropButton;
class TubesHolder;

class GamePanel : public PanelBase {
 public:
  static constexpr float kStartTime = 2.0f;
  static constexpr float kStartMinScale = 0.5f;  // the start banner shrinks no further on a crowded board
  static constexpr float kBravoTime = 1.5f;

  // The wallet's elements (their own objects; the components sit on them).
  eng::Ref<eng::Node> exchangeElement, currencyElement;
  // Their components, held so that they are still reached while the scene is being destroyed.
  eng::Ref<ExchangeElement> exchangeComponent;
  eng::Ref<CurrencyElement> currencyComponent;
  eng::Ref<eng::Button> skinBtn, settingBtn, homeBtn;
  eng::Ref<eng::Text> levelIdTxt;
  eng::Ref<TubesHolder> tubeHolder;
  eng::Ref<eng::Node> bravo, start;
  eng::Ref<eng::Node> ExtraRewards, FlyCoins, FlyChips;
  std::vector<eng::Ref<PropButton>> propButtons;

  void ShowLevelId();
  eng::Task<void> ShowStart();
  eng::Task<void> ShowBravo();
  void PlayGetExtraCoinsAnim(int32_t coinsCount, int32_t factor, eng::Vec3 startPos, std::function<void()> callback);
  void PlayGetExtraChipsAnim(int32_t chipsCount, int32_t factor, eng::Vec3 startPos, std::function<void()> callback);
  void OnSkinClcik();
  void OnSettingClick();
  void OnHomeClick();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 // Puts the start banner in the free band between the buttons at the top and the mouths of the
  // top row of tubes, shrunk when the band is narrower than the banner.
  void PlaceStartBanner();

 private:
  ExchangeElement* Exchange() const { return exchangeComponent.get(); }
  CurrencyElement* Currency() const { return currencyComponent.get(); }
  void PlayExtraFlight(eng::Node* flyObject, CurrencyType type, int32_t count, int32_t factor, eng::Vec3 startPos,
                       std::function<void()> callback);
};
