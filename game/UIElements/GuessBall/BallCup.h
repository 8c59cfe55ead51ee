#pragma once
// One cup of the guess-ball game. The cup object carries the button; its children are "Back" (the
// cup's body), "Back/BallRoot" (where a dropped ball sits, drawn behind the front) and
// "Back/Front" (the cup's front, drawn over the ball). Choosing the cup makes it see-through,
// shows the ball when it is there and posts GuessBallEvent.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class Node;
}  // namespace eng

class BallCup : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> cupBtn;
  eng::Ref<eng::Image> back;
  eng::Ref<eng::Image> front;
  eng::Ref<eng::Node> ballRoot;
  bool IsBallIn = false;

  eng::Button* CupBtn() const { return cupBtn.get(); }
  eng::Node* BallRoot() const { return ballRoot.get(); }

  // The cup of style 0, 1 or 2 under parent: button disabled, ball not in, fully opaque.
  static BallCup* Create(eng::Node* parent, int style);

  // Whether the ball is under this cup; from now on the cup can be chosen.
  void SetCupInBall(bool isBallinCup);
  void OnCupClick();
  // The cup turns see-through, showing the ball when it is inside.
  void Reveal();

  void Awake() override;
};
