#pragma once
// The short notice before an interstitial that asked for an ad break: an hourglass that turns and a
// countdown from 2 in half seconds of real time, after which the panel closes itself (about 1 s).
#include <cstdint>

#include "BaseComponents/Panel/PanelBase.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Text;
}

class AdBreakPanel : public PanelBase {
 public:
  static constexpr int32_t BreakDuration = 2;

  eng::Ref<eng::Node> hourglass;
  eng::Ref<eng::Text> countdownTxt;
  eng::TaskHandle breakTimer;
  eng::Sequence sequence;

  // Registers the panel's layout under "AdBreakPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnEnter(const std::any& userData) override;
  void OnExit() override;

 private:
  void RestartCountdown();
  void RestartHourglass();
  static eng::Task<void> Countdown(AdBreakPanel* self);
};
