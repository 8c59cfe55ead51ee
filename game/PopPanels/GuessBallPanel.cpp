/*
 * Runs a three-cup guessing game: a ball drops into a random cup, the cups swap twice and a hand
 * then points along them until a GuessBallEvent brings the result. The steps are chained by
 * callbacks: OnStartClick starts the drop, the drop starts the swaps and the swaps start the hand.
 * The winning cup is fixed before anything moves, so a guess may come at any stage after Start,
 * and StopPlay has to end whichever step is running. OnGuessBall records one result per opening,
 * shows it and closes the panel; a loss can also close the game.
 */
#include "PopPanels/GuessBallPanel.h"

#include <cmath>
#include <utility>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Datas/PanelParams/MsgParams.h"
#include "Events/GuessBallEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "Services/AdsManager.h"
#include "UIElements/GuessBall/BallCup.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

// Creates a centred child. Later siblings are drawn over earlier ones, so the order of these calls
// in Build is also the drawing order.
eng::Node* Child(eng::Node* parent, const char* name, eng::Vec2 size, eng::Vec2 pos = {}) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered(size, pos);
  return n;
}

// One Play gives a single burst of 14 sparks in all directions, shrinking to a fifth of their
// size. They live at most 0.6 s, so they are gone before PlayHandAnim hides the hand after 0.8 s.
eng::ParticleSystem* MakeSparkle(eng::Node* parent) {
  eng::Node* n = Child(parent, "Effect", {40, 40}, {0, 70});
  auto* fx = n->AddComponent<eng::ParticleSystem>();
  fx->playOnAwake = false;
  fx->useUnscaledTime = true;
  fx->duration = 0.4f;
  fx->startLifetime = {0.35f, 0.6f};
  fx->startSpeed = {120, 260};
  fx->startSize = {26, 44};
  fx->spread = 360;
  fx->startColor = eng::Color::FromRgb(0xFFD54F);
  fx->bursts.push_back({0, 14});
  fx->sizeOverLifetimeEnd = 0.2f;
  fx->setRaycastTarget(false);
  return fx;
}

// The hint's sparkles use the effects atlas; without it they are plain squares.
eng::Task<void> LoadSparkle(eng::Ref<eng::ParticleSystem> fx) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite("Effects", "Particle_Sparkle");
  if (sprite && fx) fx->setSprite(sprite);
}

// Local x or y of a node as a tween's getter and setter.
auto LocalAxis(eng::Node* n, int axis) {
  return std::make_pair(
      [n, axis] { return axis == 0 ? n->rect().localPosition().x : n->rect().localPosition().y; },
      [n, axis](float v) {
        // The whole position is read afresh and one axis replaced, so the other two keep what has
        // been set meanwhile. The node is a bare pointer here, so the tweens using it must be
        // linked to the node.
        eng::Vec3 p = n->rect().localPosition3();
        (axis == 0 ? p.x : p.y) = v;
        n->rect().setLocalPosition(p);
      });
}

}  // namespace

void GuessBallPanel::RegisterTemplate() { PanelTemplates::Register("GuessBallPanel", &GuessBallPanel::Build); }

