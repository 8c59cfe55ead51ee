// The board's animations: lift and lower of the pick, the tilt-and-pour with its ball flights, the
// return of the source, the hint glow and the cork. The rules call these as their view and are
// called back as the balls leave and land.
#include <cmath>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/TubeEffectPool.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "SceneGame/Units/Ball.h"
#include "SceneGame/Units/Tube.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"

namespace {
constexpr float kRiseHeight = 380;    // where a ball leaves the source, above its mouth
constexpr float kPourOffset = 220;    // half the tube's width plus half its height
constexpr float kTiltTime = 0.2f;

eng::Tween MoveLocal(eng::Node* n, eng::Vec2 to, float duration) {
  return eng::Tween::To([n] { return n->rect().localPosition(); }, [n](eng::Vec2 p) { n->rect().setLocalPosition(p); },
                        to, duration)
      .SetEase(eng::Ease::Linear)
      .SetTarget(n);
}
eng::Tween Rotate(eng::Node* n, float to, float duration) {
  return eng::Tween::To([n] { return n->rect().localRotation(); }, [n](float r) { n->rect().setLocalRotation(r); }, to,
                        duration)
      .SetEase(eng::Ease::Linear)
      .SetTarget(n);
}
eng::Tween MoveAnchored(eng::Node* n, eng::Vec2 to, float duration, eng::Ease ease) {
  return eng::Tween::To([n] { return n->rect().anchoredPosition(); },
                        [n](eng::Vec2 p) { n->rect().setAnchoredPosition(p); }, to, duration)
      .SetEase(ease)
      .SetTarget(n);
}
}  // namespace

void GameManager::LiftTube(TubeModel& tube, std::function<void()> onLifted) {
  // A run driven from outside taps the destination once the pick is taken.
  if (BaseComponent::IsDebugMode())
    eng::Log::Infof("Board of level {}: tube {} picked", ArchiveDataHelper::GameLevelId(), tube.TubeIndex());
  if (Tube* view = TubeView(tube))
    view->OnSelect(std::move(onLifted));
  else if (onLifted)
    onLifted();
}

void GameManager::LowerTube(TubeModel& tube) {
  if (Tube* view = TubeView(tube)) view->Deselect();
}

void GameManager::ShowHintGlow(TubeModel& tube, bool on) {
  Tube* view = TubeView(tube);
  if (!view) return;
  if (on)
    view->ShowEffect(TubeEffectPool::GetTubeTopColor(tube));
  else
    view->HideEffect();
}

void GameManager::ShowCork(TubeModel& tube, bool shown) {
  if (Tube* view = TubeView(tube)) view->ShowCork(shown);
}

void GameManager::LayoutBalls(TubeModel& tube) {
  if (Tube* view = TubeView(tube)) view->SyncBalls();
}

void GameManager::LayoutTubes() {
  if (TubesHolder* holder = Holder()) holder->UpdateLayout();
}

// With a view missing for either tube, the base class version carries the pour out and OnPourDone
// is called here; otherwise the last ball's landing calls it.
void GameManager::PlayPour(BoardRules& board, TubeModel& from, TubeModel& to) {
  Tube* viewFrom = TubeView(from);
  Tube* viewTo = TubeView(to);
  if (!viewFrom || !viewTo) {
    IBoardView::PlayPour(board, from, to);
    OnPourDone();
    return;
  }
  Run(PlayPourBallAnim(viewFrom, board.moveCount, viewTo), "GameManager.PlayPourBallAnim");
}

// True puts the tilted source on the left of the destination. That needs a destination level with
// the source or to its right, and not in the first column: index 0 or kColumns gives remainder 0,
// so the source goes to the right instead.
bool GameManager::PourFromLeft(float fromX, float toX, int toIndex) {
  if (fromX <= toX) return toIndex % TubesHolder::kColumns != 0;
  return false;
}

eng::Task<void> GameManager::PlayPourBallAnim(Tube* tubeFrom, int moveCount, Tube* tubeTo) {
  SetInteractable(false);
  // Undo and the chip panel wait on this flag until RevertTube clears it. The index and the landed
  // count below let SaveGameLevelData place the balls still in flight.
  pourAnimating_ = true;
  pourToIndex_ = tubeTo->Model()->TubeIndex();
  pourLanded_ = 0;
  const bool toLeft =
      PourFromLeft(tubeFrom->rect().position().x, tubeTo->rect().position().x, tubeTo->Model()->TubeIndex());
  // The angle grows with the run: three balls give 93 degrees, or -93 when the source stands on
  // the left.
  const float tilt = (toLeft ? -1.0f : 1.0f) * static_cast<float>(90 + moveCount);
  eng::Node* source = tubeFrom->node();
  eng::Node* slot = source->parent();
  // MoveLocal works in the slot's space, so the destination is converted to it first. A
  // destination at (400, 0) with the source on its left gives a target of (180, 220).
  eng::Vec2 target = slot->rect().InverseTransformPoint(tubeTo->rect().position());
  target = target + eng::Vec2{toLeft ? -kPourOffset : kPourOffset, kPourOffset};
  tubeFrom->SetCanvas(100);
  source->rect().setLocalRotation(0);
  Rotate(source, tilt, Motion::Time(kTiltTime));
  MoveLocal(source, target, Motion::Time(kTiltTime));
  // Either tube may be destroyed during the wait, so they are held as refs and tested afterwards.
  // The wait lasts as long as the tilt, so no ball leaves before the source is in position.
  eng::Ref<Tube> from(tubeFrom), to(tubeTo);
  co_await eng::Delay(Motion::Time(kTiltTime));
  if (!from || !to) co_return;
  PlayBallMoveAnim(from.get(), moveCount, to.get(), toLeft);
}

