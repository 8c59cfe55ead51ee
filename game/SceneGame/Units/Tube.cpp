/*
 * Draws one tube and its balls and passes touches on to BoardRules. The tube holds no game rules:
 * TubeModel says which balls it contains, and balls_ mirrors them from the bottom up. Bind comes
 * first, InitTube then builds everything from the model, and SyncBalls later brings the views back
 * in line with it. Selection, glow and cork each have their own tween, which is stopped before a
 * new one starts.
 */
#include "SceneGame/Units/Tube.h"

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "engine/assets/SpriteAtlas.h"
#include "Constants/Constant.Game.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/GameLogic/TubeModel.h"
#include "SceneGame/Units/Ball.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace {
constexpr float kCorkDropHeight = 50;
constexpr float kCorkTop = -8;  // the cork's place below the tube's top edge

eng::Image* AddPart(eng::Node* parent, const char* name, eng::Vec2 size, eng::Color color) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered(size);
  auto* img = n->AddComponent<eng::Image>();
  img->setColor(color);
  img->setRaycastTarget(false);
  return img;
}

// The four sprites are fetched one after another and applied together, so a skin change does not
// show a mix of old and new parts. The tube is checked once, after the last wait, as nothing can
// suspend from there on.
eng::Task<void> LoadTubeArt(eng::Ref<Tube> tube, int k) {
  auto frontSprite = co_await SpriteAtlasHelper::GetTubeSprite(k, "Front");
  auto backSprite = co_await SpriteAtlasHelper::GetTubeSprite(k, "Back");
  auto corkSprite = co_await SpriteAtlasHelper::GetTubeSprite(k, "Cork");
  auto glowSprite = co_await ResourceComponent::LoadAssetAsync<eng::Sprite>(SpriteAtlasHelper::TubeSpriteName(k, ""));
  Tube* t = tube.get();
  if (!t) co_return;
  auto apply = [](eng::Image* img, const std::shared_ptr<eng::Sprite>& s, bool native) {
    // A part whose sprite is missing keeps what it shows now.
    if (!img || !s) return;
    img->setSprite(s);
    img->setColor(eng::Color::White());
    if (native) img->SetNativeSize();
  };
  apply(t->front.get(), frontSprite, true);
  apply(t->back.get(), backSprite, true);
  // The cork does not take the sprite's own size, because SetTubeSprite has already sized it from
  // corkSize.
  apply(t->corkImage.get(), corkSprite, false);
  apply(t->effect.get(), glowSprite, true);
}
}  // namespace

// Awake finds the parts by these names, so a rename has to be made in both places. The order of
// creation is the drawing order: glow, back, balls, front, cork, which puts the balls inside the
// glass. Canvas comes before Tube because Awake looks for it.
Tube* Tube::Create(eng::Node* slot) {
  eng::Node* n = eng::Node::Create("Tube", slot);
  n->rect().SetCentered(Constant::Game::TubeSize);
  // A generous invisible tap area: fingers are wider than a tube.
  auto* hit = AddPart(n, "Hit", {190, 420}, eng::Color{1, 1, 1, 0});
  hit->setRaycastTarget(true);
  AddPart(n, "Effect", Constant::Game::TubeSize, eng::Color::White())->node()->SetActive(false);
  AddPart(n, "Back", Constant::Game::TubeSize, eng::Color{1, 1, 1, 0.18f});
  eng::Node* balls = eng::Node::Create("Balls", n);
  balls->rect().SetStretched();
  AddPart(n, "Front", Constant::Game::TubeSize, eng::Color{1, 1, 1, 0.1f});
  eng::Image* corkImg = AddPart(n, "Cork", {88, 88}, eng::Color::FromRgb(0xA1887F));
  eng::Node* corkNode = corkImg->node();
  corkNode->rect().setAnchors({0.5f, 1}, {0.5f, 1});
  corkNode->rect().setPivot({0.5f, 0.5f});
  // Anchored to the top edge with a centred pivot, the cork has its centre 8 units below that
  // edge.
  corkNode->rect().setAnchoredPosition({0, kCorkTop});
  corkNode->SetActive(false);
  n->AddComponent<eng::Canvas>();
  return n->AddComponent<Tube>();
}

void Tube::Awake() {
  eng::Node* n = node();
  if (eng::Node* c = n->Find("Front")) front = c->GetComponent<eng::Image>();
  if (eng::Node* c = n->Find("Back")) back = c->GetComponent<eng::Image>();
  if (eng::Node* c = n->Find("Effect")) effect = c->GetComponent<eng::Image>();
  if (eng::Node* c = n->Find("Cork")) {
    cork = c;
    corkImage = c->GetComponent<eng::Image>();
  }
  ballContainer = n->Find("Balls");
  canvas = GetComponent<eng::Canvas>();
  // Each tube animates its own glow.
  effectMat = eng::Material::Create(eng::Material::kGlow, "TubeGlow");
  if (eng::Image* e = effect.get()) e->setMaterial(effectMat);
}

