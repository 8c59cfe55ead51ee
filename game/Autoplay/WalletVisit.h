#pragma once
// The built-in player's visit to the wallet (--autoplay-wallet EMAIL): it opens the wallet from the
// HUD, binds the e-mail when the confirmation asks for one, and confirms a cash-out, which the game
// itself refuses while the balance is below the minimum. Every message box on the way is read into
// the log and closed, and the visit ends with the wallet closed; a visit that fails (a server
// fault on "link" or "claim") is tried again at the next one. Panels of other kinds that show up
// meanwhile (the wallet guide, a rate-us prompt) are left to the player's usual handling.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

class WalletVisit {
 public:
  using TapFn = std::function<void(eng::Vec2)>;
  // Real seconds one stage of a visit may take before the visit gives up and closes the wallet.
  static constexpr double kStageSeconds = 90;

  explicit WalletVisit(std::string email) : email_(std::move(email)) {}

  void Start();
  bool active() const { return stage_ != Stage::Idle; }
  int visits() const { return visits_; }
  // One step, when the player may act: the real seconds until the next step, or a negative value
  // when the visit has nothing to do now (no visit, or a panel that is not the wallet's on top).
  double Act(const TapFn& tap);

 private:
  enum class Stage { Idle, Opening, InWallet, Confirming, Binding, Claiming, Closing };
  void Enter(Stage stage);
  // Taps the button when a finger could: shown, enabled and done popping in.
  bool TapButton(eng::Button* button, const TapFn& tap);
  double OnStage(eng::Node* top, const TapFn& tap);
  double CloseTop(eng::Node* top, const TapFn& tap);

  std::string email_;
  Stage stage_ = Stage::Idle;
  double stageSince_ = 0;
  double lastOpenTap_ = -1;
  int visits_ = 0;
  double claimed_ = 0;  // dollars of the cash-out confirmed last
};
