/*
 * One endless routine polls reachability and turns its changes into showing or hiding the warning
 * panel. mIsShowWarn remembers which way it last acted, so the panel is called on a transition and
 * not at each check. IsLinkNetWork can be called separately: it updates the last seen state but
 * leaves the panel and its flag alone.
 */
#include "Network/NetworkStateChecker.h"

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Configs/TestConfig.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/task/Tasks.h"

namespace {

eng::Task<void> Watch() {
  for (;;) {
    const bool linked = NetworkStateChecker::IsLinkNetWork();
    if (NetworkStateChecker::mIsShowWarn && linked) {
      NetworkStateChecker::mIsShowWarn = false;
      PanelComponent::HidePanelIfShow(PanelName::NetworkErrorPanel);
    }
    if (!NetworkStateChecker::mIsShowWarn && !linked) {
      NetworkStateChecker::mIsShowWarn = true;
      PanelComponent::ShowPanel(PanelName::NetworkErrorPanel);
    }
    co_await eng::DelayRealtime(NetworkStateChecker::CheckPeriod / 1000.0);
  }
}

}  // namespace

void NetworkStateChecker::SetReachability(std::shared_ptr<eng::Reachability> source) {
  reachability = std::move(source);
}

void NetworkStateChecker::CheckNetwork() {
  // A debug run with no TestConfig instance counts as having the check switched off.
  const bool checkOff = BaseComponent::IsDebugMode() && !(TestConfig::Instance && TestConfig::Instance->IsCheckNetwork());
  if (checkOff || watcher.IsRunning()) return;
  watcher = eng::Tasks::Start(Watch(), nullptr, "NetworkStateChecker");
}

bool NetworkStateChecker::IsLinkNetWork() {
  if (!reachability) reachability = eng::Reachability::System();
  const int32_t state = static_cast<int32_t>(reachability->Current());
  // The remembered state starts at 0, so a launch without a network logs nothing, while the
  // watcher still shows the panel.
  if (state != mCurNetworkState) {
    if (state == 2) {
      eng::Log::Info("当前网络为Wifi");
    } else if (state == 1) {
      eng::Log::Info("当前网络为移动网络");
    } else {
      eng::Log::Info("当前网络不可用");
    }
    mCurNetworkState = state;
  }
  return state != 0;
}

void NetworkStateChecker::ResetState() {
  watcher.Cancel();
  watcher = {};
  mIsShowWarn = false;
  mCurNetworkState = 0;
  reachability.reset();
}
