#pragma once
// The rate-us prompt: five stars. One to three stars thank the player and close; four or five open
// the app's page in the store. The prompt clears its reason's pending flag when it opens and sets
// its reason's answered flag on any star or on close; its close button appears only after 1.7 s.
#include <string>
#include <vector>

#include "BaseComponents/Panel/PopPanel.h"
#include "Datas/ArchiveData/Enums.h"
#include "engine/task/TaskHandle.h"

namespace eng {
class Button;
}

class RateUsPanel : public PopPanel {
 public:
  static constexpr float CloseDelay = 1.7f;
  static constexpr float CloseGrowTime = 0.3f;
  static constexpr float AnswerDelay = 1.0f;

  // Its first five children are the star buttons; each star's first child is its filled image.
  eng::Ref<eng::Node> starsRoot;
  std::vector<eng::Ref<eng::Button>> stars;
  RateReason rateReason = RateReason::None;

  // Registers the layout under "RateUsPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  // The parameter is a RateReason (none: no flag changes).
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnStarClick(int index);
  void GoToOnlineRatePage();
  void OnCloseClick() override;

  // The store's app-details page of this app (query key "id").
  static std::string StorePageUrl();

 private:
  void MarkRated();
  eng::TaskHandle answerTimer_;
};
