// Fuzzes the readers of the configuration documents and tables: any text must give either a value
// or a logged refusal, never a crash, and what is accepted must hold up.
//   first byte: which reader; the rest: the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "BaseComponents/Config/ConfigComponent.h"
#include "Helpers/JsonConfigHelper.h"
#include "FuzzTarget.h"

namespace {

// Files text as the document and reads every key of it through the accessors.
void ReadDocument(const char* name, std::string_view text) {
  ConfigComponent::ResetAll();
  if (!ConfigComponent::AddJsonConfig(name, text)) return;
  fuzz::Check(ConfigComponent::FindJsonConfig(name) && ConfigComponent::FindJsonConfig(name)->is_object());
  fuzz::Check(!ConfigComponent::AddJsonConfig(name, "{}"));  // a second document of the same name is refused
  (void)JsonConfigHelper::feedback_email();
  (void)JsonConfigHelper::network_api();
  (void)JsonConfigHelper::m_en_key();
  (void)JsonConfigHelper::pub_key();
  (void)JsonConfigHelper::RequestRepeatPeriod();
  (void)JsonConfigHelper::AttributionToken();
  (void)JsonConfigHelper::InterstitialAdUnitId();
  (void)JsonConfigHelper::RewardedAdUnitId();
  (void)JsonConfigHelper::BannerAdUnitId();
  (void)JsonConfigHelper::m_Test_GAID_IDFV();
  (void)JsonConfigHelper::checkAdTimes();
  (void)JsonConfigHelper::judgeTimes();
  (void)JsonConfigHelper::BaseChipRewardCount();
  (void)JsonConfigHelper::SYNC_CHIP_STEP();
  (void)JsonConfigHelper::PUSH_CHIP_STEP();
  (void)JsonConfigHelper::NormalInterval();
  (void)JsonConfigHelper::RobotInterval();
  const auto& coins = JsonConfigHelper::ExtraCoinRange();
  int32_t drawn = JsonConfigHelper::GetExtraCoinsRewardCount();
  if (coins.size() >= 2 && coins[0] <= coins[1]) fuzz::Check(drawn >= coins[0] && drawn <= coins[1]);
  const auto& chips = JsonConfigHelper::ExtraChipRange();
  drawn = JsonConfigHelper::GetChipTubeRewardCount();
  if (chips.size() >= 2 && chips[0] <= chips[1]) fuzz::Check(drawn >= chips[0] && drawn <= chips[1]);
}

// An accepted list prints back to a text that reads as the same list.
void ReadList(std::string_view text) {
  std::string error;
  auto list = JsonConfigHelper::ParseIntList(text, error);
  if (!list) {
    fuzz::Check(!error.empty());
    return;
  }
  fuzz::Check(!list->empty());
  std::string printed;
  for (size_t i = 0; i < list->size(); ++i) printed += (i ? "," : "") + std::to_string((*list)[i]);
  auto again = JsonConfigHelper::ParseIntList(printed, error);
  fuzz::Check(again && *again == *list);
}

template <class T>
void ReadTable(std::string_view text) {
  std::string error;
  auto table = T::FromJson(text, error);
  fuzz::Check(table.has_value() == error.empty());
}

void ReadTables(std::string_view text) {
  ConfigComponent::ResetAll();
  ReadTable<AudioClipConfig>(text);
  ReadTable<PanelConfig>(text);
  ReadTable<SkinConfig>(text);
  ReadTable<PropConfig>(text);
  // Accepted tables only hold members of the enumerations.
  if (ConfigComponent::FillPropConfig(text))
    for (const auto& item : PropConfig::GetPropConfig()) fuzz::Check(!ToString(item.propType).empty());
  if (ConfigComponent::FillPanelConfig(text))
    for (const auto& item : ConfigComponent::panelConfig->PanelConfigList)
      fuzz::Check(!ToString(item.panelName).empty() && !ToString(item.layer).empty() && !ToString(item.type).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: ReadDocument("ValueConfig", text); break;
    case 1: ReadDocument("AndroidSettingsConfig", text); break;
    case 2: ReadDocument("GlobalConfig", text); break;
    case 3: ReadList(text); break;
    case 4: ReadTables(text); break;
    default: {
      // A ValueConfig whose list keys carry the text, so the list readers see it through a document.
      ConfigJson doc = {{"extra_coin_range", std::string(text)}, {"extra_chip_range", std::string(text)},
                        {"NormalAdsInterval", std::string(text)}, {"RobotAdsInterval", std::string(text)}};
      std::string dumped;
      try {
        dumped = doc.dump();
      } catch (const ConfigJson::exception&) {
        return 0;  // not UTF-8: no document could carry it
      }
      ReadDocument("ValueConfig", dumped);
      break;
    }
  }
  return 0;
}
