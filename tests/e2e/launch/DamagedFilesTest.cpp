// The game launched over damaged files, as a player's machine may hold them: a data folder from a
// real run with its stored files damaged, and a copy of the install with its package damaged. The
// game either reaches the game scene, keeping what can be read and setting aside the rest, or
// stops at the failed step with its message box; it never waits on the loading screen for nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "GameFiles.h"
#include "ProcessRunner.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kArchiveKey = "GP_Tulvanor_GameArchiveData";
constexpr const char* kBackupKey = "GP_Tulvanor_GameArchiveData.unreadable";
// What the seeded archive holds besides the real run's own state, so that keeping it shows.
constexpr int kSeedCoins = 345;
constexpr int kSeedLevel = 6;
// The line a run that is not played through awaits: the game is on screen, past every launch step.
constexpr const char* kInGame = "Game scene on screen";

std::string DbPath(const std::string& data) { return data + "/" + std::string(eng::KeyValueStore::kFileName); }

std::string Tail(const std::string& log) { return log.substr(log.size() > 6000 ? log.size() - 6000 : 0); }

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::erase_if(name, [](char c) { return c == '/'; });
    dir_ = FreshDir("damaged_" + name);
    data_ = dir_ + "/data";
    fs::create_directories(data_);
    url_ = StartServer();
  }

  std::string StartServer() {
    std::string conf = dir_ + "/server.json";
    std::ofstream(conf) << nlohmann::json{{"key", GameKey()}, {"db", dir_ + "/server.sqlite"}}.dump();
    serverOut_ = dir_ + "/server.out";
    EXPECT_TRUE(server_.Start(kServer, {"--config", conf, "--port", "0"}, serverOut_, dir_ + "/server.err"));
    EXPECT_TRUE(WaitForText(serverOut_, "listening on", 10s, &server_));
    std::smatch m;
    std::string out = ReadFile(serverOut_);
    static const std::regex re(R"(127\.0\.0\.1:(\d+))");
    EXPECT_TRUE(std::regex_search(out, m, re)) << out;
    return "http://127.0.0.1:" + m[1].str() + "/";
  }

  // Runs the game (the given binary): to its end, or, when a line is awaited, until its log shows
  // the line and it has quit as asked. The exit code, with its log in log_.
  int RunGame(const std::vector<std::string>& args, const std::string& tag, const std::string& awaited = "",
              const std::string& binary = kGame) {
    std::string err = dir_ + "/" + tag + ".err";
    std::vector<std::string> all{"--headless", "--data-dir", data_, "--server", url_};
    all.insert(all.end(), args.begin(), args.end());
    const std::string out = dir_ + "/" + tag + ".out";
    int code = awaited.empty() ? RunToItsEnd(binary, all, out, err) : RunUntilLine(binary, all, out, err, awaited);
    log_ = ReadFile(err);
    return code;
  }

  // A real first run, then its archive given coins and a level of its own: the stored text.
  std::string Seed() {
    EXPECT_EQ(RunGame({}, "seed", kInGame), 0) << Tail(log_);
    EXPECT_NE(log_.find("Start: the first game; nothing is stored in " + DbPath(data_)), std::string::npos)
        << Tail(log_);
    eng::KeyValueStore store(DbPath(data_));
    Json archive = Json::parse(store.GetString(kArchiveKey));
    archive["currencyData"]["Coin"] = kSeedCoins;
    archive["gameLevelData"]["GameLevelId"] = kSeedLevel;
    std::string text = archive.dump();
    EXPECT_TRUE(store.SetString(kArchiveKey, text));
    return text;
  }

  std::string Stored(const char* key) {
    eng::KeyValueStore store(DbPath(data_), eng::KeyValueStore::OpenMode::ExistingOnly);
    return store.GetString(key);
  }

  std::string dir_, data_, url_, serverOut_, log_;
  ChildProcess server_;

 public:
  // Stores text as the archive of the data folder.
  void Plant(const std::string& text) {
    eng::KeyValueStore store(DbPath(data_));
    ASSERT_TRUE(store.SetString(kArchiveKey, text));
  }
};

