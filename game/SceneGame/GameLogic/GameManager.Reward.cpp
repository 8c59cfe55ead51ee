// Paying a sorted tube: ordinary tubes the rising tube reward, chip tubes through the chip panel.
// The chips are credited at once without an event; the flight raises the event when it lands.
#include <algorithm>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Vibrate/VibrateComponent.h"
#include "Constants/Constant.Game.h"
#include "Datas/PanelParams/GetChipsParams.h"
#include "Events/CurrencyChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GameLogic/TubeEffectPool.h"
#include "SceneGame/Units/Tube.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"

namespace {
// Real seconds a chip panel waits at most for its tube's cork (the drop takes 0.2 s).
constexpr double kCorkWaitLimit = 1.0;

int CountOf(const std::vector<int32_t>& list, int32_t value) {
  return static_cast<int>(std::count(list.begin(), list.end(), value));
}
}  // namespace

int GameManager::SortedTubesOfColor(int32_t color) const {
  int n = 0;
  for (int i = 0; i < board_.TubeCount(); ++i) {
    const TubeModel* t = board_.GetTubeByIndex(i);
    if (t->IsSortDone() && t->TopBall() == color) ++n;
  }
  return n;
}

bool GameManager::IsTubeRewardPaid(const TubeModel& tube) const {
  std::optional<int32_t> top = tube.TopBall();
  if (!top) return false;
  // Each colour fills at most as many tubes as it has balls for, and each of those pays once: a
  // tube undone and sorted again (in its own place or another) finds its payment already made.
  return SortedTubesOfColor(*top) <= CountOf(ArchiveDataHelper::RewardedTubeColors(), *top);
}

void GameManager::MarkSortedTubesPaid() {
  std::vector<int32_t> paid = ArchiveDataHelper::RewardedTubeColors();
  for (int i = 0; i < board_.TubeCount(); ++i) {
    const TubeModel* t = board_.GetTubeByIndex(i);
    std::optional<int32_t> top = t->TopBall();
    if (!t->IsSortDone() || !top) continue;
    if (CountOf(paid, *top) < SortedTubesOfColor(*top)) {
      paid.push_back(*top);
      ArchiveDataHelper::AddRewardedTubeColor(*top);
    }
  }
}

void GameManager::GetTubeReward(TubeModel& tube) {
  std::optional<int32_t> top = tube.TopBall();
  if (IsTubeRewardPaid(tube)) {
    eng::Log::Infof("Tube {} is sorted again: its reward was paid already", tube.TubeIndex());
    // Only the cork: no burst and no chips, which would promise a payment.
    eng::Ref<GameManager> self(this);
    auto checkWin = [self] {
      if (GameManager* gm = self.get()) gm->CheckWin();
    };
    AudioComponent::PlayAudio(AudioClipName::UI_SortDone);
    if (Tube* view = TubeView(tube))
      view->InsertCork(checkWin);
    else
      checkWin();
    return;
  }
  if (top && *top == Constant::Game::ChipBallColor) {
    rewardCount = JsonConfigHelper::GetChipTubeRewardCount();
    chipClaimMove_ = static_cast<int>(board_.moveHistory()->size()) - 1;
    // The panel waits for the pour to end: the source back in its slot, this tube corked.
    Run(OpenChipPanel(tube.TubeIndex(), rewardCount), "GameManager.OpenChipPanel");
    return;
  }
  if (top) ArchiveDataHelper::AddRewardedTubeColor(*top);
  ArchiveDataHelper::SetChipRewardTimes(ArchiveDataHelper::ChipRewardTimes() + 1);
  rewardCount = JsonConfigHelper::GetTubeRewardCount();
  ShowTuEffect(tube, 1);
  ShowGetChipAnim(tube, rewardCount, 1);
}

eng::Task<void> GameManager::OpenChipPanel(int index, int32_t baseCount) {
  co_await eng::WaitUntil([this] { return !pourAnimating_; });
  if (TubeModel* t = board_.GetTubeByIndex(index))
    if (Tube* view = TubeView(*t)) {
      bool corked = false;
      view->InsertCork([&corked] { corked = true; });
      // A cork drop cut short (its tween killed) must not hold the reward back.
      const double giveUpAt = eng::Time::unscaledTime() + kCorkWaitLimit;
      co_await eng::WaitUntil([&corked, giveUpAt] { return corked || eng::Time::unscaledTime() >= giveUpAt; });
    }
  eng::Ref<GameManager> self(this);
  GetChipsParams params;
  params.baseChipCount = baseCount;
  params.claimCallback = [self, index](int32_t count, int32_t factor) {
    GameManager* gm = self.get();
    if (!gm) return;
    gm->chipClaimMove_ = -1;
    // The board takes taps again now, and says so: a finger sent by its line lands.
    if (!gm->IsWin) {
      gm->SetInteractable(true);
      gm->LogBoard("after the chip panel");
    }
    TubeModel* t = gm->Board().GetTubeByIndex(index);
    if (!t) return;
    ArchiveDataHelper::AddRewardedTubeColor(Constant::Game::ChipBallColor);
    gm->ShowTuEffect(*t, factor, false);
    gm->ShowGetChipAnim(*t, count, factor);
    // A credited reward is saved at once.
    ArchiveComponent::Save();
  };
  if (!PanelComponent::ShowPanel(PanelName::GetChipsPanel, params)) {
    // No chip panel in this build: the plain amount is paid, so the level still goes on.
    BaseComponent::ResumeGameIfNoPopPanel();
    params.claimCallback(baseCount, 1);
  }
}

void GameManager::ShowTuEffect(TubeModel& tube, int32_t factor, bool dropCork) {
  eng::Ref<GameManager> self(this);
  auto checkWin = [self] {
    if (GameManager* gm = self.get()) gm->CheckWin();
  };
  Tube* view = TubeView(tube);
  if (view && TubeEffectPool::instance)
    TubeEffectPool::instance->ShowEffect(*view, factor, checkWin, dropCork);
  else if (view && dropCork)
    view->InsertCork(checkWin);
  else
    checkWin();
  AudioComponent::PlayAudio(AudioClipName::UI_SortDone);
  VibrateComponent::Vibrate(factor == 1 ? VibrateType::Medium : VibrateType::Long);
}

void GameManager::ShowGetChipAnim(TubeModel& tube, int32_t count, int32_t factor) {
  // Leaving before the flight counter changes matters: StartNextGame does not wait for a landing
  // when no flight was started.
  if (count <= 0) return;
  ArchiveDataHelper::AddCurrency(CurrencyType::Chip, count, false);
  eng::Vec3 start{};
  if (Tube* view = TubeView(tube)) {
    eng::Node* cork = view->Cork();
    eng::Vec2 p = cork ? cork->rect().position() : view->rect().position();
    start = {p.x, p.y + 0.1f, 0};
  }
  // Cleared before the flight starts, because landed may run at once. In the other order the flag
  // would stay false and StartNextGame would keep waiting.
  flyRewardComplete = false;
  ++rewardFlightsStarted;
  eng::Ref<GameManager> self(this);
  auto landed = [self, count] {
    // The event goes out even if the manager is gone, since the chips are already credited.
    EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Chip, static_cast<float>(count)));
    if (GameManager* gm = self.get()) gm->flyRewardComplete = true;
  };
  if (GameSceneHooks::FlyReward)
    GameSceneHooks::FlyReward(CurrencyType::Chip, count, factor, start, landed);
  else
    landed();
}
