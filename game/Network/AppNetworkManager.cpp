/*
 * Decides at launch whether the player may enter, then keeps the server informed of the local chip
 * count. CheckAndInitToken reaches the verdict and, when registration fails, leaves
 * RequestInBackground retrying it. Later chip changes arrive on the event bus at OnCurrencyChange,
 * which starts reports and notices by comparing the count with baselines in NetworkTempData. The
 * wallet operations are coroutines whose callbacks turn a reply into an event. State is static, so
 * these routines work without touching the instance, which serves as their owner and as the event
 * subscriber.
 */
#include "Network/AppNetworkManager.h"

#include <algorithm>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Configs/TestConfig.h"
#include "Events/AppNetwork/BindAccountEvent.h"
#include "Events/AppNetwork/GetAmountEvent.h"
#include "Events/AppNetwork/GetRecordsEvent.h"
#include "Events/AppNetwork/PayoutEvent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Network/AppNetwork.h"
#include "Network/NetworkTempData.h"
#include "Network/VpnDetector.h"
#include "Push/PushManager.h"
#include "Utils/Utils.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"
#include "engine/task/Wait.h"

namespace {

bool TestApiOn() { return TestConfig::Instance && TestConfig::Instance->IsTestApi(); }
bool PushEnableOn() { return TestConfig::Instance && TestConfig::Instance->IsPushEnable(); }

// Creates and stores a record when the archive has none, then reads it back, so callers still test
// for null. The raw pointer lives only as long as the archive keeps that record: fetch it again
// after a co_await rather than holding it.
NetworkData* NetWrite() {
  std::shared_ptr<NetworkData> d = ArchiveDataHelper::NetworkData();
  if (!d) {
    ArchiveDataHelper::SetNetworkData(ArchiveDataHelper::InitNetworkData());
    d = ArchiveDataHelper::NetworkData();
  }
  return d.get();
}

// Shared by the fetching routine and the waiter, because the fetch may finish after the waiter has
// timed out and its frame is gone.
struct IdsState {
  bool done = false;
};

// The two requests run one after the other. done means that both calls have returned, not that
// either identifier was obtained.
eng::Task<void> FetchDeviceIds(std::shared_ptr<IdsState> state) {
  co_await AppNetwork::GetGAID_IDFV(nullptr);
  co_await AppNetwork::GetAttributionId(nullptr);
  state->done = true;
}

// Asks for both device identifiers and waits for them at most the request time-out; the asking
// goes on afterwards, so a late answer still serves the background registration.
eng::Task<bool> WaitForDeviceIds() {
  if (AppNetwork::IsGetGAID_IDFV() && AppNetwork::IsGetAttributionId()) co_return true;
  auto state = std::make_shared<IdsState>();
  AppNetworkManager::StartDetached(FetchDeviceIds(state), "AppNetwork.DeviceIds");
  const double start = eng::Time::unscaledTime();
  // Unscaled time keeps the limit working while game time is slowed or stopped. Capturing by
  // reference is fine here: both variables sit in this coroutine's frame, which stays alive during
  // the wait.
  co_await eng::WaitUntil(
      [&state, &start] { return state->done || eng::Time::unscaledTime() - start >= AppNetwork::TimeOutSeconds; });
  if (!state->done) eng::Log::Warning("AppNetwork: the device identifiers did not come in time");
  co_return state->done;
}

// Subtracts in 64 bits, since the difference of two int32 values may not fit in one: 2000000000 -
// (-2000000000) is 4000000000 and comes back as 2147483647. Ordinary values pass unchanged, 130 -
// 100 giving 30.
int32_t ChipDelta(int32_t chips, int32_t since) {
  const int64_t d = static_cast<int64_t>(chips) - since;
  return static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
}

template <class Event>
void Send(bool ok, std::string msg) {
  EventComponent::SendEvent(Event::Create(ok, std::move(msg)));
}

}  // namespace

eng::TaskHandle AppNetworkManager::StartDetached(eng::Task<void> task, const char* name) {
  return eng::Tasks::Start(std::move(task), Instance, name);
}

