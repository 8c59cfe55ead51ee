// Loading and saving through the store: first launch, the save moments, a level in progress,
// unreadable texts, the protected token and the dump command.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ArchiveFixture.h"
#include "BaseComponents/Archive/ArchiveCli.h"
#include "engine/core/Log.h"
#include "engine/crypto/AesGcm.h"

namespace {

using Json = nlohmann::ordered_json;

// The tests drive the archive service through its static functions: Load runs the loading task to
// its end by stepping frames, and Stored looks at the result through a separate connection, so
// what it sees was really written. Load and Save work without a component in the tree; the tests
// that send focus, pause or quit events, or rely on m_LoadOnStart, add one first. The state is
// static, so a test that wants a second real load must call ResetState before it.
class ArchiveLoad : public ArchiveFixture {
 protected:
  // Each call makes another node under the root, so a test that loops over cases destroys its
  // service at the end of a round.
  ArchiveComponent* AddService() {
    return eng::Node::Create("Archive", Root())->AddComponent<ArchiveComponent>();
  }
};

TEST_F(ArchiveLoad, FirstLaunchHoldsTheFreshArchiveAndStoresNothingUntilASaveMoment) {
  AddService();
  eng::LogCapture log;
  ASSERT_EQ(Load(), std::optional<bool>(true));
  ASSERT_TRUE(ArchiveComponent::mIsArchiveDataLoaded);
  auto expected = ArchiveDataHelper::InitArchiveData();
  // SettleLeftLevels is drawn afresh for each new archive (2 or 3), so the expected archive takes
  // over the loaded draw. Without this the comparison would fail whenever the two draws differ.
  expected->gameLevelData->SettleLeftLevels = ArchiveComponent::Data->gameLevelData->SettleLeftLevels;
  EXPECT_EQ(Canonical(ArchiveComponent::Data), Canonical(expected));
  EXPECT_FALSE(Stored().has_value());
  EXPECT_FALSE(log.Contains("存档Save()"));  // the two saves during loading write and log nothing

  // Passing frames alone write nothing; the first write comes with the lost focus below.
  Step(5);
  EXPECT_FALSE(Stored().has_value());
  app_.NotifyFocus(false);
  ASSERT_TRUE(Stored().has_value());
  EXPECT_TRUE(log.Contains("存档Save() dataIsNull=False"));
  // The plain codec is enough here because a fresh archive has an empty token, and an empty token
  // is written as it is.
  auto read = ArchiveJson::FromText(*Stored(), TokenCodec::Plain());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(Canonical(read.data), Canonical(ArchiveComponent::Data));
}

TEST_F(ArchiveLoad, LoadedFlagIsSetOnlyAFrameLater) {
  auto result = std::make_shared<std::optional<bool>>();
  // The result pointer is passed as a parameter, not captured: the lambda object is gone after
  // this statement, while a coroutine's parameters live on in its frame until it ends.
  eng::Tasks::Start([](std::shared_ptr<std::optional<bool>> out) -> eng::Task<void> {
    *out = co_await ArchiveComponent::LoadArchiveData();
  }(result));
  // Start runs the task up to its first wait, so the record exists already while the flag is still
  // false. Code that needs loaded values must test the flag, not the pointer.
  EXPECT_NE(ArchiveComponent::Data, nullptr);
  EXPECT_FALSE(ArchiveComponent::mIsArchiveDataLoaded);
  ArchiveComponent::Save();  // refused while loading
  EXPECT_FALSE(Stored().has_value());
  Step();
  EXPECT_TRUE(ArchiveComponent::mIsArchiveDataLoaded);
  EXPECT_EQ(*result, std::optional<bool>(true));
}

TEST_F(ArchiveLoad, EverySaveMomentWritesTheCurrentArchive) {
  AddService();
  ASSERT_EQ(Load(), std::optional<bool>(true));
  int coins = 0;
  // Gives the balance in the stored text. With nothing stored, the literal null reads as ok but
  // without data, which gives -1, a value no step of this test sets.
  auto StoredCoins = [&] {
    auto read = ArchiveJson::FromText(Stored().value_or("null"), TokenCodec::Plain());
    return read.ok && read.data ? read.data->currencyData->Coin : -1;
  };
  // The balance goes up before each save moment, so the stored number tells which event wrote it
  // last.
  ArchiveDataHelper::SetCoin(++coins);
  app_.NotifyFocus(true);  // gaining focus is no save moment
  EXPECT_EQ(StoredCoins(), -1);  // nothing stored yet
  app_.NotifyPause(true);
  EXPECT_EQ(StoredCoins(), 1);
  ArchiveDataHelper::SetCoin(++coins);
  // Memory holds 2 by now and the store still 1, which shows that resuming does not save.
  app_.NotifyPause(false);
  EXPECT_EQ(StoredCoins(), 1);
  app_.NotifyFocus(false);
  EXPECT_EQ(StoredCoins(), 2);
  ArchiveDataHelper::SetCoin(++coins);
  app_.NotifyQuit();
  EXPECT_EQ(StoredCoins(), 3);
}

TEST_F(ArchiveLoad, SaveAsksTheLevelControllerForTheBoardFirst) {
  ASSERT_EQ(Load(), std::optional<bool>(true));
  // Stands in for the level controller: Save calls this hook before it writes, and the hook puts
  // the current board into the archive. If the order were reversed, the stored text would lack the
  // board.
  ArchiveDataHooks::SaveGameLevelData = [] {
    auto board = std::make_shared<GameLevelRevertData>();
    board->tubeDatas = {{{1, 1}}, {{2}}};
    board->moveHistory->emplace_back(1, 0, std::vector<int32_t>{1});
    ArchiveDataHelper::SetGameLevelRevertData(board);
  };
  ArchiveComponent::Save();
  Json j = Json::parse(Stored().value());
  EXPECT_EQ(j["gameLevelData"]["gameLevelRevertData"]["tubeDatas"].dump(), R"([{"colors":[1,1]},{"colors":[2]}])");
  EXPECT_EQ(j["gameLevelData"]["gameLevelRevertData"]["moveHistory"][0]["movedBallColors"].dump(), "[1]");
}

TEST_F(ArchiveLoad, ALevelInProgressComesBackWhole) {
  // Stored with the token sealed under the application key, the form that a save by the service
  // leaves behind.
  Store(ArchiveJson::ToText(RichArchive().get(), TokenCodec::Secure(eng::SecureKeyStore::AppKey())));
  ASSERT_EQ(Load(), std::optional<bool>(true));
  EXPECT_EQ(Canonical(ArchiveComponent::Data), Canonical(RichArchive()));
  // The move list the helper hands out is the archive's own: a pour recorded on it is saved.
  auto moves = ArchiveDataHelper::MoveHistory();
  ASSERT_TRUE(moves);
  // RichArchive has two recorded moves, so this one is the third. It reaches the store only if
  // MoveHistory returns the list held by the archive and not a copy.
  moves->emplace_back(4, 1, std::vector<int32_t>{0});
  ArchiveComponent::Save();
  // Drops the archive in memory, so that the next Load has to read the store. Without it the
  // second Load would return at once and prove nothing about the saved text.
  ArchiveComponent::ResetState();
  ASSERT_EQ(Load(), std::optional<bool>(true));
  ASSERT_EQ(ArchiveDataHelper::MoveHistory()->size(), 3u);
  EXPECT_EQ(ArchiveDataHelper::MoveHistory()->back(), MoveRecord(4, 1, {0}));
}

TEST_F(ArchiveLoad, UnreadableTextEndsTheLoadAndIsNeverOverwritten) {
  struct Case {
    const char* text;
    const char* error;
  };
  // One text is cut off, one is valid JSON with the wrong root, and one is a null that parses well
  // but holds no archive. All three must end in the same refused state.
  const Case cases[] = {
      {R"({"currencyData":{"Coin":12},"skinData":{"ThemeIndex":2)", "not JSON"},
      {"[1,2]", "archive"},
      {"null", "the stored archive is null"},
  };
  for (const Case& c : cases) {
    // A failed load also counts as done, so each round has to start from a cleared state.
    ArchiveComponent::ResetState();
    Store(c.text);
    ArchiveComponent* service = AddService();
    eng::LogCapture log;
    EXPECT_EQ(Load(), std::optional<bool>(false)) << c.text;
    EXPECT_NE(ArchiveComponent::LoadError().find(c.error), std::string::npos) << ArchiveComponent::LoadError();
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, c.error)) << c.text;
    EXPECT_FALSE(ArchiveComponent::mIsArchiveDataLoaded);
    ASSERT_NE(ArchiveComponent::Data, nullptr) << "the constructor-built record, so the helpers hold";
    // The first text does contain 12 coins before it breaks off; none of a broken text is taken
    // over.
    EXPECT_EQ(ArchiveComponent::Data->currencyData->Coin, 0);

