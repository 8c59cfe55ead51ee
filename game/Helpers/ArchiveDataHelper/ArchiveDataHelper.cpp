/*
 * Connects the accessors to the loaded archive: two templates take a pointer to one of the
 * archive's record members and return that record for reading or writing, and the named pairs bind
 * them to one record each. The Init methods build the records of a fresh archive, and
 * InitArchiveData joins them without installing the result in ArchiveComponent::Data. The
 * accessors look at ArchiveComponent::Data at each call, so fetch a record again after the archive
 * is replaced.
 */
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "Configs/PropConfig.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

// The member pointer picks the record, so one body serves them all. Reading creates nothing in the
// archive.
template <class T>
const T& Read(std::shared_ptr<T> GameArchiveData::*member) {
  // Static because a reference to it is returned; a plain local would be gone before the caller
  // used it. Each record type gets its own instance.
  static const T kConstructorValues{};
  const auto& data = ArchiveComponent::Data;
  if (!data || !((*data).*member)) return kConstructorValues;
  return *((*data).*member);
}

template <class T>
T* Write(std::shared_ptr<T> GameArchiveData::*member, const char* name) {
  const auto& data = ArchiveComponent::Data;
  // There is nowhere to keep a new record without an archive, so callers must handle null.
  if (!data) {
    eng::Log::Errorf("No save archive is loaded: the change to {} is lost", name);
    return nullptr;
  }
  // This must stay a reference: a record made on the next line has to land in the archive itself,
  // or it would be freed on return and leave the caller a dangling pointer.
  auto& record = (*data).*member;
  if (!record) record = std::make_shared<T>();
  return record.get();
}

}  // namespace

const CurrencyData& ArchiveDataHelper::CurrencyRead() { return Read(&GameArchiveData::currencyData); }
CurrencyData* ArchiveDataHelper::CurrencyWrite() { return Write(&GameArchiveData::currencyData, "currencyData"); }
const PropData& ArchiveDataHelper::PropRead() { return Read(&GameArchiveData::propData); }
PropData* ArchiveDataHelper::PropWrite() { return Write(&GameArchiveData::propData, "propData"); }
const SkinData& ArchiveDataHelper::SkinRead() { return Read(&GameArchiveData::skinData); }
SkinData* ArchiveDataHelper::SkinWrite() { return Write(&GameArchiveData::skinData, "skinData"); }
const GameLevelData& ArchiveDataHelper::LevelRead() { return Read(&GameArchiveData::gameLevelData); }
GameLevelData* ArchiveDataHelper::LevelWrite() { return Write(&GameArchiveData::gameLevelData, "gameLevelData"); }
const OthersData& ArchiveDataHelper::OthersRead() { return Read(&GameArchiveData::othersData); }
OthersData* ArchiveDataHelper::OthersWrite() { return Write(&GameArchiveData::othersData, "othersData"); }
const NetworkData& ArchiveDataHelper::NetworkRead() { return Read(&GameArchiveData::networkData); }
NetworkData* ArchiveDataHelper::NetworkWrite() { return Write(&GameArchiveData::networkData, "networkData"); }

std::shared_ptr<GameArchiveData> ArchiveDataHelper::InitArchiveData() {
  auto data = std::make_shared<GameArchiveData>();
  data->currencyData = InitCurrencyData();
  data->propData = InitPropData();
  data->skinData = InitSkinData();
  data->gameLevelData = InitGameLevelData();
  data->othersData = InitOthersData();
  data->networkData = InitNetworkData();
  return data;
}

std::shared_ptr<GameArchiveData> ArchiveDataHelper::UpdateArchiveData(std::shared_ptr<GameArchiveData> data) {
  return data;
}

std::shared_ptr<CurrencyData> ArchiveDataHelper::InitCurrencyData() { return std::make_shared<CurrencyData>(); }

std::shared_ptr<PropData> ArchiveDataHelper::InitPropData() {
  auto data = std::make_shared<PropData>();
  for (PropType type : {PropType::Replay, PropType::Undo, PropType::Hint, PropType::AddEmptyTube}) {
    // The configuration logs a prop it does not know; such a prop gets its count on first read.
    if (const PropItemConfig* config = PropConfig::GetPropConfig(type)) data->propCountDict[type] = config->getAmount;
  }
  return data;
}

std::shared_ptr<SkinData> ArchiveDataHelper::InitSkinData() { return std::make_shared<SkinData>(); }

std::shared_ptr<GameLevelData> ArchiveDataHelper::InitGameLevelData() {
  auto data = std::make_shared<GameLevelData>();
  // Drawn once here and kept in the record, because GetSettleLeftLevels draws anew at each call.
  data->SettleLeftLevels = GetSettleLeftLevels();
  return data;
}

std::shared_ptr<OthersData> ArchiveDataHelper::InitOthersData() { return std::make_shared<OthersData>(); }

std::shared_ptr<NetworkData> ArchiveDataHelper::InitNetworkData() {
  // The leading :: is needed because the class has a method named NetworkData, which hides the
  // type inside its methods.
  auto data = std::make_shared<::NetworkData>();
  for (auto* text : {&data->m_api_token, &data->m_uid, &data->m_account, &data->m_gaid, &data->m_idfv, &data->m_idfa,
                     &data->m_adjustId})
    *text = std::string();
  data->m_cashout_records = std::make_shared<CashoutRecordData>();
  data->m_cashout_records->list.emplace();
  data->m_need_refresh_records = true;
  return data;
}

void ArchiveDataHelper::ClearOthersData() {
  if (ArchiveComponent::Data) {
    // The whole record is swapped for a new one, so a pointer taken from OthersWrite earlier must
    // not be used after this call.
    ArchiveComponent::Data->othersData = InitOthersData();
  } else {
    eng::Log::Error("No save archive is loaded: ClearOthersData is ignored");
  }
}
