/*
 * Exercises a key-value store kept in a single database file, using real files in a new folder
 * under /tmp. Tests of lasting values write through one connection, let it close at the end of a
 * block and open the same path again, so what they read must have come from disk. Others prepare
 * the path first, as missing, empty or holding something else, and check how opening takes it. The
 * last two use the process-wide store, which follows the folder set in Paths and reports trouble
 * through StorageFlush; that state outlives a single store object, so it is closed or reset
 * between uses.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/StorageFlush.h"

namespace {

class KeyValueStoreTest : public ::testing::Test {
 protected:
  KeyValueStoreTest() {
    // mkdtemp writes the made-up name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/tulvanor-kv-XXXXXX";
    dir = mkdtemp(pattern);
    path = dir + "/store.sqlite";
  }
  ~KeyValueStoreTest() override {
    // The shared connection belongs to the process and not to the fixture, so it is closed before
    // its folder is deleted; the next test then opens its own.
    eng::KeyValueStore::CloseShared();
    std::filesystem::remove_all(dir);
  }
  std::string dir, path;
};

TEST_F(KeyValueStoreTest, AbsentKeysAndOtherKindsGiveTheDefault) {
  eng::KeyValueStore store(path);
  ASSERT_TRUE(store.IsOpen());
  EXPECT_EQ(store.GetString("none", "dflt"), "dflt");
  EXPECT_EQ(store.GetInt("none", 7), 7);
  EXPECT_EQ(store.GetFloat("none", 1.5f), 1.5f);
  EXPECT_FALSE(store.HasKey("none"));
  EXPECT_EQ(store.ReadText("none").status, eng::KeyValueStore::TextRead::Absent);
  // A value of another kind counts as no value for the typed getters: the stored 3 is given
  // neither as "3" nor as 3.0. ReadText is what tells the two situations apart, with Absent for no
  // key and NotText for a key of another kind.
  ASSERT_TRUE(store.SetInt("n", 3));
  EXPECT_EQ(store.GetString("n", "dflt"), "dflt");
  EXPECT_EQ(store.GetFloat("n", 2.0f), 2.0f);
  EXPECT_EQ(store.ReadText("n").status, eng::KeyValueStore::TextRead::NotText);
  // Text that looks like a number is not converted either: GetInt gives the default -1, not 12.
  ASSERT_TRUE(store.SetString("s", "12"));
  EXPECT_EQ(store.GetInt("s", -1), -1);
}

TEST_F(KeyValueStoreTest, ValuesReadBackExactlyAndOutliveTheConnection) {
  // Quotes and SQL text would break a statement built by joining strings, and the zero byte would
  // cut off "tail" if the length were taken from a C string. The std::string around the first part
  // makes + append that byte instead of moving a pointer.
  const std::string awkward = std::string("it's \"quoted\"; DROP TABLE kv; --\n\xe4\xb8\xad") + '\0' + "tail";
  {
    eng::KeyValueStore store(path);
    ASSERT_TRUE(store.SetString("text", awkward));
    ASSERT_TRUE(store.SetString("'); DELETE FROM kv; --", "key too"));
    // The lowest 64-bit value would not survive a detour through a 32-bit integer.
    ASSERT_TRUE(store.SetInt("big", INT64_MIN));
    ASSERT_TRUE(store.SetFloat("f", 0.1f));
    ASSERT_TRUE(store.SetInt("replaced", 1));
    ASSERT_TRUE(store.SetInt("replaced", 2));
    ASSERT_TRUE(store.SetString("gone", "x"));
    ASSERT_TRUE(store.DeleteKey("gone"));
  }
  // The first connection closed with the block above, so these reads depend on the file alone. The
  // float is compared exactly, which holds because widening a float to double and narrowing it
  // again gives the same float.
  eng::KeyValueStore store(path);
  EXPECT_EQ(store.GetString("text"), awkward);
  EXPECT_EQ(store.GetString("'); DELETE FROM kv; --"), "key too");
  EXPECT_EQ(store.GetInt("big"), INT64_MIN);
  EXPECT_EQ(store.GetFloat("f"), 0.1f);
  EXPECT_EQ(store.GetInt("replaced"), 2);
  EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(KeyValueStoreTest, ExistingOnlyLeavesNoFileBehind) {
  eng::LogCapture log;
  // With no file there, ExistingOnly leaves the object closed but still usable: getters give the
  // default, setters return false, and ReadText says Failed, so a caller can tell it from a key
  // that is Absent.
  eng::KeyValueStore missing(path, eng::KeyValueStore::OpenMode::ExistingOnly);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(missing.GetString("k", "d"), "d");
  EXPECT_FALSE(missing.SetString("k", "v"));
  EXPECT_EQ(missing.ReadText("k").status, eng::KeyValueStore::TextRead::Failed);
}

TEST_F(KeyValueStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndANewOneMade) {
  const std::string damaged = "not a database, just text that is long enough";
  { std::FILE* f = std::fopen(path.c_str(), "w"); std::fputs(damaged.c_str(), f); std::fclose(f); }
  eng::LogCapture log;
  {
    eng::KeyValueStore store(path);
    ASSERT_TRUE(store.IsOpen());
    // The old file keeps its bytes under the store's path plus ".damaged", and both MovedAsidePath
    // and the error in the log name that place.
    EXPECT_EQ(store.MovedAsidePath(), path + ".damaged");
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, path + ".damaged"));
    EXPECT_TRUE(store.SetString("k", "v"));
  }
  std::ifstream kept(path + ".damaged");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged) << "kept whole";
  // The new database is sound: reopened, it holds its value and nothing is moved again.
  eng::KeyValueStore again(path);
  EXPECT_EQ(again.GetString("k"), "v");
  EXPECT_TRUE(again.MovedAsidePath().empty());
  // A reader that only looks never moves anything.
  { std::FILE* f = std::fopen((dir + "/other.sqlite").c_str(), "w"); std::fputs(damaged.c_str(), f); std::fclose(f); }
  eng::KeyValueStore looking(dir + "/other.sqlite", eng::KeyValueStore::OpenMode::ExistingOnly);
  EXPECT_FALSE(looking.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(dir + "/other.sqlite.damaged"));
}

// The store tells what it found at its path, so that the game can tell a first launch from a save
// database that lost everything it held.
TEST_F(KeyValueStoreTest, TellsWhetherItFoundNoFileAnEmptyFileOrADatabase) {
  using Found = eng::KeyValueStore::Found;
  {
    eng::KeyValueStore made(path);
    ASSERT_TRUE(made.IsOpen());
    EXPECT_EQ(made.FoundAtOpen(), Found::NoFile);
    EXPECT_TRUE(made.SetString("k", "v"));
  }
  // The temporary store closes at the end of this statement. The file now holds "k", so opening it
  // again reports File instead of NoFile.
  EXPECT_EQ(eng::KeyValueStore(path).FoundAtOpen(), Found::File);
  const std::string empty = dir + "/empty.sqlite";
  std::ofstream(empty).close();
  eng::KeyValueStore emptied(empty);
  EXPECT_TRUE(emptied.IsOpen()) << "an empty file is an empty database";
  EXPECT_EQ(emptied.FoundAtOpen(), Found::EmptyFile);
  EXPECT_FALSE(emptied.HasKey("k"));
}

TEST_F(KeyValueStoreTest, TheDatabaseIsPrivateToTheUser) {
  {
    eng::KeyValueStore store(path);
    ASSERT_TRUE(store.SetString("k", "v"));
  }
  // The mask keeps the nine read, write and execute bits, so that special bits cannot upset the
  // comparison.
  auto mode = [](const std::string& p) { return std::filesystem::status(p).permissions() & std::filesystem::perms::all; };
  EXPECT_EQ(mode(path), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Widens the file from 0600 to 0644 while no store has it open; opening it again has to bring it
  // back to 0600, so the mode is not set just when the file is made.
  std::filesystem::permissions(path, std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                               std::filesystem::perm_options::add);
  eng::KeyValueStore again(path);
  EXPECT_EQ(mode(path), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(KeyValueStoreTest, TheSharedStoreFollowsTheDataFolder) {
  std::string a = dir + "/a", b = dir + "/b";
  eng::Paths::SetDataDir(a);
  ASSERT_NE(eng::KeyValueStore::Shared(), nullptr);
  eng::KeyValueStore::Shared()->SetString("where", "a");
  eng::Paths::SetDataDir(b);
  // Shared() has to notice the changed folder by itself: no CloseShared comes between, and the
  // value written under a must not show up under b.
  EXPECT_EQ(eng::KeyValueStore::Shared()->GetString("where", "none"), "none");
  eng::Paths::SetDataDir(a);
  EXPECT_EQ(eng::KeyValueStore::Shared()->GetString("where"), "a");
  EXPECT_TRUE(std::filesystem::exists(a + "/" + std::string(eng::KeyValueStore::kFileName)));
}

// A data folder that cannot be made, or a save database that cannot be opened, is told as what
// cannot be kept, once: the game plays on, and the player hears of it (the browser's failed flushes
// are told the same way).
TEST_F(KeyValueStoreTest, ASharedStoreThatCannotBeKeptIsToldOnce) {
  struct Case {
    const char* name;
    std::string dataDir;       // made unusable below
    const char* told;          // the reason handed on
  };
  const std::string file = dir + "/a-file";
  std::ofstream(file) << "not a folder";
  const std::string blocked = dir + "/blocked";
  // A directory with the database's own name makes the open fail although the data folder itself
  // is fine.
  std::filesystem::create_directories(blocked + "/" + std::string(eng::KeyValueStore::kFileName));
  const Case cases[] = {
      {"a file where the folder goes", file + "/tulvanor", "the data folder cannot be made"},
      {"a folder where the database goes", blocked, "cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A handler set after a failure is told of it at once, so without this reset the second case
    // would also hear the first case's reason and the count below would be 2.
    eng::StorageFlush::Reset();
    std::vector<std::string> heard;
    eng::StorageFlush::SetFailureHandler([&](const std::string& reason) { heard.push_back(reason); });
    eng::Paths::SetDataDir(c.dataDir);
    EXPECT_EQ(eng::KeyValueStore::Shared(), nullptr);
    // The second call still gives null but must not report again, which is why one reason is
    // expected after two calls.
    EXPECT_EQ(eng::KeyValueStore::Shared(), nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find(c.told), std::string::npos) << heard[0];
  }
  eng::StorageFlush::Reset();
  eng::Paths::SetDataDir(dir + "/fine");
  EXPECT_NE(eng::KeyValueStore::Shared(), nullptr);
  EXPECT_TRUE(eng::StorageFlush::LastFailure().empty());
}

}  // namespace