// One damage to the stored files of a real run's data folder.
struct StoredCase {
  const char* name;
  // Damages the data folder; seeded is the stored archive text of the real run.
  std::function<void(DamagedFiles&, const std::string& data, const std::string& seeded)> plant;
  bool dialog;                  // the "could not be read" dialog shows (the unattended run starts over)
  const char* logged;           // what the log must say about it
  // The coins of the archive stored at the end (-1: not checked; a run that starts over plays a
  // level and earns its own).
  int coins;
  int level;                    // its level (-1: not checked)
  bool textKeptAside;           // the damaged archive text is under the backup key afterwards
  const char* start;            // how the log says the game started
};

std::string WithField(const std::string& seeded, const std::function<void(Json&)>& change) {
  Json j = Json::parse(seeded);
  change(j);
  return j.dump();
}

const StoredCase kStoredCases[] = {
    {"Truncated", [](DamagedFiles& t, const std::string&, const std::string& s) { t.Plant(s.substr(0, s.size() / 2)); },
     true, "The stored archive could not be read (the text is not JSON)", -1, -1, true,
     "Start: a new game, the stored game is unreadable: "},
    {"RandomBytes",
     [](DamagedFiles& t, const std::string&, const std::string&) { t.Plant("\x93\xff\x01garbage\x7f\xfe{{{"); }, true,
     "The stored archive could not be read (the text is not JSON)", -1, -1, true,
     "Start: a new game, the stored game is unreadable: "},
    {"Null", [](DamagedFiles& t, const std::string&, const std::string&) { t.Plant("null"); }, true,
     "The stored archive could not be read (the stored archive is null)", -1, -1, true,
     "Start: a new game, the stored game is unreadable: "},
    {"EmptyObject", [](DamagedFiles& t, const std::string&, const std::string&) { t.Plant("{}"); }, false,
     "currencyData: missing", 0, 1, true, "Start: resumes the stored game from"},
    {"CoinOfWrongType",
     [](DamagedFiles& t, const std::string&, const std::string& s) {
       t.Plant(WithField(s, [](Json& j) { j["currencyData"]["Coin"] = "abc"; }));
     },
     false, "currencyData.Coin: expected a 32-bit whole number", 0, kSeedLevel, true,
     "Start: resumes the stored game from"},
    {"NetworkDataOfWrongType",
     [](DamagedFiles& t, const std::string&, const std::string& s) {
       t.Plant(WithField(s, [](Json& j) { j["networkData"] = Json::array({1, 2}); }));
     },
     false, "networkData: expected an object", kSeedCoins, kSeedLevel, true, "Start: resumes the stored game from"},
    {"CurrencyDataNull",
     [](DamagedFiles& t, const std::string&, const std::string& s) {
       t.Plant(WithField(s, [](Json& j) { j["currencyData"] = nullptr; }));
     },
     false, "currencyData: expected a record, not null", 0, kSeedLevel, true, "Start: resumes the stored game from"},
    {"DateThatDoesNotParse",
     [](DamagedFiles& t, const std::string&, const std::string& s) {
       t.Plant(WithField(s, [](Json& j) { j["othersData"]["NextGuessBallDate"] = "yesterday"; }));
     },
     false, "othersData.NextGuessBallDate: expected an ISO 8601 date and time", kSeedCoins, kSeedLevel, true,
     "Start: resumes the stored game from"},
    {"DateWithNineFractionDigits",
     [](DamagedFiles& t, const std::string&, const std::string& s) {
       t.Plant(WithField(s, [](Json& j) { j["othersData"]["NextGuessBallDate"] = "2026-01-02T03:04:05.123456789Z"; }));
     },
     false, "已获准进入游戏！", kSeedCoins, kSeedLevel, false, "Start: resumes the stored game from"},
    {"LevelBelowOne",
     [](DamagedFiles& t, const std::string&, const std::string& s) {
       t.Plant(WithField(s, [](Json& j) { j["gameLevelData"]["GameLevelId"] = -5; }));
     },
     false, "gameLevelData.GameLevelId: a level below 1, read as 1", kSeedCoins, 1, true,
     "Start: resumes the stored game from"},
    {"MissingKeyFile",
     [](DamagedFiles&, const std::string& data, const std::string&) { fs::remove(data + "/secure.key"); }, false,
     "已获准进入游戏！", kSeedCoins, kSeedLevel, false, "Start: resumes the stored game from"},
    {"DatabaseOfRandomBytes",
     [](DamagedFiles&, const std::string& data, const std::string&) {
       fs::remove(DbPath(data) + "-wal");
       fs::remove(DbPath(data) + "-shm");
       std::ofstream(DbPath(data), std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a') << "not a database";
     },
     true, "it is kept as", -1, -1, false, "Start: a new game, the stored game is unreadable: "},
    {"ZeroByteDatabase",
     [](DamagedFiles&, const std::string& data, const std::string&) {
       fs::remove(DbPath(data) + "-wal");
       fs::remove(DbPath(data) + "-shm");
       std::ofstream(DbPath(data), std::ios::binary | std::ios::trunc).close();
     },
     false, "was an empty file", 0, 1, false, "Start: a new game, the stored game is missing: the save database"},
    {"ArchiveGoneWhileTheSettingsRemain",
     [](DamagedFiles&, const std::string& data, const std::string&) {
       eng::KeyValueStore store(DbPath(data));
       ASSERT_TRUE(store.DeleteKey(kArchiveKey));
       ASSERT_TRUE(store.SetInt("Setting.MusicMuted", 1));
     },
     false, "keeps the game's settings but no archive", 0, 1, false,
     "Start: a new game, the stored game is missing: the save database"},
    {"DatabaseUnreadable",
     [](DamagedFiles&, const std::string& data, const std::string&) {
       fs::remove(DbPath(data));
       fs::remove(DbPath(data) + "-wal");
       fs::remove(DbPath(data) + "-shm");
       fs::create_directory(DbPath(data));  // a folder where the file belongs: no one can open it
     },
     true, "The new game cannot be saved", -1, -1, false, "Start: a new game, the stored game is unreadable: "},
};

class DamagedStoredFiles : public DamagedFiles, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DamagedStoredFiles, TheGameStartsKeepsWhatItCanAndSetsTheRestAside) {
  const StoredCase& c = GetParam();
  const std::string seeded = Seed();
  std::string planted;
  c.plant(*this, data_, seeded);
  // (An empty file is left as it is: opening it would make it a database.)
  if (fs::is_regular_file(DbPath(data_)) && fs::file_size(DbPath(data_)) > 0) {
    eng::KeyValueStore store(DbPath(data_), eng::KeyValueStore::OpenMode::ExistingOnly);
    planted = store.GetString(kArchiveKey);
  }

