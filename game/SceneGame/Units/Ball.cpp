/*
 * Shows one ball and keeps its picture in step with its colour and the selected skin. InitBall and
 * a skin change both end in SetBallSprite, which picks the skin and starts an asynchronous load.
 * Until the first sprite arrives a plain colour stands in for it.
 */
#include "SceneGame/Units/Ball.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Constants/Constant.Game.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"

namespace {
// The placeholder colour of a ball whose sprite has not arrived (or has no atlas).
eng::Color FallbackColor(int32_t color) {
  static constexpr uint32_t kRgb[10] = {0xE53935, 0xFB8C00, 0xFDD835, 0x7CB342, 0x00897B,
                                        0x29B6F6, 0x3949AB, 0x8E24AA, 0xF06292, 0x6D4C41};
  // Colours 0 to 9 index the table; a negative number or one from 10 up gets the shared colour
  // below instead of reading past the end.
  if (color >= 0 && color < 10) return eng::Color::FromRgb(kRgb[color]);
  return eng::Color::FromRgb(0xFFC107);
}

eng::Task<void> LoadSprite(eng::Ref<Ball> ball, int request, int skin, int color) {
  auto sprite = co_await SpriteAtlasHelper::GetBallSprite(skin, color);
  // The ball may be destroyed during the wait, so it is looked up again through its reference.
  // Without a sprite it keeps its present look.
  Ball* b = ball.get();
  if (!b || !sprite) co_return;
  (void)request;
  if (eng::Image* img = b->mBallImg.get()) {
    img->setSprite(sprite);
    // White leaves the sprite's own colours unchanged; the placeholder colour would tint it.
    img->setColor(eng::Color::White());
  }
}
}  // namespace

Ball* Ball::Create(eng::Node* parent) {
  eng::Node* n = eng::Node::Create("Ball", parent);
  n->rect().setAnchors({0.5f, 0}, {0.5f, 0});
  n->rect().setPivot({0.5f, 0.5f});
  n->rect().setSizeDelta({Constant::Game::BallSize, Constant::Game::BallSize});
  // The Image must be there before Ball is added, because Awake looks for it on the same node. It
  // takes no touches, which leaves them to the tube's tap area.
  auto* img = n->AddComponent<eng::Image>();
  img->setRaycastTarget(false);
  return n->AddComponent<Ball>();
}

void Ball::Awake() { mBallImg = GetComponent<eng::Image>(); }

void Ball::OnEnable() { EventComponent::Subscribe<SkinChangeEvent>(this, &Ball::OnSkinChange); }
void Ball::OnDisable() { EventComponent::Unsubscribe<SkinChangeEvent>(this, &Ball::OnSkinChange); }

void Ball::OnSkinChange(const SkinChangeEvent& e) {
  if (e.skinType == SkinType::Ball) SetBallSprite();
}

// Color is set first because SetBallSprite reads it. A ball that already has a sprite is not
// tinted, so on reuse it shows the old picture until the new one comes.
void Ball::InitBall(int32_t colorIndex) {
  Color = colorIndex;
  if (eng::Image* img = mBallImg.get()) {
    if (!img->sprite()) img->setColor(FallbackColor(colorIndex));
  }
  SetBallSprite();
}

void Ball::SetBallSprite() {
  skinIndex = Color == Constant::Game::ChipBallColor ? 0 : ArchiveDataHelper::BallSkinIndex();
  if (eng::Image* img = mBallImg.get()) img->rect().setSizeDelta({Constant::Game::BallSize, Constant::Game::BallSize});
  eng::Tasks::Start(LoadSprite(this, ++spriteRequest_, skinIndex, Color), this, "Ball.SetBallSprite");
}