eng::Node* GuessBallPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "GuessBallPanel");
  PanelKit::AddBackdrop(panel)->setAlpha(0.85f);
  eng::Node* window = PanelKit::AddWindow(panel, {980, 1240}, "Guess the Ball", eng::Color::FromRgb(0x8E24AA));
  eng::Text* tips = PanelKit::AddLabel(window, "Tips", "Watch the ball, then tap the cup that hides it",
                                       PanelKit::kBodySize, PanelKit::kTextDark);
  tips->node()->rect().SetCentered({880, 80}, {0, 450});

  eng::Text* result = PanelKit::AddLabel(window, "Result", kRightWord, 96, eng::Color::White(), true);
  result->node()->rect().SetCentered({700, 130}, {0, 330});
  result->setOutline(true, eng::Color::FromRgb(0x263238), 5);
  result->setRaycastTarget(false);
  result->node()->SetActive(false);

  eng::Node* content = Child(window, "Content", {900, 700}, {0, 90});
  eng::Node* cups = Child(content, "Cups", {900, 700});
  // The ball starts as a sibling after the cups, in the same centred space. That is why a cup's x
  // from CupsPosX can be used directly as the ball's target while it slides.
  eng::Node* ballNode = Child(content, "Ball", {80, 80}, {0, BallDropStartPosY});
  auto* ballImage = PanelKit::AddImage(ballNode);
  ballImage->setRaycastTarget(false);
  eng::Node* hand = Child(content, "Hand", {150, 170}, {0, HandPosY});
  hand->rect().setPivot({0.35f, 1.0f});  // the fingertip points at the spot
  auto* handImage = PanelKit::AddImage(hand);
  handImage->setRaycastTarget(false);
  PanelKit::UseSprite(handImage, "Hand", eng::Color::FromRgb(0xFFCC80));
  eng::ParticleSystem* fx = MakeSparkle(hand);
  hand->SetActive(false);

  // Below the lowest swing of a swapping cup.
  ScaleButton* start =
      PanelKit::AddButton(window, "StartBtn", "Start", PanelKit::ButtonStyle::Primary, {420, 130}, {0, -415});
  // Start covers y from -350 to -480 and Exit from -493 to -603, which leaves 13 between them and
  // keeps Exit above the window's lower edge at -620.
  ScaleButton* exit =
      PanelKit::AddButton(window, "ExitBtn", "Exit", PanelKit::ButtonStyle::Secondary, {300, 110}, {0, -548});

  auto* self = panel->AddComponent<GuessBallPanel>();
  self->startBnt = start;
  self->exitBnt = exit;
  self->content = content;
  self->ball = ballImage;
  self->cups = cups;
  self->hand = hand;
  self->effect = fx;
  self->resultText = result;
  // The word reads over the cups and the ball.
  result->node()->SetAsLastSibling();
  // The position in the list is the style number that InitCupsBall picks. `style` is captured by
  // value, since the loop variable is gone when a cup is made.
  for (int style = 0; style < 3; ++style)
    self->cupTemplates.push_back([style](eng::Node* p) { return BallCup::Create(p, style); });
  return panel;
}

void GuessBallPanel::OnCreate() {
  if (eng::Button* b = startBnt.get()) Utils::AddClickEvent(b, [this] { OnStartClick(); });
  if (eng::Button* b = exitBnt.get()) Utils::AddClickEvent(b, [this] { OnExitClick(); });
  if (SpriteAtlasComponent::Instance && effect)
    eng::Tasks::Start(LoadSparkle(effect), effect.get(), "GuessBallPanel.LoadSparkle");
}

void GuessBallPanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  eng::Tasks::Start(InitCupsBall(this), this, "GuessBallPanel.InitCupsBall");
  if (eng::Node* h = hand.get()) h->SetActive(false);
  if (eng::Text* t = resultText.get()) t->node()->SetActive(false);
  if (eng::Button* b = startBnt.get()) b->setInteractable(true);
  resultRecorded_ = false;
  // Subscribed here and dropped in OnExit, so a closed panel does not react to guesses.
  EventComponent::Subscribe<GuessBallEvent>(this, &GuessBallPanel::OnGuessBall);
}

void GuessBallPanel::OnExit() {
  // Guesses are cut off before the play is stopped and the base class closes the panel.
  EventComponent::Unsubscribe<GuessBallEvent>(this, &GuessBallPanel::OnGuessBall);
  StopPlay();
  PanelBase::OnExit();
}

BallCup* GuessBallPanel::HolderCup() const {
  for (const auto& cup : cupList)
    if (cup && cup->IsBallIn) return cup.get();
  return nullptr;
}

// The sequences and the hand loop end first, so nothing moves the ball afterwards. It is also
// called when nothing is playing, as on leaving before Start; without a holder cup the ball then
// stays where it is.
void GuessBallPanel::StopPlay() {
  dropSequence_.Kill();
  swapSequence_.Kill();
  StopHandAnim();
  if (eng::Node* h = hand.get()) h->SetActive(false);
  // A guess made during the drop: the ball is where it was going.
  eng::Node* ballNode = ball ? ball->node() : nullptr;
  BallCup* holder = HolderCup();
  if (ballNode && holder && holder->BallRoot() && ballNode->parent() != holder->BallRoot()) {
    ballNode->SetParent(holder->BallRoot(), -1, true);
    ballNode->rect().setLocalPosition(eng::Vec3{0, BallDropDestPosY[static_cast<size_t>(styleIndex) % 3], 0});
  }
}

