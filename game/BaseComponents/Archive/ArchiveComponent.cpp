#include "BaseComponents/Archive/ArchiveComponent.h"

#include "BaseComponents/Archive/ArchiveJson.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Datas/PanelParams/MsgParams.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Constants/Constant.Setting.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SecureKeyStore.h"
#include "engine/storage/StorageFlush.h"
#include "engine/task/Tasks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

TokenCodec StoreCodec() { return TokenCodec::Secure(eng::SecureKeyStore::AppKey()); }

// Ends a load with an error: the loaded flag stays false, so nothing overwrites the stored text.
bool EndWithError(std::string error) {
  eng::Log::Errorf("存档加载失败: {}", error);
  ArchiveComponent::SetLoadError(std::move(error));
  return false;
}

// A store without an archive: the first game, or a game kept here before and gone since (the file
// emptied, or the archive alone gone from it). The start's log line.
std::string StartWithoutStoredGame(const eng::KeyValueStore& store) {
  const std::string& path = store.path();
  const std::string gone = "Start: a new game, the stored game is missing: the save database " + path;
  if (store.FoundAtOpen() == eng::KeyValueStore::Found::EmptyFile) return gone + " was an empty file";
  for (std::string_view key : {Constant::Setting::MusicMuted, Constant::Setting::SoundMuted, Constant::Setting::Vibrate,
                               Constant::Setting::StuckNotice, Constant::Setting::ReduceMotion})
    if (store.HasKey(key)) return gone + " keeps the game's settings but no archive";
  if (store.HasKey(ArchiveComponent::kBackupKey)) return gone + " keeps an unreadable archive set aside but no archive";
  std::error_code ec;
  const auto keyFile = std::filesystem::path(path).parent_path() / eng::SecureKeyStore::kFileName;
  if (store.FoundAtOpen() == eng::KeyValueStore::Found::NoFile && std::filesystem::exists(keyFile, ec))
    return gone + " was not there, while the game's key file " + keyFile.string() + " is";
  return "Start: the first game; nothing is stored in " + path + " yet";
}

}  // namespace

std::string ArchiveComponent::StorePath() {
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  return store ? store->path() : eng::Paths::Join(eng::Paths::WantedDataDir(), std::string(eng::KeyValueStore::kFileName));
}

std::string ArchiveComponent::ProgressProblem() {
  const std::string wanted = eng::Paths::WantedDataDir();
  const std::string dir = eng::Paths::DataDir();
  if (dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(wanted, ec);
    return "the data folder " + wanted + " cannot be made" + (ec ? " (" + ec.message() + ")" : std::string());
  }
  // A file made and removed again: the folder takes the save database's writes.
  const std::string probe = eng::Paths::Join(dir, fmt::format(".write-check-{}", ::getpid()));
  std::FILE* file = std::fopen(probe.c_str(), "wx");
  if (!file && errno == EEXIST) {
    std::remove(probe.c_str());
    file = std::fopen(probe.c_str(), "wx");
  }
  if (!file) return "the data folder " + dir + " cannot be written (" + std::strerror(errno) + ")";
  const bool written = std::fputs("ok", file) >= 0;
  const bool closed = std::fclose(file) == 0;
  std::remove(probe.c_str());
  if (!written || !closed) return "the data folder " + dir + " cannot be written (" + std::strerror(errno) + ")";
  // A folder that takes writes may still be kept nowhere: a browser in a private mode offers the
  // page no lasting storage, and its storage says so before the game reads anything.
  return eng::StorageFlush::LastStorageFailure();
}

eng::Task<bool> ArchiveComponent::LoadArchiveData() {
  if (mIsArchiveDataLoaded) co_return true;
  if (Data) {
    eng::Log::Error("存档数据已初始化，重复加载了！");
    co_return false;
  }
  loadError.clear();
  Data = std::make_shared<GameArchiveData>();

  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  // A store that cannot be read is not an empty store: starting afresh would later overwrite
  // the player's archive.
  if (!store) co_return EndWithError("the save database cannot be opened");
  // A damaged database was moved aside and a new, empty one made: the archive is in the old file,
  // so this is no first launch.
  if (!store->MovedAsidePath().empty())
    co_return EndWithError("the save database was damaged; it is kept as " + store->MovedAsidePath());
  eng::KeyValueStore::TextRead stored = store->ReadText(mGameArchiveDataTag);
  if (stored.status == eng::KeyValueStore::TextRead::Failed) co_return EndWithError("the save database cannot be read");
  if (stored.status == eng::KeyValueStore::TextRead::NotText) co_return EndWithError("the stored archive is not a text");

  if (stored.text.empty()) {
    eng::Log::Info(StartWithoutStoredGame(*store));
    InitArchiveData();
  } else {
    ArchiveJson::ReadResult read = ArchiveJson::FromText(stored.text, StoreCodec());
    if (!read.ok) co_return EndWithError(read.error);
    // A stored null holds nothing to play on: it is treated as an archive that cannot be read.
    if (!read.data) co_return EndWithError("the stored archive is null");
    if (!read.problems.empty()) {
      std::optional<std::string> kept = KeepAside(stored.text);
      std::string fields;
      for (const std::string& problem : read.problems) fields += (fields.empty() ? "" : "; ") + problem;
      eng::Log::Errorf("存档部分字段无法读取，已用默认值 (fields of the archive could not be read and take their "
                       "defaults: {}); the stored text is {}",
                       fields, kept ? "kept under \"" + *kept + "\"" : std::string("not kept (the store refused it)"));
    }
    Data = std::move(read.data);
    eng::Log::Info("Start: resumes the stored game from " + store->path());
    UpdateArchiveData();
  }

  co_await eng::NextFrame();
  mIsArchiveDataLoaded = true;
  co_return true;
}