eng::Task<void> AppNetworkManager::CheckAndInitToken() {
  // NetWrite creates a record when it finds none, so it must not run before the saved archive has
  // loaded.
  co_await eng::WaitUntil([] { return ArchiveComponent::mIsArchiveDataLoaded; });
  m_player_permission_status = PlayerPermissionStatus::unknown;
  const bool debug = BaseComponent::IsDebugMode();
  NetworkData* net = NetWrite();
  // A debug run without the test API skips the server altogether: no token, no registration, and
  // the API stays off.
  if (debug && !TestApiOn()) {
    AppNetwork::SetEnable(false);
    IsPlayerAccepted = true;
    if (net) {
      net->m_is_region_valid = true;
      net->m_is_proxy_available = false;
    }
  } else {
    co_await AppNetwork::Init();
    // A token present after Init means no registration at this launch, so the verdict below rests
    // on the region and proxy flags already in the record.
    if (!AppNetwork::m_token().empty()) {
      AppNetwork::SetEnable(true);
    } else {
      // Stays false if the identifiers time out, the callback never runs, or the reply is null or
      // has another code; these all lead to the background retry.
      bool registered = false;
      if (co_await WaitForDeviceIds()) {
        co_await AppNetwork::InitApp([&registered](AppRequestData* r) { registered = r && r->m_code == 200; });
      }
      if (registered) {
        AppNetwork::SetEnable(true);
      } else {
        // Let the player in; registration keeps being retried behind the game.
        m_player_permission_status = PlayerPermissionStatus::acceped;
        StartDetached(RequestInBackground(), "AppNetworkManager.RequestInBackground");
      }
    }
  }
  net = NetWrite();  // the registration may have replaced nothing, but read the record afresh
  if (debug && net) {
    net->m_is_region_valid = true;
    net->m_is_proxy_available = true;
  }
  // A failed registration has already set acceped above, so neither region nor VPN is consulted
  // for it. In the other cases a missing record reads as false for both flags, which ends in
  // rejection.
  if (m_player_permission_status == PlayerPermissionStatus::unknown) {
    const bool region = net && net->m_is_region_valid;
    const bool proxy = net && net->m_is_proxy_available;
    // With the proxy flag set, the region alone decides and the VPN is not looked up. With it
    // clear, an active VPN rejects even a valid region: region true and VPN on gives rejected,
    // region true and VPN off gives acceped.
    if (proxy) {
      m_player_permission_status = region ? PlayerPermissionStatus::acceped : PlayerPermissionStatus::rejected;
    } else if (VpnDetector::IsProxyEnabled()) {
      eng::Log::Info("检测到VPN");
      m_player_permission_status = PlayerPermissionStatus::rejected;
    } else {
      m_player_permission_status = region ? PlayerPermissionStatus::acceped : PlayerPermissionStatus::rejected;
    }
  }
  if (m_player_permission_status == PlayerPermissionStatus::acceped) {
    IsPlayerAccepted = true;
  } else if (m_player_permission_status == PlayerPermissionStatus::rejected) {
    PanelComponent::ShowPanel(PanelName::RegionErrorPanel);
  }
}

eng::Task<void> AppNetworkManager::RequestInBackground() {
  for (;;) {
    // The delay comes first because the launch attempt has just failed. The floor of one second
    // stops a configured period of 0 or less from turning the loop into a busy one.
    co_await eng::DelayRealtime(std::max(1, JsonConfigHelper::RequestRepeatPeriod()));
    // One registration at a time: the one after a refusal may be running, and once it has a
    // token there is nothing left to register.
    if (!AppNetwork::m_token().empty()) {
      AppNetwork::SetEnable(true);
      co_return;
    }
    // Goes back through the delay; if the other registration obtains a token meanwhile, the next
    // round finds it and ends the loop.
    if (AppNetwork::IsReRegistering()) continue;
    eng::Log::Info("后台拉取数据");
    bool ok = false;
    co_await AppNetwork::InitApp([&ok](AppRequestData* r) { ok = r && r->m_code == 200 && r->m_data; });
    if (ok) {
      AppNetwork::SetEnable(true);
      co_return;
    }
  }
}