void Tube::OnEnable() { EventComponent::Subscribe<SkinChangeEvent>(this, &Tube::OnSkinChange); }
void Tube::OnDisable() { EventComponent::Unsubscribe<SkinChangeEvent>(this, &Tube::OnSkinChange); }

// The tweens hold plain pointers to the node and the cork, and the glow repeats without end, so
// they must be stopped before those objects go.
void Tube::OnDestroy() {
  lift_.Kill();
  glow_.Kill();
  corkDrop_.Kill();
}

void Tube::OnSkinChange(const SkinChangeEvent& e) {
  if (e.skinType == SkinType::Tube) SetTubeSprite();
}

// Stores both pointers without owning them. After the rules rebuild their tubes, a view must be
// bound again or replaced.
void Tube::Bind(TubeModel* model, BoardRules* board) {
  model_ = model;
  board_ = board;
}

// Throws away the ball views and makes new ones from the model. Without a model the tube ends up
// empty and uncorked. A tube that is already sorted gets its cork at once, with no drop.
void Tube::InitTube() {
  SetTubeSprite();
  for (auto& b : balls_)
    if (b) eng::Destroy(b->node());
  balls_.clear();
  if (model_) {
    for (int32_t color : model_->Balls()) {
      Ball* ball = Ball::Create(BallsRoot());
      ball->InitBall(color);
      balls_.emplace_back(ball);
    }
  }
  UpdateBallPosition();
  ShowCork(model_ && model_->IsSortDone());
  InitCanvas();
}

// Repairs the views to match the model and reuses those it can. With four views and two balls in
// the model, the top two are destroyed and the lower two are checked for colour. The cork is left
// alone.
void Tube::SyncBalls() {
  if (!model_) return;
  const auto& colors = model_->Balls();
  while (static_cast<int>(balls_.size()) > model_->BallsCount()) {
    // A view that is already gone comes back null but still leaves the list, so the loop ends.
    if (Ball* b = PopBallView()) eng::Destroy(b->node());
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    bool fresh = false;
    // Also catches an entry whose ball was destroyed; it is replaced in place so the indexes above
    // it do not shift.
    if (i >= balls_.size() || !balls_[i]) {
      Ball* ball = Ball::Create(BallsRoot());
      if (i >= balls_.size())
        balls_.emplace_back(ball);
      else
        balls_[i] = ball;
      fresh = true;
    }
    Ball* b = balls_[i].get();
    // A new ball has no sprite yet, whatever colour number it starts with.
    if (fresh || b->Color != colors[i]) b->InitBall(colors[i]);
    // A ball may have been moved to another parent, turned or scaled while it was animated. This
    // resets it, and UpdateBallPosition then puts it in its place.
    b->node()->SetParent(BallsRoot());
    b->rect().setLocalRotation(0);
    b->rect().setLocalScale(1.0f);
  }
  UpdateBallPosition();
}

eng::Vec2 Tube::GetBallPos(int index) { return {0, (static_cast<float>(index) + 0.5f) * Constant::Game::BallSize}; }

void Tube::UpdateBallPosition() {
  for (size_t k = 0; k < balls_.size(); ++k)
    if (Ball* b = balls_[k].get()) b->rect().setAnchoredPosition(GetBallPos(static_cast<int>(k)));
}

void Tube::SetTubeSprite() {
  int k = ArchiveDataHelper::TubeSkinIndex();
  // A skin number outside the table falls back to 0 for both the cork size and the art, so the two
  // stay matched.
  if (k < 0 || k >= static_cast<int>(corkSize.size())) k = 0;
  if (eng::Node* c = cork.get()) c->rect().setSizeDelta({corkSize[k], corkSize[k]});
  eng::Tasks::Start(LoadTubeArt(this, k), this, "Tube.SetTubeSprite");
}

// Takes the top view off the list without destroying it; the caller is then responsible for its
// node. Null when the tube is empty or the ball no longer exists.
Ball* Tube::PopBallView() {
  if (balls_.empty()) return nullptr;
  Ball* b = balls_.back().get();
  balls_.pop_back();
  return b;
}

// Changes just the list of views: the model, the ball's parent and its position stay as they are.
void Tube::PushBallView(Ball* ball) { balls_.emplace_back(ball); }

