#pragma once
// The access manager: the launch access check (token, region verdict, VPN), the background
// registration loop, chip synchronisation with the server and the chip notices, and the wrappers
// through which the wallet screens run server operations and hear of their results as events.
// One instance, in the loading scene; background routines run on its object.
#include <string>

#include "Datas/ArchiveData/Enums.h"
#include "Datas/PanelParams/MsgParams.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

class CurrencyChangeEvent;

class AppNetworkManager : public eng::Behaviour {
 public:
  static inline AppNetworkManager* Instance = nullptr;
  static inline PlayerPermissionStatus m_player_permission_status = PlayerPermissionStatus::unknown;
  static inline bool IsPlayerAccepted = false;

  // The launch access check: ends with IsPlayerAccepted set, or the region error panel shown. It
  // never waits forever: device identifiers that have not come within the request time-out count
  // as a failed registration (the player is let in and registration goes on in the background).
  static eng::Task<void> CheckAndInitToken();
  // Registers every repeat period until a registration succeeds, then switches the API on.
  static eng::Task<void> RequestInBackground();
  // Reports the current chip count when the API is on; the result is ignored.
  static eng::Task<void> SyncScore();
  // Chips counted here since the server last heard the count (the API on).
  static bool HasUnreportedChips();
  // SyncScore when there are unreported chips: before any balance is asked for, and at each
  // level's settlement. One report at a time: a caller that finds one in flight waits for it and
  // sends only what it left unreported.
  static eng::Task<void> ReportUnreportedChips();
  // After a registration whose account holds fewer chips than the player: reports them once the
  // API is on (the launch and the background loop switch it on right after the answer).
  static eng::Task<void> ReportAfterRegistration();
  // Wrappers: run the operation, then raise its event (GetAmountEvent, BindAccountEvent,
  // PayoutEvent, GetRecordsEvent). A missing result, and a reply that could not be read, raise the
  // failure event with "Request timeout", so no screen waits forever.
  // GetAmount reports unreported chips first, so the balance reply cannot lower them.
  static eng::Task<void> GetAmount();
  static eng::Task<void> BindAccount(std::string account);
  static eng::Task<void> Payout(double amount, std::string account);
  static eng::Task<void> GetRecords();

  // The balance as rich text: "<size=0.7em>$</size>12.5".
  static std::string GetAmountStr(float size);
  // Opens the message box with the message.
  static void ShowMsg(const std::string& msg, MsgType msgType);

  // Starts a routine on the manager's object (or unowned when there is no manager).
  static eng::TaskHandle StartDetached(eng::Task<void> task, const char* name);

  // The chip rules of a currency change (the bus calls it while the manager is enabled).
  void OnCurrencyChange(const CurrencyChangeEvent& e);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Back to the state at launch (tests).
  static void ResetState();
};