  // An unattended run answers the dialog by starting over.
  // An unattended run answers the dialog by starting over, then plays its level to the end.
  int code = c.dialog ? RunGame({"--autoplay", "1"}, "damaged") : RunGame({}, "damaged", kInGame);
  ASSERT_EQ(code, 0) << Tail(log_);
  EXPECT_NE(log_.find("Launch: entering the game scene"), std::string::npos) << "the game is reached\n" << Tail(log_);
  EXPECT_NE(log_.find(c.logged), std::string::npos) << "the log says what happened\n" << Tail(log_);
  EXPECT_EQ(CountOf(log_, c.start), 1) << "the log says once how the game started\n" << Tail(log_);
  EXPECT_EQ(CountOf(log_, "Start: "), 1) << Tail(log_);
  const size_t startAt = log_.find(c.start);
  if (startAt != std::string::npos) {
    const std::string line = log_.substr(startAt, log_.find('\n', startAt) - startAt);
    EXPECT_NE(line.find(DbPath(data_)), std::string::npos) << "the start names the file: " << line;
  }
  EXPECT_EQ(log_.find("Your saved game could not be read") != std::string::npos ||
                log_.find("Autoplay: taps StartOverBtn") != std::string::npos,
            c.dialog)
      << Tail(log_);

  if (c.textKeptAside) {
    EXPECT_EQ(Stored(kBackupKey), planted) << "the damaged text is kept as it was";
  }
  if (c.dialog && fs::is_regular_file(DbPath(data_))) {
    Json now = Json::parse(Stored(kArchiveKey), nullptr, false);
    ASSERT_TRUE(now.is_object()) << "the new game is stored";
    EXPECT_NE(now["networkData"]["m_uid"], nullptr);
  }
  if (c.coins >= 0 || c.level >= 0) {
    Json now = Json::parse(Stored(kArchiveKey));
    if (c.coins >= 0) {
      EXPECT_EQ(now["currencyData"]["Coin"], c.coins);
    }
    if (c.level >= 0) {
      EXPECT_EQ(now["gameLevelData"]["GameLevelId"], c.level);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoredFiles, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedFiles, ADamagedDatabaseIsMovedAsideWholeAndANewOneMade) {
  Seed();
  fs::remove(DbPath(data_) + "-wal");
  fs::remove(DbPath(data_) + "-shm");
  const std::string damaged = std::string(8192, '\x11') + "not a database";
  std::ofstream(DbPath(data_), std::ios::binary | std::ios::trunc) << damaged;
  ASSERT_EQ(RunGame({"--autoplay", "1"}, "moved"), 0) << Tail(log_);
  EXPECT_EQ(ReadFile(DbPath(data_) + ".damaged"), damaged) << "the damaged file is kept as it was";
  EXPECT_NE(log_.find("the damaged save file is kept as"), std::string::npos) << Tail(log_);
  EXPECT_NE(Stored(kArchiveKey).find("\"currencyData\":{"), std::string::npos) << "the new database holds a new game";

  // A second damage later is kept beside the first, never over it.
  std::ofstream(DbPath(data_), std::ios::binary | std::ios::trunc) << "again";
  fs::remove(DbPath(data_) + "-wal");
  fs::remove(DbPath(data_) + "-shm");
  ASSERT_EQ(RunGame({"--autoplay", "1"}, "again"), 0) << Tail(log_);
  EXPECT_EQ(ReadFile(DbPath(data_) + ".damaged"), damaged);
  EXPECT_TRUE(fs::exists(DbPath(data_) + ".damaged.2"));
}

TEST_F(DamagedFiles, ASecondUnreadableArchiveNeverOverwritesTheFirstBackup) {
  Seed();
  Plant("null");
  ASSERT_EQ(RunGame({"--autoplay", "1"}, "first"), 0) << Tail(log_);
  Plant("{\"currencyData\": [broken");
  ASSERT_EQ(RunGame({"--autoplay", "1"}, "second"), 0) << Tail(log_);
  EXPECT_EQ(Stored(kBackupKey), "null");
  EXPECT_EQ(Stored("GP_Tulvanor_GameArchiveData.unreadable.2"), "{\"currencyData\": [broken");
}

TEST_F(DamagedFiles, PrivateFilesAreTheUsersOnly) {
  ASSERT_EQ(RunGame({}, "modes", kInGame), 0) << Tail(log_);
  auto mode = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  };
  EXPECT_EQ(mode(data_), 0700u);
  for (const char* file : {"tulvanor.sqlite", "tulvanor.log", "secure.key", "attribution_ids.json"})
    EXPECT_EQ(mode(data_ + "/" + file), 0600u) << file;
  if (fs::exists(data_ + "/tulvanor.sqlite-wal")) {
    EXPECT_EQ(mode(data_ + "/tulvanor.sqlite-wal"), 0600u);
  }

  // Files of an older run that everyone could read are made private again.
  ::chmod(data_.c_str(), 0755);
  ::chmod((data_ + "/tulvanor.sqlite").c_str(), 0644);
  ::chmod((data_ + "/tulvanor.log").c_str(), 0644);
  ASSERT_EQ(RunGame({}, "again", kInGame), 0) << Tail(log_);
  EXPECT_EQ(mode(data_), 0700u);
  EXPECT_EQ(mode(data_ + "/tulvanor.sqlite"), 0600u);
  EXPECT_EQ(mode(data_ + "/tulvanor.log"), 0600u);
}

// A data folder the game cannot make (a file stands where one of its parents belongs): the player
// is told that nothing will be kept, and plays on.
TEST_F(DamagedFiles, AFolderThatCannotBeMadeIsToldInAMessageBoxAndTheGamePlaysOn) {
  std::ofstream(dir_ + "/blocked") << "a file, not a folder";
  data_ = dir_ + "/blocked/data";
  ASSERT_EQ(RunGame({"--autoplay", "1"}, "unmade"), 0) << Tail(log_);
  EXPECT_NE(log_.find("Message box: Saving: Your progress cannot be kept on this device: the data folder " + data_ +
                      " cannot be made (Not a directory). You can play on, but nothing of this game will be kept."),
            std::string::npos)
      << Tail(log_);
  EXPECT_EQ(CountOf(log_, "Message box: "), 1) << "told once\n" << Tail(log_);
  EXPECT_NE(log_.find("Start: a new game that is not kept"), std::string::npos) << Tail(log_);
  EXPECT_NE(log_.find("Autoplay: taps RetryBtn on the loading screen"), std::string::npos) << Tail(log_);
  EXPECT_NE(log_.find("Autoplay: level 1 won"), std::string::npos) << "the game plays on\n" << Tail(log_);
  EXPECT_FALSE(fs::exists(data_));
}

TEST_F(DamagedFiles, AttributionIdsOfWrongTypesOrAFolderInTheirPlaceDoNotStopTheLaunch) {
  for (int variant = 0; variant < 2; ++variant) {
    fs::remove_all(data_ + "/attribution_ids.json");
    if (variant == 0)
      std::ofstream(data_ + "/attribution_ids.json") << R"({"device_id": 12345, "advertising_id": ["x"]})";
    else
      fs::create_directory(data_ + "/attribution_ids.json");
    ASSERT_EQ(RunGame({}, "ids" + std::to_string(variant), kInGame), 0) << Tail(log_);
    EXPECT_NE(log_.find("Launch: entering the game scene"), std::string::npos) << variant << Tail(log_);
    EXPECT_NE(log_.find("attribution_ids.json is unreadable; new ids are made"), std::string::npos) << variant;
  }
}

// A copy of the install (the game and its package side by side) with one of its files damaged.
struct InstallCase {
  const char* name;
  std::function<void(const fs::path& package)> damage;
  const char* state;   // the message box shown
  const char* reason;  // part of the reason it gives
};

void Overwrite(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

fs::path FirstMatching(const fs::path& folder, const std::string& prefix) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(prefix, 0) == 0) return e.path();
  return {};
}