void GameManager::PlayBallMoveAnim(Tube* tubeFrom, int moveCount, Tube* tubeTo, bool toLeft) {
  // Both counts are taken before TakePourBalls removes the run from the source; the timings and
  // landing slots below rely on the counts from before the pour.
  const int S = tubeFrom->Model()->BallsCount();
  const int D = tubeTo->Model()->BallsCount();
  // The run leaves the source (and the move is recorded) before the first ball arrives.
  board_.TakePourBalls();
  const int moving = static_cast<int>(board_.moveColors.size());
  eng::Ref<GameManager> self(this);
  eng::Ref<Tube> from(tubeFrom), to(tubeTo);
  for (int i = 0; i < moving && i < moveCount; ++i) {
    Ball* ball = tubeFrom->PopBallView();
    if (!ball) break;
    eng::Node* bn = ball->node();
    eng::Ref<Ball> ballRef(ball);
    // Time follows distance. With S = 4 and D = 1, the first ball rises for 1 unit and falls for
    // 3, the second rises for 2 and falls for 2, since it starts deeper and lands higher. Both
    // stay at one unit or more while S is at most 4 and D + i at most 3.
    const float rise = Motion::Time(static_cast<float>(i - S + 5) * BallMoveTimeFactor);
    const float fall = Motion::Time(static_cast<float>(4 - D - i) * BallMoveTimeFactor);
    const bool last = i == moving - 1 || i == moveCount - 1;
    const float spin = static_cast<float>(6 - S) * (toLeft ? -360.0f : 360.0f);
    eng::Sequence seq = eng::Sequence::Create();
    seq.AppendInterval(Motion::Time(static_cast<float>(i) * 0.1f));
    seq.Append(MoveAnchored(bn, {0, kRiseHeight}, rise, eng::Ease::Linear));
    // Runs between rise and fall. The model takes the ball here, and pourLanded_ must rise with
    // it: with three balls moving and one landed, a save adds only the colours at 1 and 2. The
    // ball also has to change parent before the fall, whose end position is relative to the
    // destination's ball root.
    seq.AppendCallback([self, to, ballRef] {
      GameManager* gm = self.get();
      Tube* dest = to.get();
      Ball* b = ballRef.get();
      if (!gm || !dest || !b) return;
      gm->board_.LandPourBall();
      ++gm->pourLanded_;
      b->node()->SetParent(dest->BallsRoot(), -1, true);
      b->rect().setLocalScale(1.0f);
      dest->PushBallView(b);
    });
    seq.Append(MoveAnchored(bn, Tube::GetBallPos(D + i), fall, eng::Ease::InSine));
    seq.AppendCallback([self, from, to, last] {
      AudioComponent::PlayAudio(AudioClipName::UI_BallFall);
      GameManager* gm = self.get();
      if (!gm || !last) return;
      gm->Run(gm->RevertTube(from, to), "GameManager.RevertTube");
      // Taps stay blocked until the source is back in its slot.
      gm->board_.FinishPour();
      // FinishPour may have changed the board's flag, so the manager's own value is put back over
      // it; RevertTube decides when taps return.
      gm->board_.Interactable = gm->interactable_;
      gm->OnPourDone();
    });
    // Insert places the spin at a fixed time beside the rise instead of after the fall. Whole
    // turns leave the ball upright: S = 4 gives 720 degrees.
    seq.Insert(Motion::Time(static_cast<float>(i) * 0.15f), Rotate(bn, spin, rise));
    seq.SetTarget(bn);
  }
}

// The refs are taken by value so that they survive the wait, and each is tested again after it.
// The wait runs in real time, so a panel that pauses the game does not hold up the return.
eng::Task<void> GameManager::RevertTube(eng::Ref<Tube> tubeFrom, eng::Ref<Tube> tubeTo) {
  if (Tube* from = tubeFrom.get()) {
    eng::Node* n = from->node();
    Rotate(n, 0, Motion::Time(kTiltTime)).SetUpdate(true);
    MoveLocal(n, {0, 0}, Motion::Time(kTiltTime)).SetUpdate(true);
  }
  co_await eng::DelayRealtime(Motion::Time(kTiltTime));
  if (Tube* from = tubeFrom.get()) {
    if (from->Model()) from->Model()->Selected = false;
    // Sets the exact resting pose, even if a tween was cut short.
    from->node()->rect().setLocalRotation(0);
    from->node()->rect().setLocalPosition(eng::Vec2{0, 0});
    from->InitCanvas();
  }
  if (Tube* to = tubeTo.get())
    if (to->Model()) to->Model()->Selected = false;
  // Cleared even when the tubes are gone, since OpenChipPanel waits for this before it shows the
  // panel.
  pourAnimating_ = false;
  pourToIndex_ = -1;
  // A sorted chip tube's panel comes next: taps wait for its claim. The board's line tells the
  // board as it stands either way; its panel's ready line follows.
  if (!IsWin) {
    // With a claim pending, the claim callback in OpenChipPanel turns taps on instead.
    if (!IsChipClaimPending()) SetInteractable(true);
    LogBoard("after a pour");
  }
}
