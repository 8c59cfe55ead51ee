#pragma once
// The wallet: the player's UID, chips, the countdown to the end of the chip period, progress to the
// chip goal and the cash balance, with buttons to cash out, see the records and read the help. The
// balance comes from the last "quota" (fetched again unless it may be reused).
#include <cstdint>

#include "BaseComponents/Panel/PanelBase.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

class GetAmountEvent;
namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

class WalletPanel : public PanelBase {
 public:
  eng::Ref<eng::Button> closeBtn, recordBtn, helpBtn, cashoutBtn;
  eng::Ref<eng::Node> Content, Loading;
  eng::Ref<eng::Text> chipCountTxt, leftTimeTxt, progressTxt, balanceTxt, uidTxt, tipsTxt;
  eng::Ref<eng::Image> progressFill;
  eng::TaskHandle leftTimer;
  bool leftTimeActive = false;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);
  // "hh:mm:ss" of a remaining time in seconds (never negative).
  static std::string FormatLeftTime(int64_t seconds);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnGetAmount(const GetAmountEvent& e);

 private:
  void FillContent();
  void UpdateContent();
  void StartCountdown();
  void StopTasks();
  static eng::Task<void> FailLater(eng::Ref<WalletPanel> self);
  static eng::Task<void> RevealContent(eng::Ref<WalletPanel> self);
  static eng::Task<void> Countdown(eng::Ref<WalletPanel> self, int64_t endTimeMs);
  eng::TaskHandle revealTask_;
};
