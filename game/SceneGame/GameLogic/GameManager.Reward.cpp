// Paying a sorted tube: ordinary tubes the rising tube reward, chip tubes through the chip panel.
// The chips are credited at once without an event; the flight raises the event when it lands.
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

// The top ball's colour chooses the path: a chip tube waits for the claim callback, any other tube
// is paid at once.
void GameManager::GetTubeReward(TubeModel& tube) {
  std::optional<int32_t> top = tube.TopBall();
  if (top && *top == Constant::Game::ChipBallColor) {
    rewardCount = JsonConfigHelper::GetChipTubeRewardCount();
    eng::Ref<GameManager> self(this);
    // The callback may run much later, so it keeps the index and looks the tube up again instead
    // of holding a reference.
    int index = tube.TubeIndex();
    GetChipsParams params;
    params.baseChipCount = rewardCount;
    // Index of the newest move, the pour just recorded: with 5 records it is 4. SaveGameLevelData
    // compares it with the history to save the board from before that pour while the claim is
    // open.
    chipClaimMove_ = static_cast<int>(board_.moveHistory()->size()) - 1;
    params.claimCallback = [self, index](int32_t count, int32_t factor) {
      GameManager* gm = self.get();
      if (!gm) return;
      // The claim is settled, so the marker is cleared before anything is saved.
      gm->chipClaimMove_ = -1;
      TubeModel* t = gm->Board().GetTubeByIndex(index);
      if (!t) return;
      gm->ShowTuEffect(*t, factor);
      gm->ShowGetChipAnim(*t, count, factor);
      // A credited reward is saved at once.
      ArchiveComponent::Save();
    };
    if (!PanelComponent::ShowPanel(PanelName::GetChipsPanel, params)) {
      // No chip panel in this build: the plain amount is paid, so the level still goes on.
      BaseComponent::ResumeGameIfNoPopPanel();
      params.claimCallback(rewardCount, 1);
    }
    return;
  }
  // Counts ordinary tubes only, as the chip path has already returned.
  ArchiveDataHelper::SetChipRewardTimes(ArchiveDataHelper::ChipRewardTimes() + 1);
  rewardCount = JsonConfigHelper::GetTubeRewardCount();
  ShowTuEffect(tube, 1);
  ShowGetChipAnim(tube, rewardCount, 1);
}

void GameManager::ShowTuEffect(TubeModel& tube, int32_t factor) {
  eng::Ref<GameManager> self(this);
  // Each branch below must pass on or call this check, or a board whose last tube was just sorted
  // would never reach settlement.
  auto checkWin = [self] {
    if (GameManager* gm = self.get()) gm->CheckWin();
  };
  Tube* view = TubeView(tube);
  if (view && TubeEffectPool::instance)
    TubeEffectPool::instance->ShowEffect(*view, factor, checkWin);
  else if (view)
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