eng::Task<void> GuessBallPanel::InitCupsBall(GuessBallPanel* self) {
  eng::Node* ballNode = self->ball ? self->ball->node() : nullptr;
  eng::Node* cups = self->cups.get();
  // Nothing is changed when the ball, the cup container or the templates are missing.
  if (!ballNode || !cups || self->cupTemplates.empty()) co_return;
  self->dropSequence_.Kill();
  self->swapSequence_.Kill();
  // The ball may still sit in a cup of the previous game.
  ballNode->SetParent(self->content.get());
  for (const auto& old : cups->children()) {
    old->SetActive(false);
    eng::Destroy(old.get());
  }
  // Games of one check period cycle through the styles (GuessBallTimes is at least 1 here; a
  // lower count still picks a valid style).
  int32_t times = ArchiveDataHelper::GuessBallTimes();
  // The style runs 0, 1, 2, 0 for counts 1, 2, 3, 4. The added 3 is for counts below 1, where the
  // C++ remainder is negative: a count of 0 gives (-1 + 3) % 3 = 2.
  self->styleIndex = ((times - 1) % 3 + 3) % 3;
  const auto& make = self->cupTemplates[static_cast<size_t>(self->styleIndex) % self->cupTemplates.size()];
  for (int i = 0; i < 3; ++i) {
    BallCup* cup = make(cups);
    cup->node()->rect().setLocalScale(1.0f);
    cup->node()->rect().setLocalPosition(eng::Vec3{CupsPosX[i], CupsBasePosY, 0});
    self->cupList[i] = cup;
  }
  // positionMap[cup] is the slot that cup stands in. Cup i was just placed in slot i, so it starts
  // as the identity.
  self->positionMap = {0, 1, 2};
  ballNode->rect().setLocalPosition(eng::Vec3{0, BallDropStartPosY, 0});
  // The panel may be closed while the sprite loads, so the code after the wait uses this reference
  // and no longer touches self.
  eng::Ref<eng::Image> ballRef = self->ball;
  auto sprite = co_await SpriteAtlasHelper::GetGuessBallSprite(self->styleIndex);
  eng::Image* image = ballRef.get();
  if (!image) co_return;
  if (sprite) {
    image->setSprite(sprite);
    // The rect is resized to the new sprite, as the styles need not share one ball size.
    image->SetNativeSize();
  }
  image->node()->rect().setLocalScale(1.0f);
  image->setAlpha(1);
}

void GuessBallPanel::OnStartClick() {
  // A second tap would choose a new cup in the middle of the drop. OnEnter enables the button
  // again, so an opening holds one game.
  if (eng::Button* b = startBnt.get()) b->setInteractable(false);
  PlayBallDropAnim();
}

void GuessBallPanel::PlayBallDropAnim() {
  eng::Node* ballNode = ball ? ball->node() : nullptr;
  if (!ballNode || !cupList[0] || !cupList[1] || !cupList[2]) return;
  int index = Utils::GetRandomValue(0, 2);
  // From here on every cup can be chosen; the judgement is fixed now.
  for (int i = 0; i < 3; ++i) cupList[i]->SetCupInBall(i == index);
  // The callback that hands over the ball runs 0.3 s later, so it checks these references instead
  // of trusting bare pointers.
  eng::Ref<eng::Node> ballRef = ballNode;
  eng::Ref<BallCup> target = cupList[index];
  auto [getX, setX] = LocalAxis(ballNode, 0);
  auto [getY, setY] = LocalAxis(ballNode, 1);
  dropSequence_.Kill();
  // Four steps of 0.3 s: slide over the cup, pause, fall, pause, so the swaps start after 1.2 s.
  // The ball becomes a child of the cup's BallRoot before it falls; the end height is therefore
  // measured inside the cup, and the ball later travels with the cup without a tween of its own.
  dropSequence_ = eng::Sequence::Create()
                      .Append(eng::Tween::To(getX, setX, CupsPosX[index], 0.3f)
                                  .SetEase(eng::Ease::Linear)
                                  .SetLink(ballNode))
                      .AppendCallback([ballRef, target] {
                        if (ballRef && target && target->BallRoot())
                          ballRef->SetParent(target->BallRoot(), -1, true);
                      })
                      .AppendInterval(0.3f)
                      .Append(eng::Tween::To(getY, setY, BallDropDestPosY[styleIndex], 0.3f)
                                  .SetEase(eng::Ease::InCubic)
                                  .SetLink(ballNode))
                      .AppendInterval(0.3f)
                      .AppendCallback([this] { PlayCupExchangeAnim(); })
                      .SetUpdate(true)
                      .SetLink(node());
}