// Flips bytes in the middle of a file, keeping its size.
void Scramble(const fs::path& file) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  auto size = fs::file_size(file);
  f.seekp(static_cast<std::streamoff>(size / 2));
  f << std::string(std::min<uintmax_t>(64, size / 4), '\xAB');
}

const InstallCase kInstallCases[] = {
    {"VersionFile", [](const fs::path& p) { Overwrite(p / "DefaultPackage.version", "../../x y"); }, "package",
     "the version file"},
    {"Manifest", [](const fs::path& p) { Overwrite(FirstMatching(p, "DefaultPackage_"), "{\"bundles\": ["); },
     "package", "manifest"},
    {"ConfigBundle", [](const fs::path& p) { Scramble(FirstMatching(p, "configs_")); }, "config", "configuration"},
    {"AtlasBundle", [](const fs::path& p) { Scramble(p / "atlas_ball.bundle"); }, "atlas", "atlas Ball"},
    {"UiAtlasBundle", [](const fs::path& p) { Scramble(p / "atlas_ui.bundle"); }, "atlas", "the sprite atlas UI"},
    {"SpritesBundle", [](const fs::path& p) { Scramble(p / "sprites.bundle"); }, "atlas",
     "the skins' pictures cannot be loaded (bundle sprites"},
    {"FontsBundle", [](const fs::path& p) { Scramble(p / "fonts.bundle"); }, "fonts",
     "The launch stops: The game's fonts (bundle fonts"},
    {"FontsBundleMissing", [](const fs::path& p) { fs::remove(p / "fonts.bundle"); }, "fonts",
     "The launch stops: The game's fonts (bundle fonts"},
    {"ScenesBundle", [](const fs::path& p) { Scramble(p / "scenes.bundle"); }, "scene", "scenes"},
};

