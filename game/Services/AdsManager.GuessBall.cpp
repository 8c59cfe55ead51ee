// The robot-user check: counting watched ads, offering the guess-ball game and the verdicts.
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Configs/TestConfig.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "Events/PlayAdsEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

// The fixed number of wins or losses that gives a verdict.
constexpr int32_t kVerdictTimes = 3;

// The check counts as on when no TestConfig exists; it is off only in debug mode with a config
// whose IsGuessBall() is false.
bool GuessBallSwitchedOffForDebug() {
  return BaseComponent::IsDebugMode() && !(TestConfig::Instance ? TestConfig::Instance->IsGuessBall() : true);
}

}  // namespace

// A failed or abandoned ad changes nothing here. The success is stored before ShowGuessBallGame
// compares the count with its threshold, so the ad just watched can be the one that brings up the
// panel.
void AdsManager::OnPlayAds(const PlayAdsEvent& e) {
  if (!e.IsSuccess) return;
  ArchiveDataHelper::SetAdPlaySuccessTimes(ArchiveDataHelper::AdPlaySuccessTimes() + 1);
  if (ArchiveDataHelper::AttributionStatus() == PlayerGetAttributionStatus::unknown && AttributionManager::Instance)
    AttributionManager::Instance->GetAttribution();
  if (!GuessBallSwitchedOffForDebug()) ShowGuessBallGame();
}

// Each line is a gate that must pass before the panel opens. The ad count goes back to 0 with the
// offer: if checkAdTimes() were 5, the fifth successful ad would open the panel and five more
// would be needed for the next.
void AdsManager::ShowGuessBallGame() {
  if (ArchiveDataHelper::IsAttributionPlayer()) return;
  if (ArchiveDataHelper::AdPlaySuccessTimes() < JsonConfigHelper::checkAdTimes()) return;
  if (Utils::UtcNowTicks() < ArchiveDataHelper::NextGuessBallDate()) return;
  if (ArchiveDataHelper::GuessBallSuccessTimes() >= JsonConfigHelper::judgeTimes()) return;
  if (ArchiveDataHelper::GuessBallFailTimes() >= JsonConfigHelper::judgeTimes()) return;
  ArchiveDataHelper::SetGuessBallTimes(ArchiveDataHelper::GuessBallTimes() + 1);
  ArchiveDataHelper::SetAdPlaySuccessTimes(0);
  PanelComponent::ShowPanel(PanelName::GuessBallPanel);
}

// Reads win and loss counts that must already be stored; result itself only decides whether the
// run ends.
void AdsManager::UpdateUserStatus(bool result) {
  // While a verdict is stored (only inside InitGuessBallData) the counter resets change nothing.
  if (ArchiveDataHelper::UserStatus() != OrganicUserStatus::unknown) return;
  if (ArchiveDataHelper::GuessBallSuccessTimes() >= kVerdictTimes) {
    eng::Log::Info("猜球结果判定：非人机用户");
    // The verdict has to be stored before InitGuessBallData, because a status other than unknown
    // is what stops this method from judging again during the resets.
    ArchiveDataHelper::SetUserStatus(OrganicUserStatus::non_robot_user);
    InitGuessBallData();
  } else if (ArchiveDataHelper::GuessBallFailTimes() >= kVerdictTimes) {
    ArchiveDataHelper::SetUserStatus(OrganicUserStatus::robot_user);
    eng::Log::Info("猜球结果判定：人机用户");
    ArchiveDataHelper::SetAdAvaliable(false);
    InitGuessBallData();
  }
  // Every lost game ends the run.
  if (result) return;
  if (lossQuitHeld_)
    lossQuitDue_ = true;
  else
    BaseComponent::QuitGame();
}

// Also drops a quit left over from an earlier hold, so Release reports only losses made during
// this one.
void AdsManager::HoldLossQuit() {
  lossQuitHeld_ = true;
  lossQuitDue_ = false;
}

// The due flag is copied before both flags are cleared; a caller that gets true has to quit by
// itself.
bool AdsManager::ReleaseLossQuit() {
  const bool due = lossQuitDue_;
  lossQuitHeld_ = lossQuitDue_ = false;
  return due;
}

void AdsManager::InitGuessBallData() {
  // The cast comes first so that the whole product is computed in 64 bits; a period of 6 hours is
  // 21,600 seconds before the conversion to ticks.
  int64_t period = static_cast<int64_t>(JsonConfigHelper::GuessBallPeriod()) * 3600 * ArchiveDate::kTicksPerSecond;
  ArchiveDataHelper::SetNextGuessBallDate(Utils::UtcNowTicks() + period);
  ArchiveDataHelper::SetGuessBallTimes(0);
  ArchiveDataHelper::SetGuessBallSuccessTimes(0);
  ArchiveDataHelper::SetGuessBallFailTimes(0);
  // Must stay last: going back to unknown earlier would let UpdateUserStatus act during the
  // counter resets.
  ArchiveDataHelper::SetUserStatus(OrganicUserStatus::unknown);
}