// map[cup] gives the slot where the cup will stand when this swap begins. The second number is
// redrawn until two different cups are chosen. The caller must have checked that all three cups
// exist.
void GuessBallPanel::AppendSwap(eng::Sequence& seq, std::array<int, 3>& map) {
  int a = Utils::GetRandomValue(0, 2);
  int b = Utils::GetRandomValue(0, 2);
  while (b == a) b = Utils::GetRandomValue(0, 2);
  float xa = CupsPosX[map[a]], xb = CupsPosX[map[b]], mid = (xa + xb) / 2;
  // The cup moving right passes above the line, the one moving left below it.
  const float swing = std::fabs(xb - xa) > CupsPosX[2] - CupsPosX[1] + 1 ? SwapSwingFar : SwapSwingNear;
  // The swing is the far one when the cups are more than one neighbour gap apart. If the gaps were
  // 300, swapping the outer cups would cover 600 > 301 and use SwapSwingFar, while neighbours at
  // 300 would use SwapSwingNear.
  float ya = CupsBasePosY + (xb > xa ? swing : -swing);
  float yb = CupsBasePosY + (xa > xb ? swing : -swing);
  auto path = [](eng::Node* cup, std::vector<eng::Vec3> points) {
    return eng::Tween::Path([cup] { return cup->rect().localPosition3(); },
                            [cup](eng::Vec3 p) { cup->rect().setLocalPosition(p); }, std::move(points), 0.5f,
                            eng::PathOptions{10, true})
        .SetEase(eng::Ease::InSine)
        .SetLink(cup);
  };
  eng::Node* ca = cupList[a]->node();
  eng::Node* cb = cupList[b]->node();
  // Both cups move at the same time for 0.5 s and then rest for 0.5 s, so a swap takes 1 s.
  // positionMap is updated in the callback, when the move has really happened, while `map` runs
  // ahead during planning.
  seq.Append(path(ca, {{xa, CupsBasePosY, 0}, {mid, ya, 0}, {xb, CupsBasePosY, 0}}))
      .Join(path(cb, {{xb, CupsBasePosY, 0}, {mid, yb, 0}, {xa, CupsBasePosY, 0}}))
      .AppendInterval(0.5f)
      .AppendCallback([this, a, b] { std::swap(positionMap[a], positionMap[b]); });
  // The next swap is planned from where the cups will then stand.
  std::swap(map[a], map[b]);
}

void GuessBallPanel::PlayCupExchangeAnim() {
  if (!cupList[0] || !cupList[1] || !cupList[2]) return;
  swapSequence_.Kill();
  positionMap = {0, 1, 2};
  // Both swaps are planned now, before either has played, so they work on a copy. From {0, 1, 2},
  // swapping cups 0 and 2 gives {2, 1, 0}; a second swap of cups 0 and 1 then takes cup 0 from
  // slot 2 to slot 1.
  std::array<int, 3> planned = positionMap;
  eng::Sequence seq = eng::Sequence::Create();
  AppendSwap(seq, planned);
  AppendSwap(seq, planned);
  seq.AppendCallback([this] { StartHandAnim(); }).SetUpdate(true).SetLink(node());
  swapSequence_ = seq;
}

void GuessBallPanel::StartHandAnim() {
  // The previous loop is cancelled first, as two loops would pull the same hand to different cups.
  StopHandAnim();
  playHandAnim = eng::Tasks::Start(PlayHandAnim(this), this, "GuessBallPanel.PlayHandAnim");
}

void GuessBallPanel::StopHandAnim() { playHandAnim.Cancel(); }

