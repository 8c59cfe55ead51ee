/*
 * Both ways the SDK can answer, a pushed change and the reply to a query, lead to one write of two
 * saved values. Each handler first reads the saved status and drops the answer unless it is still
 * unknown, so whichever answer arrives first decides. SetAttribution has no such check of its own:
 * a direct call overwrites what is saved.
 */
#include "Services/AttributionManager.h"

#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/sdk/AttributionSdk.h"

void AttributionManager::Awake() { Instance = this; }

void AttributionManager::OnDestroy() {
  // Another instance may have registered itself since; its registration must stay.
  if (Instance == this) Instance = nullptr;
}

void AttributionManager::InitAttribution() {
  eng::Log::Info("AttributionManager: starting the attribution SDK");
  eng::AttributionConfig config;
  config.appToken = JsonConfigHelper::AttributionToken();
  config.environment = eng::AttributionEnvironment::Production;
  config.logLevel = eng::AttributionLogLevel::Suppress;
  config.onAttributionChanged = [](const eng::Attribution& a) { OnAttributionChanged(a); };
  eng::AttributionSdk::Current().Start(std::move(config));
}

void AttributionManager::GetAttribution() {
  eng::AttributionSdk::Current().GetAttribution(
      [](std::optional<eng::Attribution> a) { OnGetAttribution(a); });
}

void AttributionManager::Record(const eng::Attribution& attribution) {
  // Exactly "Organic" is organic; any other name, a missing one included, came from a campaign.
  bool attributed = !attribution.networkName || *attribution.networkName != kOrganicNetwork;
  SetAttribution(attributed);
}

void AttributionManager::OnAttributionChanged(const eng::Attribution& attribution) {
  eng::Log::Info("OnAttributionChanged");
  if (ArchiveDataHelper::AttributionStatus() != PlayerGetAttributionStatus::unknown) return;
  Record(attribution);
}

void AttributionManager::OnGetAttribution(const std::optional<eng::Attribution>& attribution) {
  eng::Log::Info("OnGetAttribution");
  if (ArchiveDataHelper::AttributionStatus() != PlayerGetAttributionStatus::unknown) return;
  // An empty reply is saved as not attributed and closes the question too, while a reply that
  // merely lacks a network name counts as attributed in Record.
  if (attribution)
    Record(*attribution);
  else
    SetAttribution(false);
}

void AttributionManager::SetAttribution(bool isAttribution) {
  // The status and the flag are written together so that they agree.
  ArchiveDataHelper::SetAttributionStatus(isAttribution ? PlayerGetAttributionStatus::attribution_user
                                                        : PlayerGetAttributionStatus::non_attribution_user);
  ArchiveDataHelper::SetIsAttributionPlayer(isAttribution);
}
