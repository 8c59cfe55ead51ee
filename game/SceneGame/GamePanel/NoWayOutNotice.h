#pragma once
// "No way out — undo or replay": after each pour (never during one) the board in play is judged
// (NoWayOut, on the main thread within its state budget). When it can no longer be finished the
// notice shows in the level label's place, once per position, and rings light up behind Undo and
// Replay, and behind AddEmptyTube while that prop is unused and an extra tube would save the board. The
// notice and rings go as soon as the board changes. Off with the setting "Tell me when I'm stuck",
// and never during an autoplay run.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Datas/ArchiveData/Enums.h"
#include "Puzzle/BoardSolver.h"
#include "SceneGame/GameLogic/NoWayOut.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Node;
class Text;
}
class GameManager;
class PropButton;

class NoWayOutNotice : public eng::Behaviour {
 public:
  static constexpr const char* kMessage = "No way out \u2014 undo or replay";
  // When an extra tube would save the board, the words name it too.
  static constexpr const char* kMessageExtraTube = "No way out \u2014 add a tube, undo or replay";

  // The banner "NoWayOut" under the game panel, and an "Attention" ring behind each prop button.
  // The component lives on the game panel; its banner sits in the panel's safe-area content.
  static NoWayOutNotice* Build(eng::Node* panelNode, eng::Node* content,
                               const std::vector<eng::Ref<PropButton>>& props);

  eng::Ref<eng::Node> banner;
  eng::Ref<eng::Text> text;
  struct Ring {
    PropType type = PropType::None;
    eng::Ref<eng::Node> node;
  };
  std::vector<Ring> rings;

  bool IsShowing() const { return showing_; }
  // The props the rings point at while the notice shows.
  bool IsRingShown(PropType type) const;
  // Dead ends noticed in this level (each position once).
  int noticesShown() const { return noticesShown_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Judge(GameManager& gm, const std::vector<std::vector<int32_t>>& board);
  void Show(bool extraTube);
  void Hide();

  BoardSolver solver_{NoWayOut::kStateBudget};
  std::vector<std::vector<int32_t>> lastBoard_;
  bool judged_ = false;
  std::set<std::vector<std::vector<int32_t>>> noticed_;
  bool showing_ = false;
  int noticesShown_ = 0;
  std::vector<eng::Tween> pulses_;
};