void ArchiveComponent::InitArchiveData() {
  Data = ArchiveDataHelper::InitArchiveData();
  Save();
}

void ArchiveComponent::StartOver() {
  loadError.clear();
  // Raised before InitArchiveData, whose Save would otherwise return at once and leave the new
  // archive unwritten.
  mIsArchiveDataLoaded = true;
  InitArchiveData();
}

void ArchiveComponent::UpdateArchiveData() {
  Data = ArchiveDataHelper::UpdateArchiveData(Data);
  Save();
}

void ArchiveComponent::Save() {
  if (!mIsArchiveDataLoaded) return;
  // Runs before the text is made, so that what the hook puts into Data is part of this save.
  if (ArchiveDataHooks::SaveGameLevelData) ArchiveDataHooks::SaveGameLevelData();
  eng::Log::Infof("存档Save() dataIsNull={}", Data ? "False" : "True");
  if (!Data) return;
  std::string text = ArchiveJson::ToText(Data.get(), StoreCodec());
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  lastSaveFailed = !store || !store->SetString(mGameArchiveDataTag, text);
  if (lastSaveFailed) eng::Log::Error("存档写入失败 (the archive was not stored)");
}

std::optional<std::string> ArchiveComponent::KeepAside(std::string_view text) {
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  if (!store) {
    eng::Log::Error("The stored archive cannot be kept aside: the save database cannot be opened");
    return std::nullopt;
  }
  // Example: the plain key holds text A and B is to be kept. A differs, so the key is skipped;
  // ".2" is absent, takes B and is returned. Keeping B again finds it under ".2" and writes
  // nothing. A key that fails to read counts as taken, and a refused write ends the search.
  for (int n = 1; n <= 1000; ++n) {
    std::string key = n == 1 ? std::string(kBackupKey) : fmt::format("{}.{}", kBackupKey, n);
    eng::KeyValueStore::TextRead there = store->ReadText(key);
    if (there.status == eng::KeyValueStore::TextRead::Found && there.text == text) return key;
    if (there.status != eng::KeyValueStore::TextRead::Absent) continue;  // taken: never overwritten
    if (store->SetString(key, text)) return key;
    break;
  }
  eng::Log::Error("The stored archive cannot be kept aside: the save database refused it");
  return std::nullopt;
}

const std::string& ArchiveComponent::DamagedStorePath() {
  // The method returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  return store ? store->MovedAsidePath() : none;
}

std::string ArchiveComponent::StoredText() {
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  return store ? store->GetString(mGameArchiveDataTag) : std::string();
}

void ArchiveComponent::ResetState() {
  Data.reset();
  mIsArchiveDataLoaded = false;
  lastSaveFailed = false;
  loadError.clear();
}

void ArchiveComponent::SetLoadError(std::string error) { loadError = std::move(error); }

namespace {

// What can no longer be kept once the game runs (a browser's storage that fills up) is told in the
// game's message box, once per reason; the game plays on. Before the archive is loaded the launch
// tells it in its own way.
void TellProgressNotKept(const std::string& why) {
  if (!ArchiveComponent::mIsArchiveDataLoaded || ArchiveComponent::ProgressNotKeptTold()) return;
  PanelComponent::ShowPanel(PanelName::DataErrorPanel,
                            MsgParams(MsgType::Error, "Your progress cannot be kept on this device: " + why +
                                                          ".\n\nYou can play on, but what you do from here on "
                                                          "will not be kept."));
}

}  // namespace

void ArchiveComponent::Awake() {
  Instance = this;
  progressNotKeptTold = false;
  eng::StorageFlush::SetFailureHandler(&TellProgressNotKept);
}

void ArchiveComponent::Start() {
  if (!m_LoadOnStart) return;
  // The lambda must stay without captures: its closure dies at the end of this statement, while
  // the coroutine runs on in later frames.
  eng::Tasks::Start(
      []() -> eng::Task<void> {
        co_await eng::WaitUntil([] { return !ConfigComponent::Instance || ConfigComponent::Instance->IsPreloadDone; });
        co_await LoadArchiveData();
      }(),
      this, "ArchiveComponent.LoadOnStart");
}

void ArchiveComponent::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  eng::StorageFlush::SetFailureHandler(nullptr);
}

// The save moments. Only the registered service saves, so a second object cannot write twice.
void ArchiveComponent::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && Instance == this) Save();
}

void ArchiveComponent::OnApplicationPause(bool paused) {
  if (paused && Instance == this) Save();
}

void ArchiveComponent::OnApplicationQuit() {
  if (Instance == this) Save();
}