class DamagedInstall : public DamagedFiles, public ::testing::WithParamInterface<InstallCase> {};

// A copy of the install, damaged: the path of its game. The game finds its package beside the
// executable: a linked copy of the game and a copied package.
std::string DamagedCopyOfTheInstall(const std::string& dir, const std::function<void(const fs::path&)>& damage) {
  const fs::path install = fs::path(dir) / "install";
  fs::create_directories(install);
  std::error_code ec;
  fs::create_hard_link(kGame, install / "tulvanor", ec);
  if (ec) fs::copy_file(kGame, install / "tulvanor");
  fs::copy(fs::path(TULVANOR_BINARY_DIR) / "DefaultPackage", install / "DefaultPackage", fs::copy_options::recursive);
  damage(install / "DefaultPackage");
  return (install / "tulvanor").string();
}

TEST_P(DamagedInstall, StopsAtItsStepWithTheMessageBoxAndQuitsCleanly) {
  const InstallCase& c = GetParam();
  const std::string game = DamagedCopyOfTheInstall(dir_, c.damage);

  // The unattended run answers the box by quitting: trying again cannot mend an install.
  int code = RunGame({"--autoplay", "1"}, "install", "", game);
  EXPECT_EQ(code, 0) << Tail(log_);
  EXPECT_NE(log_.find("The launch stops:"), std::string::npos) << Tail(log_);
  EXPECT_NE(log_.find(c.reason), std::string::npos) << Tail(log_);
  EXPECT_NE(log_.find("Autoplay: taps QuitBtn on the loading screen"), std::string::npos) << Tail(log_);
  EXPECT_EQ(log_.find("Game scene on screen"), std::string::npos) << "the game is not entered over a damaged install";

  // Without anyone to answer, the box waits with its reason on screen, until the player quits.
  const std::string shot = dir_ + "/shots/launch_" + std::string(c.state) + ".png";
  code = RunGame({"--screenshot-dir", dir_ + "/shots"}, "waits", "Screenshot " + shot, game);
  EXPECT_EQ(code, 0) << Tail(log_);
  EXPECT_TRUE(fs::exists(shot)) << Tail(log_);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedInstall, ::testing::ValuesIn(kInstallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the game only plays, not draws: it plays on without it, and the log says what is missing.
struct PlayedPartCase {
  const char* name;
  const char* bundle;
  const char* logged;
};

const PlayedPartCase kPlayedPartCases[] = {
    {"AudioBundle", "audio.bundle", "The game's sounds cannot be loaded (bundle audio"},
    {"EffectsAtlasBundle", "atlas_effects.bundle", "The effects atlas cannot be loaded"},
};

class DamagedPlayedPart : public DamagedFiles, public ::testing::WithParamInterface<PlayedPartCase> {};

TEST_P(DamagedPlayedPart, TheGamePlaysOnWithoutItAndSaysSo) {
  const PlayedPartCase& c = GetParam();
  const std::string game = DamagedCopyOfTheInstall(dir_, [&](const fs::path& p) { Scramble(p / c.bundle); });
  ASSERT_EQ(RunGame({"--autoplay", "1"}, "played", "", game), 0) << Tail(log_);
  EXPECT_NE(log_.find(c.logged), std::string::npos) << Tail(log_);
  EXPECT_NE(log_.find("the game plays on without"), std::string::npos) << Tail(log_);
  EXPECT_EQ(log_.find("The launch stops:"), std::string::npos) << Tail(log_);
  EXPECT_NE(log_.find("Game scene on screen"), std::string::npos) << Tail(log_);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPlayedPart, ::testing::ValuesIn(kPlayedPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