eng::Task<void> AppNetworkManager::SyncScore() {
  // Tested before the quit hold is taken, so a switched-off API does not delay a quit.
  if (!AppNetwork::Enable()) co_return;
  // A quit waits for the report (a little while at most), so chips earned just before it reach
  // the server before the process ends.
  eng::App::QuitHold hold;
  co_await AppNetwork::SyncScore(ArchiveDataHelper::Chip(), nullptr);
}

// Compares for inequality, so spending counts as well as earning: 80 chips against a synced 100 is
// unreported too.
bool AppNetworkManager::HasUnreportedChips() {
  return AppNetwork::Enable() && ArchiveDataHelper::Chip() != NetworkTempData::chip_sync_value;
}

namespace {
bool reportInFlight = false;
}  // namespace

eng::Task<void> AppNetworkManager::ReportUnreportedChips() {
  co_await eng::WaitUntil([] { return !reportInFlight; });
  // Checked after the wait, because the report that was in flight may have left nothing to send.
  if (!HasUnreportedChips()) co_return;
  reportInFlight = true;
  // Clears the flag on every way out, including an exception or the destruction of the coroutine.
  // A flag left set would block later callers, whose wait has no time limit.
  struct Done {
    ~Done() { reportInFlight = false; }
  } done;
  co_await SyncScore();
}

eng::Task<void> AppNetworkManager::ReportAfterRegistration() {
  // Has no time limit: the routine stays suspended until the API is switched on.
  co_await eng::WaitUntil([] { return AppNetwork::Enable(); });
  co_await ReportUnreportedChips();
}

eng::Task<void> AppNetworkManager::GetAmount() {
  // The balance reply sets the chip count to the server's: chips the server has not heard of yet
  // are reported first, or the reply would take them away.
  co_await ReportUnreportedChips();
  // Tells a callback that never ran from one that reported a failure, so the fallback after the
  // await does not send a second event.
  bool called = false;
  co_await AppNetwork::GetAmount([&called](AppRequestData* r) {
    called = true;
    if (!r) {
      Send<GetAmountEvent>(false, std::string(AppNetwork::DefaultErrorMsg));
    } else if (r->m_code == 200) {
      // Cleared before the events go out, so their listeners already see the balance as fresh. A
      // failed reply leaves it as it was.
      NetworkTempData::need_refresh_amount = false;
      Send<GetAmountEvent>(true, "");
      // The zero change lets listeners redraw the count without OnCurrencyChange taking it for a
      // gain or a loss; neither of its branches runs for 0.
      EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Chip, 0));
    } else {
      Send<GetAmountEvent>(false, r->m_msg);
    }
  });
  if (!called) Send<GetAmountEvent>(false, std::string(AppNetwork::DefaultErrorMsg));
  NetworkTempData::chip_sync_value = ArchiveDataHelper::Chip();
}

namespace {

// The wrappers without extra effects: the operation's result as the event.
template <class Event>
AppNetwork::Callback EventCallback(bool* called, std::function<void()> onSuccess = {}) {
  // The called pointer refers to a local of the awaiting coroutine, so the callback must not be
  // kept beyond that await. On success the event is sent before onSuccess runs.
  return [called, onSuccess](AppRequestData* r) {
    *called = true;
    if (!r) {
      Send<Event>(false, std::string(AppNetwork::DefaultErrorMsg));
    } else if (r->m_code == 200) {
      Send<Event>(true, "");
      if (onSuccess) onSuccess();
    } else {
      Send<Event>(false, r->m_msg);
    }
  };
}

}  // namespace

eng::Task<void> AppNetworkManager::BindAccount(std::string account) {
  bool called = false;
  co_await AppNetwork::BindAccount(std::move(account), EventCallback<BindAccountEvent>(&called));
  if (!called) Send<BindAccountEvent>(false, std::string(AppNetwork::DefaultErrorMsg));
}

eng::Task<void> AppNetworkManager::Payout(double amount, std::string account) {
  bool called = false;
  // The balance refresh is detached, so Payout can finish without waiting for it, and
  // GetAmountEvent follows on its own.
  co_await AppNetwork::Payout(amount, std::move(account), EventCallback<PayoutEvent>(&called, [] {
                                StartDetached(GetAmount(), "AppNetworkManager.GetAmount");
                              }));
  if (!called) Send<PayoutEvent>(false, std::string(AppNetwork::DefaultErrorMsg));
}