void Tube::MoveTo(eng::Vec2 local, bool easeIn) {
  // Two tweens on the same position would pull against each other. The new one starts from where
  // the tube is now, so a tube stopped halfway turns back without a jump.
  lift_.Kill();
  eng::Node* n = node();
  lift_ = eng::Tween::To([n] { return n->rect().anchoredPosition(); },
                         [n](eng::Vec2 p) { n->rect().setAnchoredPosition(p); }, local, Motion::Time(selectionAnimTime))
              .SetEase(easeIn ? eng::Ease::InSine : eng::Ease::OutSine)
              .SetUpdate(true)
              .SetTarget(node());
}

void Tube::OnSelect(std::function<void()> onLifted) {
  // The model must already be marked as selected. Otherwise nothing moves and onLifted is not
  // called.
  if (!model_ || !model_->Selected) return;
  MoveTo({0, selectionOffset}, true);
  lift_.OnComplete(std::move(onLifted));
}

void Tube::Deselect() {
  // Clears the flag here, unlike OnSelect, which expects it to be set beforehand.
  if (model_) model_->Selected = false;
  MoveTo({0, 0}, false);
}

void Tube::ShowEffect(eng::Color color) {
  eng::Image* e = effect.get();
  if (!e) return;
  e->node()->SetActive(true);
  // The white halo takes the colour too, so the glow reads on every wallpaper.
  e->setColor(eng::Color{color.r, color.g, color.b, 1});
  glow_.Kill();
  // The lambdas keep their own copy of the material handle, so they do not depend on the tube.
  auto mat = effectMat;
  mat->SetColor("_GlowColor", color);
  mat->SetFloat("_GlowWidth", 0);
  // The width goes from 0 to 5 in half a second and back in the next, over and over, until
  // HideEffect or OnDestroy stops it.
  glow_ = eng::Tween::To([mat] { return mat->GetFloat("_GlowWidth"); }, [mat](float v) { mat->SetFloat("_GlowWidth", v); },
                         5.0f, 0.5f)
              .SetEase(eng::Ease::InOutSine)
              .SetLoops(-1, eng::LoopType::Yoyo)
              .SetUpdate(true)
              .SetTarget(mat.get());
}

void Tube::HideEffect() {
  glow_.Kill();
  if (eng::Image* e = effect.get()) e->node()->SetActive(false);
}

void Tube::InsertCork(std::function<void()> onLanded) {
  eng::Node* c = cork.get();
  if (!c) {
    // With no cork to drop, the callback runs at once, so whoever waits for the landing still goes
    // on.
    if (onLanded) onLanded();
    return;
  }
  corkDrop_.Kill();
  c->SetActive(true);
  // Starts at -8 + 50 = 42, above the top edge, and falls to -8.
  c->rect().setAnchoredPosition({0, kCorkTop + kCorkDropHeight});
  corkDrop_ = eng::Tween::To([c] { return c->rect().anchoredPosition(); },
                             [c](eng::Vec2 p) { c->rect().setAnchoredPosition(p); }, eng::Vec2{0, kCorkTop}, Motion::Time(0.2f))
                  .SetEase(eng::Ease::InSine)
                  .SetUpdate(true)
                  .SetTarget(c)
                  .OnComplete(std::move(onLanded));
}

// Sets the cork at once. A drop under way is stopped first, or it would go on moving the cork
// after this call.
void Tube::ShowCork(bool shown) {
  eng::Node* c = cork.get();
  if (!c) return;
  corkDrop_.Kill();
  c->rect().setAnchoredPosition({0, kCorkTop});
  c->SetActive(shown);
}

void Tube::InitCanvas() {
  if (!model_) return;
  // The board index is the sorting order, so a tube further along draws over the ones before it.
  SetCanvas(model_->TubeIndex());
}

void Tube::SetCanvas(int order) {
  eng::Canvas* cv = canvas.get();
  if (!cv) return;
  cv->setOverrideSorting(true);
  cv->setSortingLayerName("Game");
  cv->setSortingOrder(order);
}

// Switches just the override; layer and order are set in SetCanvas.
void Tube::SetCanvasSorting(bool state) {
  if (eng::Canvas* cv = canvas.get()) cv->setOverrideSorting(state);
}

void Tube::OnPointerDown(eng::PointerEventData& e) {
  // Touches are ignored until Bind has supplied both pointers. The last argument is true for
  // pointer ids up to 0 and false for further fingers, such as id 1.
  if (board_ && model_) board_->PointerDown(*model_, static_cast<float>(eng::Time::time()), e.pointerId <= 0);
}

void Tube::OnPointerUp(eng::PointerEventData& e) {
  if (board_ && model_) board_->PointerUp(*model_, static_cast<float>(eng::Time::time()), e.pointerId <= 0);
}
