#pragma once
// One tube on the board as the player sees it: back wall, balls, glass front, cork and hint glow,
// on its own canvas so that a pouring tube draws above the others. It draws the TubeModel that the
// board rules keep, forwards presses to the rules, and plays the lift, glow and cork animations.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Canvas;
class Image;
class Material;
class Node;
}  // namespace eng
class Ball;
class BoardRules;
class SkinChangeEvent;
class TubeModel;

class Tube : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  // Cork width and height per tube skin.
  static constexpr std::array<float, 5> corkSize = {88, 95, 90, 65, 85};
  static constexpr float selectionOffset = 50;
  static constexpr float selectionAnimTime = 0.2f;

  eng::Ref<eng::Image> front, back, effect, corkImage;
  eng::Ref<eng::Node> cork, ballContainer;
  std::shared_ptr<eng::Material> effectMat;
  eng::Ref<eng::Canvas> canvas;

  // The rules' tube this object draws, and the board that takes its taps.
  void Bind(TubeModel* model, BoardRules* board);
  TubeModel* Model() const { return model_; }
  // Builds the ball objects from the model and shows the cork when the model is sorted.
  void InitTube();
  // Every ball at its resting place, (0, (k + 0.5) x 75) from the bottom.
  void UpdateBallPosition();
  static eng::Vec2 GetBallPos(int index);
  void SetTubeSprite();

  void OnSelect(std::function<void()> onLifted);
  void Deselect();
  void ShowEffect(eng::Color color);
  void HideEffect();
  // Drops the cork from 50 above its place; onLanded runs when it is in.
  void InsertCork(std::function<void()> onLanded);
  void ShowCork(bool shown);
  void InitCanvas();
  void SetCanvas(int order);
  void SetCanvasSorting(bool state);

  eng::Node* BallsRoot() const { return ballContainer.get(); }
  eng::Node* Cork() const { return cork.get(); }
  // The ball objects, bottom first.
  std::vector<eng::Ref<Ball>>& Balls() { return balls_; }
  // Removes the top ball object from the stack (the object stays where it is).
  Ball* PopBallView();
  void PushBallView(Ball* ball);
  // Rebuilds the ball objects from the model (after an undo).
  void SyncBalls();
  bool IsLifting() const { return lift_.IsActive(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

  // A tube with its parts under a grid cell.
  static Tube* Create(eng::Node* slot);

 private:
  void OnSkinChange(const SkinChangeEvent& e);
  void MoveTo(eng::Vec2 local, bool easeIn);

  TubeModel* model_ = nullptr;
  BoardRules* board_ = nullptr;
  std::vector<eng::Ref<Ball>> balls_;
  eng::Tween lift_;
  eng::Tween glow_;
  eng::Tween corkDrop_;
};