eng::Task<void> AppNetworkManager::GetRecords() {
  bool called = false;
  co_await AppNetwork::GetRecord(EventCallback<GetRecordsEvent>(&called));
  if (!called) Send<GetRecordsEvent>(false, std::string(AppNetwork::DefaultErrorMsg));
}

std::string AppNetworkManager::GetAmountStr(float size) {
  const AmountApiData* a = NetworkTempData::amountData.get();
  // Below the limit the display amount is shown in place of the real one: with a limit of 10 and a
  // display amount of 4.5, an amount of 5 shows 4.5 and an amount of 12 shows 12. Before any quota
  // has been decoded the value is 0.
  const double value = !a ? 0.0 : (a->amount >= a->limitAmount ? a->amount : a->displayAmount);
  return fmt::format("<size={}em>$</size>{}", size, Utils::GeneralNumberText(value));
}

void AppNetworkManager::ShowMsg(const std::string& msg, MsgType msgType) {
  PanelComponent::ShowPanel(PanelName::DataErrorPanel, MsgParams(msgType, msg));
}

void AppNetworkManager::OnCurrencyChange(const CurrencyChangeEvent& e) {
  if (e.currencyType != CurrencyType::Chip) return;
  const int32_t chips = ArchiveDataHelper::Chip();
  if (e.addValue > 0) {
    // Measured from the last synced count rather than from this event, so small gains add up. With
    // 100 synced and a step of 50, reaching 130 gives 30 and sends nothing; reaching 155 gives 55
    // and starts a report.
    NetworkTempData::chip_sync_change_value = ChipDelta(chips, NetworkTempData::chip_sync_value);
    if (NetworkTempData::chip_sync_change_value >= JsonConfigHelper::SYNC_CHIP_STEP()) {
      StartDetached(SyncScore(), "AppNetworkManager.SyncScore");
    }
    NetworkTempData::chip_push_change_value = ChipDelta(chips, NetworkTempData::chip_push_value);
    // Notices count from their own baseline, independent of reports. A debug run also needs the
    // push switch.
    if (NetworkTempData::chip_push_change_value >= JsonConfigHelper::PUSH_CHIP_STEP() &&
        (!BaseComponent::IsDebugMode() || PushEnableOn())) {
      const int32_t target =
          NetworkTempData::amountData ? NetworkTempData::amountData->target : JsonConfigHelper::PUSH_TARGET();
      // Moving the baseline starts the next count from here; otherwise each further gain would
      // raise another notice.
      NetworkTempData::chip_push_value = chips;
      PushManager::Push(chips, target);
    }
  } else if (e.addValue < 0 && chips == 0) {
    StartDetached(SyncScore(), "AppNetworkManager.SyncScore");
  }
}

void AppNetworkManager::Awake() {
  if (Instance && Instance != this) {
    eng::Log::Warning("A second AppNetworkManager was created; the first one stays in charge");
    return;
  }
  Instance = this;
}

void AppNetworkManager::OnEnable() { EventComponent::Subscribe<CurrencyChangeEvent>(this, &AppNetworkManager::OnCurrencyChange); }

void AppNetworkManager::OnDisable() {
  EventComponent::Unsubscribe<CurrencyChangeEvent>(this, &AppNetworkManager::OnCurrencyChange);
}

void AppNetworkManager::OnDestroy() {
  // A surplus manager being destroyed must not clear the pointer to the one in charge.
  if (Instance == this) Instance = nullptr;
}

void AppNetworkManager::OnApplicationPause(bool paused) {
  // The system may end a paused app without further notice, so the count is sent even when the
  // gain is below the step.
  if (paused && AppNetwork::Activated && AppNetwork::Enable()) StartDetached(SyncScore(), "AppNetworkManager.SyncScore");
}

void AppNetworkManager::ResetState() {
  m_player_permission_status = PlayerPermissionStatus::unknown;
  reportInFlight = false;
  IsPlayerAccepted = false;
}