    // The helpers still work on the record in memory, but all three save moments are refused
    // because the loaded flag is false. Otherwise this default record would replace a text that
    // may still be recovered.
    ArchiveDataHelper::SetCoin(99);
    app_.NotifyFocus(false);
    app_.NotifyPause(true);
    app_.NotifyQuit();
    EXPECT_EQ(Stored(), c.text);
    // A second request while in this state changes nothing either.
    EXPECT_EQ(Load(), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("存档数据已初始化，重复加载了！"));
    EXPECT_EQ(Stored(), c.text);
    eng::DestroyImmediate(service->node());
  }
}

TEST_F(ArchiveLoad, ABadFieldTakesItsDefaultTheRestLoadsAndTheOriginalIsKeptAside) {
  // Two fields are damaged, each beside a sound one in the same record, so the test can tell a
  // lost field from a lost record.
  const std::string stored =
      R"({"currencyData":{"Coin":12,"Chip":30},"skinData":{"ThemeIndex":"two","TubeSkinIndex":1},)"
      R"("othersData":{"NextGuessBallDate":"soon","GuessBallTimes":4}})";
  Store(stored);
  AddService();
  eng::LogCapture log;
  ASSERT_EQ(Load(), std::optional<bool>(true)) << ArchiveComponent::LoadError();
  EXPECT_TRUE(ArchiveComponent::mIsArchiveDataLoaded);
  EXPECT_EQ(ArchiveDataHelper::Coin(), 12);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 30);
  EXPECT_EQ(ArchiveDataHelper::ThemeIndex(), 0);
  EXPECT_EQ(ArchiveDataHelper::TubeSkinIndex(), 1);
  EXPECT_EQ(ArchiveDataHelper::GuessBallTimes(), 4);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "skinData.ThemeIndex"));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "othersData.NextGuessBallDate"));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, ArchiveComponent::kBackupKey));
  // This connection stays open over the save below and is asked again afterwards, so the second
  // check sees the backup after that save.
  eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
  EXPECT_EQ(store.GetString(ArchiveComponent::kBackupKey), stored);

  // Saves write the archive as read; the kept original stays as it was.
  ArchiveDataHelper::SetCoin(50);
  app_.NotifyPause(true);
  auto read = ArchiveJson::FromText(*Stored(), TokenCodec::Plain());
  // The defaults that replaced the bad fields are now written as ordinary values, so the saved
  // text reads without problems.
  ASSERT_TRUE(read.ok && read.problems.empty());
  EXPECT_EQ(read.data->currencyData->Coin, 50);
  EXPECT_EQ(store.GetString(ArchiveComponent::kBackupKey), stored);
}

