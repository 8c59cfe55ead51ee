#pragma once
// Starts the attribution SDK and turns its first answer into one saved fact: whether this install
// came from an ad campaign (attribution_user) or not (non_attribution_user). The first recorded
// answer is final. The ad manager asks again after every watched ad while the status is unknown.
#include <optional>

#include "engine/core/Component.h"

namespace eng {
struct Attribution;
}

class AttributionManager : public eng::Behaviour {
 public:
  static inline AttributionManager* Instance = nullptr;

  // The network name of an install no campaign brought.
  static constexpr const char* kOrganicNetwork = "Organic";

  // Starts the SDK; the launch calls it once, just before the ad manager's start.
  void InitAttribution();
  // Asks the SDK for the current attribution; the answer arrives in OnGetAttribution.
  void GetAttribution();
  static void OnAttributionChanged(const eng::Attribution& attribution);
  static void OnGetAttribution(const std::optional<eng::Attribution>& attribution);
  static void SetAttribution(bool isAttribution);

  void Awake() override;
  void OnDestroy() override;

 private:
  static void Record(const eng::Attribution& attribution);
};
