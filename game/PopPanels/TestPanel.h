#pragma once
// The debug tools (reached from the coin button in the debug run mode): open the region-error
// panel, the wallet guide, a test interstitial or the guess-ball game; add coins or chips; jump to
// a level; and the infinite-prop and chip-notice switches. Each action closes the panel when it
// succeeds; bad input keeps it open.
#include <cstdint>
#include <optional>
#include <string>

#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class InputField;
class Toggle;
}  // namespace eng

class TestPanel : public PopPanel {
 public:
  eng::Ref<eng::InputField> coinCountTxt, chipCountTxt, gameIdTxt;
  eng::Ref<eng::Toggle> propTog, pushTog;

  // Registers the layout under "TestPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnable() override;

  void OpenPanel_RegionError();
  void OpenPanel_WalletGuide();
  void OpenPanel_TestAd();
  void OpenPanel_GuessBall();
  void SetCoinCount();
  void SetChipCount();
  void PlayGame();

  // The whole number typed into a field: none for an empty field (the toast "Input Error") or for
  // text that is no whole number (logged as a parse error, no toast).
  static std::optional<int32_t> ReadNumber(const eng::InputField* field);
};