// Coins are never below 0: a stored debt reads as none, is stored as none by the next save, and
// no purchase takes the balance under 0.
TEST_F(ArchiveLoad, StoredCoinsBelowZeroReadAsZero) {
  struct Case {
    const char* coins;
    int read;
    bool noted;
  };
  // The second value is the lowest that fits the 32-bit field, so it is turned away for its sign
  // and not for its range. Zero is the border: it is kept and logs nothing.
  for (Case c : {Case{"-5", 0, true}, Case{"-2147483648", 0, true}, Case{"0", 0, false}, Case{"7", 7, false}}) {
    SCOPED_TRACE(c.coins);
    ArchiveComponent::ResetState();
    Store(std::string(R"({"currencyData":{"Coin":)") + c.coins + R"(,"Chip":30}})");
    ArchiveComponent* service = AddService();
    eng::LogCapture log;
    ASSERT_EQ(Load(), std::optional<bool>(true)) << ArchiveComponent::LoadError();
    EXPECT_EQ(ArchiveDataHelper::Coin(), c.read);
    EXPECT_EQ(ArchiveComponent::Data->currencyData->Coin, c.read) << "held as read, not only shown";
    EXPECT_EQ(ArchiveDataHelper::Chip(), 30);
    EXPECT_EQ(log.Has(eng::LogLevel::Error, "currencyData.Coin"), c.noted);
    // With 7 coins held, taking 10 would give -3; the balance stops at 0 instead.
    ArchiveDataHelper::AddCoins(-10, true);
    EXPECT_EQ(ArchiveDataHelper::Coin(), 0);
    app_.NotifyPause(true);
    auto read = ArchiveJson::FromText(*Stored(), TokenCodec::Plain());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.data->currencyData->Coin, 0);
    eng::DestroyImmediate(service->node());
  }
}

