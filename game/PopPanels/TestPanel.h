#pragma once
// The debug tools (reached from the coin button in the debug run mode): open the region-error
// panel, the wallet guide, a test interstitial or the guess-ball game; add coins or chips; jump to
// a level; and the debug switches (infinite props, chip notices, ads, the test-ad stand-in, the
// guess-ball check, the network check). Each action closes the panel when it succeeds; bad input
// keeps it open; the switches act at once and leave it open.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class InputField;
class Toggle;
}  // namespace eng

class TestPanel : public PopPanel {
 public:
  eng::Ref<eng::InputField> coinCountTxt, chipCountTxt, gameIdTxt;
  eng::Ref<eng::Toggle> propTog, pushTog;
  // The other switches: ads on, the test-ad stand-in, the guess-ball check, the network check.
  eng::Ref<eng::Toggle> adTog, testAdTog, guessBallTog, networkTog;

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

 private:
  // Each toggle with the TestConfig switch it shows and sets.
  std::vector<std::pair<eng::Ref<eng::Toggle>, std::string>> Switches() const;
};
