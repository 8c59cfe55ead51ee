#pragma once
// The whole save archive: one tree of records, held in memory for the run and stored as one JSON
// text. Sub-records are shared, so the game hands them around by reference; none is an empty
// pointer (a stored `null`).
#include <memory>

#include "Datas/ArchiveData/CurrencyData.h"
#include "Datas/ArchiveData/GameLevelData.h"
#include "Datas/ArchiveData/NetworkData.h"
#include "Datas/ArchiveData/OthersData.h"
#include "Datas/ArchiveData/PropData.h"
#include "Datas/ArchiveData/SkinData.h"

struct GameArchiveData {
  std::shared_ptr<CurrencyData> currencyData = std::make_shared<CurrencyData>();
  std::shared_ptr<PropData> propData = std::make_shared<PropData>();
  std::shared_ptr<SkinData> skinData = std::make_shared<SkinData>();
  std::shared_ptr<GameLevelData> gameLevelData = std::make_shared<GameLevelData>();
  std::shared_ptr<OthersData> othersData = std::make_shared<OthersData>();
  std::shared_ptr<NetworkData> networkData = std::make_shared<NetworkData>();
};