TEST_F(ArchiveLoad, KeptTextsAreNeverOverwrittenByLaterOnes) {
  AddService();
  // KeepAside returns the key under which the text is held. The same text gets the same key again,
  // while a different one moves on to the next free key, here with the suffix .2.
  EXPECT_EQ(ArchiveComponent::KeepAside("first"), std::optional<std::string>(ArchiveComponent::kBackupKey));
  EXPECT_EQ(ArchiveComponent::KeepAside("first"), std::optional<std::string>(ArchiveComponent::kBackupKey))
      << "a text kept already is not kept twice";
  const std::string second = std::string(ArchiveComponent::kBackupKey) + ".2";
  EXPECT_EQ(ArchiveComponent::KeepAside("second"), std::optional<std::string>(second));
  eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
  EXPECT_EQ(store.GetString(ArchiveComponent::kBackupKey), "first");
  EXPECT_EQ(store.GetString(second), "second");
}

TEST_F(ArchiveLoad, ASecondLoadAfterSuccessChangesNothing) {
  ASSERT_EQ(Load(), std::optional<bool>(true));
  auto first = ArchiveComponent::Data;
  Store(R"({"currencyData":{"Coin":500}})");
  EXPECT_EQ(Load(), std::optional<bool>(true));
  // Compares the pointers: the same record must still be in place, so references held elsewhere
  // stay good. A reload would have brought in the 500 coins stored above.
  EXPECT_EQ(ArchiveComponent::Data, first);
}

TEST_F(ArchiveLoad, LoadOnStartWaitsForTheConfiguration) {
  auto* config = eng::Node::Create("Config", Root())->AddComponent<ConfigComponent>();
  AddService()->m_LoadOnStart = true;
  Step(3);
  // No record exists at all yet, so the load has not even begun; once begun, it would have set
  // Data at once.
  EXPECT_EQ(ArchiveComponent::Data, nullptr);
  config->IsPreloadDone = true;
  Step(3);
  EXPECT_TRUE(ArchiveComponent::mIsArchiveDataLoaded);
}

TEST_F(ArchiveLoad, AHeadlessRunThatQuitsLeavesAStoredArchive) {
  AddService()->m_LoadOnStart = true;
  EXPECT_EQ(app_.Run(5), 0);
  // Save is refused until loading is done, so a stored text shows that the load finished within
  // the run and that a save followed it.
  ASSERT_TRUE(Stored().has_value());
  EXPECT_TRUE(ArchiveJson::FromText(*Stored(), TokenCodec::Plain()).ok);
}

class TokenProtection : public ArchiveFixture {};

