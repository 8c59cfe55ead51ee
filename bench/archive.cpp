// Saving and loading a rich archive through the store: a level of 13 tubes in progress with 200
// moves and 50 cash-out records, the token protected. The load includes its one-frame wait.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/task/Tasks.h"

namespace {

std::shared_ptr<GameArchiveData> RichArchive() {
  auto data = std::make_shared<GameArchiveData>();
  data->currencyData->Coin = 123456;
  data->currencyData->Chip = 654321;
  data->propData->propCountDict = {{PropType::Replay, 1}, {PropType::Undo, 5}, {PropType::Hint, 3}, {PropType::AddEmptyTube, 1}};
  auto& level = *data->gameLevelData;
  level.GameLevelId = 321;
  level.presetLevelData = std::make_shared<PresetLevelData>();
  level.gameLevelRevertData = std::make_shared<GameLevelRevertData>();
  for (int t = 0; t < 13; ++t) {
    TubeData tube;
    if (t < 11) tube.colors = {t % 10, (t + 3) % 10, (t + 7) % 10, t == 10 ? 100 : t % 10};
    level.presetLevelData->tubes.push_back(tube);
    level.gameLevelRevertData->tubeDatas.push_back(tube);
  }
  level.presetLevelData->ColorCount = 10;
  for (int m = 0; m < 200; ++m)
    level.gameLevelRevertData->moveHistory->emplace_back(m % 13, (m * 7 + 3) % 13, std::vector<int32_t>(1 + m % 3, m % 10));
  level.gameLevelRevertData->ChipRewardTimes = 4;
  data->othersData->CompletedGuideStepList = {GuideStep::GuideCashout};
  data->othersData->NextGuessBallDate = 638700000001234500LL;
  auto& net = *data->networkData;
  net.m_api_token = "eyJhbGciOiJIUzI1NiJ9.eyJ1aWQiOiIxMjM0NTY3ODkwIn0.c2lnbmF0dXJlLXNpZ25hdHVyZQ";
  net.m_uid = "1234567890";
  net.m_account = "player@example.com";
  for (auto* text : {&net.m_gaid, &net.m_idfv, &net.m_idfa, &net.m_adjustId}) *text = "0f8fad5b-d9cb-469f-a165-70867728950e";
  net.m_cashout_records = std::make_shared<CashoutRecordData>();
  net.m_cashout_records->total = 50;
  net.m_cashout_records->list.emplace();
  for (int i = 0; i < 50; ++i) net.m_cashout_records->list->push_back({0.25 * i + 0.1, i % 4, "2025-03-04T10:20:30+08:00"});
  net.m_last_endTime = 1735689600123LL;
  return data;
}

// A private data folder holding the rich archive, for the whole program.
struct BenchWorld {
  BenchWorld() {
    char pattern[] = "/tmp/tulvanor-bench-archive-XXXXXX";
    dir = mkdtemp(pattern);
    eng::Paths::SetDataDir(dir);
    eng::Log::SetConsole(false);
    ArchiveComponent::ResetState();
    ArchiveComponent::Data = RichArchive();
    ArchiveComponent::mIsArchiveDataLoaded = true;
    ArchiveComponent::Save();
  }
  ~BenchWorld() {
    eng::KeyValueStore::CloseShared();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

void BM_Save(benchmark::State& state) {
  World();
  ArchiveComponent::Data = RichArchive();
  ArchiveComponent::mIsArchiveDataLoaded = true;
  for (auto _ : state) ArchiveComponent::Save();
  state.counters["bytes"] = static_cast<double>(ArchiveComponent::StoredText().size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_LoadArchiveData(benchmark::State& state) {
  World();
  eng::ManualClock clock;
  eng::AppConfig config;
  config.useSdl = false;
  config.headless = true;
  config.clock = &clock;
  eng::App app(config);
  for (auto _ : state) {
    ArchiveComponent::ResetState();
    eng::Tasks::Start([]() -> eng::Task<void> { co_await ArchiveComponent::LoadArchiveData(); }());
    app.StepFrames(1);
    if (!ArchiveComponent::mIsArchiveDataLoaded) state.SkipWithError("the archive did not load");
  }
  eng::Tasks::Clear();
}
BENCHMARK(BM_LoadArchiveData)->Unit(benchmark::kMicrosecond);

}  // namespace
