#pragma once
// Shared by the archive tests: a private data folder per test, a fixed prop configuration, and the
// archive service, the hooks, the bus and the configuration emptied before and after each test.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Archive/ArchiveJson.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SecureKeyStore.h"
#include "engine/task/Tasks.h"
#include "support/CoreFixture.h"

// getAmount of each prop in the fixed configuration (distinct, so a mix-up shows).
inline constexpr const char* kPropConfigText = R"([
  {"propName": "Replay", "propType": "Replay", "coinPrice": 0, "getAmount": 2, "propDesc": "r"},
  {"propName": "Undo", "propType": "Undo", "coinPrice": 100, "getAmount": 5, "propDesc": "u"},
  {"propName": "Hint", "propType": "Hint", "coinPrice": 150, "getAmount": 3, "propDesc": "h"},
  {"propName": "Tube", "propType": "AddEmptyTube", "coinPrice": 300, "getAmount": 1, "propDesc": "t"}
])";

inline void ResetArchiveWorld() {
  eng::Tasks::Clear();
  eng::KeyValueStore::CloseShared();
  eng::SecureKeyStore::ClearCache();
  ArchiveComponent::ResetState();
  ArchiveDataHooks::Reset();
  EventComponent::ResetBus();
  ConfigComponent::ResetAll();
}

class ArchiveFixture : public CoreFixture {
 protected:
  ArchiveFixture() {
    char pattern[] = "/tmp/tulvanor-archive-XXXXXX";
    dir_ = mkdtemp(pattern);
    eng::Paths::SetDataDir(dir_);
    ResetArchiveWorld();
    ConfigComponent::FillPropConfig(kPropConfigText);
  }
  ~ArchiveFixture() override {
    ResetArchiveWorld();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs the archive load to its end, stepping frames; none when it did not end.
  std::optional<bool> Load(int maxFrames = 10) {
    auto result = std::make_shared<std::optional<bool>>();
    eng::TaskHandle handle = eng::Tasks::Start(Capture(result));
    for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) Step();
    return *result;
  }

  // What the store holds under the archive key, read through a connection of its own.
  std::optional<std::string> Stored() const {
    eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
    return store.FindString(ArchiveComponent::mGameArchiveDataTag);
  }
  void Store(const std::string& text) const {
    eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
    ASSERT_TRUE(store.SetString(ArchiveComponent::mGameArchiveDataTag, text));
  }

  std::string dir_;

 private:
  static eng::Task<void> Capture(std::shared_ptr<std::optional<bool>> out) {
    *out = co_await ArchiveComponent::LoadArchiveData();
  }
};

// The archive as text with the token in the clear: two archives are equal when these are.
inline std::string Canonical(const GameArchiveData* data) { return ArchiveJson::ToText(data, TokenCodec::Plain()); }
inline std::string Canonical(const std::shared_ptr<GameArchiveData>& data) { return Canonical(data.get()); }

// An archive with every field away from its default, a level in progress included.
inline std::shared_ptr<GameArchiveData> RichArchive() {
  auto data = std::make_shared<GameArchiveData>();
  data->currencyData->Coin = 1234;
  data->currencyData->Chip = -7;
  data->propData->propCountDict = {{PropType::Replay, 1}, {PropType::Undo, 0}, {PropType::Hint, 9}, {PropType::AddEmptyTube, -2}};
  auto& skin = *data->skinData;
  skin.ThemeIndex = 2;
  skin.TubeSkinIndex = 3;
  skin.BallSkinIndex = 4;
  skin.ThemeUnlockState = {1, 0, 1, 0, 0};
  skin.TubeSkinUnlockState = {1, 1, 0, 1, 0};
  skin.BallSkinUnlockState = {1, 0, 0, 0, 1};
  auto& level = *data->gameLevelData;
  level.GameLevelId = 17;
  level.presetLevelData = std::make_shared<PresetLevelData>();
  level.presetLevelData->tubes = {{{0, 1, 2, 3}}, {{3, 2, 1, 0}}, {{100, 100}}, {{}}};
  level.presetLevelData->ColorCount = 4;
  level.gameLevelRevertData = std::make_shared<GameLevelRevertData>();
  level.gameLevelRevertData->tubeDatas = {{{0, 1}}, {{3, 2, 1, 0}}, {{100, 100, 2, 3}}, {{}}, {{}}};
  level.gameLevelRevertData->AddedEmptyTubeCount = 1;
  level.gameLevelRevertData->moveHistory->emplace_back(0, 3, std::vector<int32_t>{3, 2});
  level.gameLevelRevertData->moveHistory->emplace_back(3, 2, std::vector<int32_t>{2});
  level.gameLevelRevertData->ChipRewardTimes = 2;
  level.SettleLeftLevels = 3;
  auto& o = *data->othersData;
  o.CompletedGuideStepList = {GuideStep::GuideCashout};
  o.NeedShowTerms = false;
  o.NeedShowWithdrawGuide = false;
  o.NeedRateUs = true;
  o.HaveRated = true;
  o.AdAvaliable = false;
  o.AdPlaySuccessTimes = 5;
  o.GuessBallTimes = 6;
  o.GuessBallSuccessTimes = 7;
  o.GuessBallFailTimes = 8;
  o.UserStatus = OrganicUserStatus::non_robot_user;
  o.NextGuessBallDate = 638700000001234500LL;  // a moment in 2024 with a fraction
  o.FirstGetChips = false;
  o.NeedRateUsAfterCashout = true;
  o.HaveRatedAfterCashout = true;
  o.FirstCashoutSuccess = true;
  o.ChipCountAfterCashout = 4999;
  o.NeedRateUsAfterLevelClear = true;
  o.HaveRatedAfterLevelClear = true;
  auto& n = *data->networkData;
  n.m_api_token = "tok-\"secret\"-42";
  n.m_uid = "uid-1";
  n.m_account = "player@example.com";
  n.m_is_proxy_available = true;
  n.m_is_region_valid = true;
  n.m_gaid = "gaid";
  n.m_idfv = "idfv";
  n.m_idfa = "idfa";
  n.m_adjustId = "adj-\u00e9";
  n.m_player_attribution_status = PlayerGetAttributionStatus::non_attribution_user;
  n.m_is_attribution_player = true;
  n.m_cashout_records = std::make_shared<CashoutRecordData>();
  n.m_cashout_records->total = 2;
  n.m_cashout_records->list = std::vector<CashoutRecordItemData>{{1.25, 1, "2025-03-04T10:20:30+08:00"}, {0.1, 3, ""}};
  n.m_need_refresh_records = true;
  n.m_last_endTime = 1735689600123LL;
  n.m_period_index = 11;
  return data;
}