TEST_F(TokenProtection, TheTokenIsStoredSealedAndReadBackInTheClear) {
  ASSERT_EQ(Load(), std::optional<bool>(true));
  ArchiveDataHelper::NetworkData()->m_api_token = "token-abc-123";
  ArchiveComponent::Save();
  std::string text = Stored().value();
  EXPECT_EQ(text.find("token-abc-123"), std::string::npos);
  // Opening the sealed value with the key proves that the token was encrypted and not merely left
  // out.
  std::string sealed = Json::parse(text)["networkData"]["m_api_token"];
  EXPECT_EQ(eng::AesGcm::Open(eng::SecureKeyStore::AppKey(), sealed).value, "token-abc-123");

  ArchiveComponent::ResetState();
  ASSERT_EQ(Load(), std::optional<bool>(true));
  EXPECT_EQ(ArchiveDataHelper::NetworkData()->m_api_token, "token-abc-123");
}

TEST_F(TokenProtection, AnUnprotectedTokenIsTakenAsItIsAndProtectedOnTheNextSave) {
  // Covers a stored token that was never sealed. It is accepted as plain text, and the next save
  // seals it, so such archives convert themselves without a separate step.
  Store(R"({"networkData":{"m_api_token":"old-plain-token","m_uid":"u"}})");
  ASSERT_EQ(Load(), std::optional<bool>(true));
  EXPECT_EQ(ArchiveDataHelper::NetworkData()->m_api_token, "old-plain-token");
  ArchiveComponent::Save();
  EXPECT_EQ(Stored()->find("old-plain-token"), std::string::npos);
  ArchiveComponent::ResetState();
  ASSERT_EQ(Load(), std::optional<bool>(true));
  EXPECT_EQ(ArchiveDataHelper::NetworkData()->m_api_token, "old-plain-token");
}

TEST_F(TokenProtection, EmptyAndMissingTokensStayAsTheyAre) {
  auto data = std::make_shared<GameArchiveData>();
  const TokenCodec codec = TokenCodec::Secure(eng::SecureKeyStore::AppKey());
  // An absent token becomes null and an empty one stays an empty string. Neither is sealed, so the
  // difference between them survives in the text.
  EXPECT_EQ(Json::parse(ArchiveJson::ToText(data.get(), codec))["networkData"]["m_api_token"], nullptr);
  data->networkData->m_api_token = "";
  EXPECT_EQ(Json::parse(ArchiveJson::ToText(data.get(), codec))["networkData"]["m_api_token"], "");
}

TEST_F(TokenProtection, WithoutAKeyTheTokenIsNeverStoredInTheClear) {
  auto data = std::make_shared<GameArchiveData>();
  data->networkData->m_api_token = "token-xyz";
  // The capture has to exist before the text is made, since the error is logged during the
  // writing.
  eng::LogCapture log;
  std::string text = ArchiveJson::ToText(data.get(), TokenCodec::Secure(""));
  EXPECT_EQ(Json::parse(text)["networkData"]["m_api_token"], "");
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "access token"));
}

TEST_F(TokenProtection, TheDumpShowsTheStoredTextWithTheTokenProtected) {
  EXPECT_EQ(RunDumpArchive(), 1);  // nothing stored
  // Asking for a dump must not create the store file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName))));
  ASSERT_EQ(Load(), std::optional<bool>(true));
  ArchiveDataHelper::NetworkData()->m_api_token = "token-dump";
  ArchiveComponent::Save();

  // Catch what the command prints on stdout.
  const std::string out = dir_ + "/dump.txt";
  // Output still buffered from before would otherwise land in the dump file after the switch.
  std::fflush(stdout);
  // Keeps a second descriptor of the real stdout, from which it is restored after the command.
  int saved = ::dup(1);
  int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, 1);
  int rc = RunDumpArchive();
  // Pushes the buffered dump into the file while descriptor 1 still points there; after the
  // restore it would go to the real stdout.
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  ::close(file);
  EXPECT_EQ(rc, 0);
  std::ifstream in(out);
  std::string line;
  // The archive is written compact, without line breaks, so one line holds the whole text.
  std::getline(in, line);
  EXPECT_EQ(line, Stored().value());
  EXPECT_EQ(line.find("token-dump"), std::string::npos);
}

}  // namespace