eng::Task<void> GuessBallPanel::PlayHandAnim(GuessBallPanel* self) {
  while (true) {
    for (int i = 0; i < 3; ++i) {
      eng::Node* h = self->hand.get();
      if (!h) co_return;
      h->rect().setLocalPosition(eng::Vec3{CupsPosX[i], HandPosY, 0});
      // The hand is woken before Play because the sparkle system is its child.
      h->SetActive(true);
      if (eng::ParticleSystem* fx = self->effect.get()) fx->Play();
      co_await eng::DelayRealtime(0.8);
      // The hand is looked up again after the wait, during which it may have been destroyed.
      if (eng::Node* h2 = self->hand.get()) h2->SetActive(false);
      co_await eng::DelayRealtime(0.2);
    }
    co_await eng::DelayRealtime(0.5);
  }
}

void GuessBallPanel::OnGuessBall(const GuessBallEvent& e) {
  // One game is one guess: a second cup chosen in the same frame records nothing more.
  if (resultRecorded_) return;
  resultRecorded_ = true;
  StopPlay();
  // OnExitClick counts a loss of its own, so Exit is locked while the result shows; otherwise one
  // game could be counted twice.
  if (eng::Button* b = exitBnt.get()) b->setInteractable(false);
  for (auto& cup : cupList)
    if (cup && cup->CupBtn()) cup->CupBtn()->setInteractable(false);
  eng::Ref<GuessBallPanel> self(this);
  ShowResultWord(e.IsSuccess);
  if (e.IsSuccess) {
    ArchiveDataHelper::SetGuessBallSuccessTimes(ArchiveDataHelper::GuessBallSuccessTimes() + 1);
    AudioComponent::PlayAudio(AudioClipName::GuessBall_Success, 1);
    eng::Tasks::DelayCall(ResultShowTime, [self] { if (self) self->Close(); }, this, true);
    return;
  }
  AudioComponent::PlayAudio(AudioClipName::GuessBall_Fail, 1);
  if (BallCup* holder = HolderCup()) holder->Reveal();
  // The loss counts from the tap and is on disk at once: closing or killing the game during the
  // reveal does not take it back. The quit it brings waits until the player has seen the reveal.
  AdsManager::HoldLossQuit();
  ArchiveDataHelper::SetGuessBallFailTimes(ArchiveDataHelper::GuessBallFailTimes() + 1);
  // The release comes after the new count is set and tells whether that loss calls for a quit. The
  // answer is captured by the delayed call, so the quit follows the reveal and the closing of the
  // panel.
  const bool quit = AdsManager::ReleaseLossQuit();
  ArchiveComponent::Save();
  eng::Tasks::DelayCall(
      ResultShowTime,
      [self, quit] {
        if (self) self->Close();
        if (quit) QuitAfterLostCheck();
      },
      this, true);
}

void GuessBallPanel::ShowResultWord(bool right) {
  eng::Text* t = resultText.get();
  if (!t) return;
  t->setText(right ? kRightWord : kWrongWord);
  t->setColor(eng::Color::FromRgb(right ? 0x43A047 : 0xE53935));
  t->node()->SetActive(true);
}

void GuessBallPanel::QuitAfterLostCheck() {
  // If the message box cannot be shown there is nothing to wait for, and the game quits at once.
  if (!PanelComponent::ShowPanel(PanelName::DataErrorPanel, MsgParams(MsgType::Error, kLostCheckMsg))) {
    BaseComponent::QuitGame();
    return;
  }
  // Not bound to the panel: it is closed by now, and the quit must still come.
  eng::Tasks::Start(WaitAndQuit(), nullptr, "GuessBallPanel.QuitAfterLostCheck");
}

// Waits in real-time steps of 0.1 s until the player closes the message or LostCheckMessageTime
// runs out, then quits either way. The wait precedes the check, so the box gets at least one step
// on screen.
eng::Task<void> GuessBallPanel::WaitAndQuit() {
  constexpr double kPoll = 0.1;
  for (double waited = 0; waited < LostCheckMessageTime; waited += kPoll) {
    co_await eng::DelayRealtime(kPoll);
    if (!PanelComponent::IsPanelShowing(PanelName::DataErrorPanel)) break;
  }
  eng::Log::Info("The guess-ball check was lost: the game closes");
  BaseComponent::QuitGame();
}

void GuessBallPanel::OnExitClick() {
  // Leaving counts as a lost game, which quits the app.
  ArchiveDataHelper::SetGuessBallFailTimes(ArchiveDataHelper::GuessBallFailTimes() + 1);
  PanelBase::OnExitClick();
}
