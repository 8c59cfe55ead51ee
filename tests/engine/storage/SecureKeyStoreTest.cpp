/*
 * Checks how the secret key file in a folder is made, shared and guarded. GetOrCreateKey is the
 * way in: it makes the file when there is none, gives the same key afterwards, and answers with an
 * empty string when what it finds cannot be used. PlaceKeyFile, the step that moves a finished
 * file to its final name, is also tested directly, since its outcome decides who wins when several
 * processes start at once. Keys are cached in the process, so the fixture clears that cache after
 * each test along with the folder.
 */
#include "engine/storage/SecureKeyStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"

namespace {

class SecureKeyStoreTest : public ::testing::Test {
 protected:
  SecureKeyStoreTest() {
    char pattern[] = "/tmp/tulvanor-key-XXXXXX";
    dir = mkdtemp(pattern);
    file = dir + "/" + eng::SecureKeyStore::kFileName;
  }
  ~SecureKeyStoreTest() override {
    eng::SecureKeyStore::ClearCache();
    std::filesystem::remove_all(dir);
  }
  // Gives the permission bits without the file type, so a regular file of mode 0100600 reads as
  // 0600. The struct starts zeroed, so a missing file gives 0.
  mode_t Mode() const {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 0777;
  }
  std::string dir, file;
};

TEST_F(SecureKeyStoreTest, AKeyIsMadeOnceReadableOnlyByTheUser) {
  std::string key = eng::SecureKeyStore::GetOrCreateKey(dir);
  EXPECT_EQ(key.size(), eng::SecureKeyStore::kKeySize);
  EXPECT_EQ(Mode(), 0600u);
  EXPECT_EQ(eng::SecureKeyStore::GetOrCreateKey(dir), key);
  // Nothing else is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(SecureKeyStoreTest, ProcessesStartingTogetherAgreeOnOneKey) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::vector<pid_t> children;
  // The children are forked before this process has asked for a key, so none inherits one and all
  // six race to make the file.
  for (int i = 0; i < 6; ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, which skips destructors; otherwise it would delete the
    // folder its siblings are using and carry on with the test run.
    if (pid == 0) {
      std::string key = eng::SecureKeyStore::GetOrCreateKey(dir);
      // Padding to the full size keeps the records in the pipe equally long, so a failed, empty
      // key still arrives as a record and shows up as a differing key.
      key.resize(eng::SecureKeyStore::kKeySize);
      ssize_t n = ::write(fds[1], key.data(), key.size());
      ::_exit(n == static_cast<ssize_t>(key.size()) ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(fds[1]);
  // Nothing is read until the children have ended, so their six keys must fit in the pipe's
  // buffer. The parent's own write end is closed first, or the read loop below would never see the
  // end of the data.
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Equal keys fall together in the set, so a size of 1 means that all the records agreed.
  std::set<std::string> keys;
  char buffer[eng::SecureKeyStore::kKeySize];
  while (::read(fds[0], buffer, sizeof buffer) == static_cast<ssize_t>(sizeof buffer)) keys.emplace(buffer, sizeof buffer);
  ::close(fds[0]);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(*keys.begin(), eng::SecureKeyStore::GetOrCreateKey(dir));
}

// Putting a finished key file in place never replaces a key that is there, and never leaves the
// temporary file behind, whatever the outcome.
TEST_F(SecureKeyStoreTest, AKeyFileIsPlacedOnlyWhereNoneIs) {
  struct Case {
    const char* name;
    bool keyThere;
    bool folderThere;
    int expected;
  };
  const Case cases[] = {
      {"nothing there: placed", false, true, 0},
      {"a key there: kept", true, true, EEXIST},
      {"no such folder: refused", false, false, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string temp = dir + "/.new-key";
    const std::string target = c.folderThere ? file : dir + "/missing/" + eng::SecureKeyStore::kFileName;
    // Each case starts without a key file, so keyThere alone decides whether one is there. The
    // unnamed streams below close at the end of their statements, which puts the text on disk
    // before PlaceKeyFile runs.
    std::filesystem::remove(file);
    std::ofstream(temp) << "new";
    if (c.keyThere) std::ofstream(file) << "old";
    EXPECT_EQ(eng::SecureKeyStore::PlaceKeyFile(temp, target), c.expected);
    EXPECT_FALSE(std::filesystem::exists(temp));
    if (c.folderThere) {
      std::ifstream in(file);
      std::string text;
      in >> text;
      EXPECT_EQ(text, c.keyThere ? "old" : "new");
    }
  }
}

TEST_F(SecureKeyStoreTest, AKeyFileOthersCouldReadIsMadePrivate) {
  std::string key = eng::SecureKeyStore::GetOrCreateKey(dir);
  ::chmod(file.c_str(), 0644);
  eng::LogCapture log;
  // The key was already fetched once in this process, yet this call must look at the file again to
  // tighten its mode and log the warning.
  EXPECT_EQ(eng::SecureKeyStore::GetOrCreateKey(dir), key);
  EXPECT_EQ(Mode(), 0600u);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "readable by others"));
}

TEST_F(SecureKeyStoreTest, AFileThatHoldsNoKeyIsRefusedAndKept) {
  // An empty file, one that is too short, and a long one starting with letters that are no hex
  // digits. The mode is set to 0600 each time so that permissions play no part in the refusal.
  for (const char* content : {"", "abc", "zz00000000000000000000000000000000000000000000000000000000000000"}) {
    { std::ofstream out(file, std::ios::trunc); out << content; }
    ::chmod(file.c_str(), 0600);
    eng::LogCapture log;
    EXPECT_EQ(eng::SecureKeyStore::GetOrCreateKey(dir), "") << content;
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "does not hold a key"));
  }
  EXPECT_TRUE(std::filesystem::exists(file));  // never replaced behind the player's back
}

TEST_F(SecureKeyStoreTest, ALinkInPlaceOfTheKeyIsNotFollowed) {
  std::string target = dir + "/elsewhere";
  { std::ofstream out(target); out << std::string(64, 'a'); }
  // The link leads to a readable file of 64 letters, so the empty answer comes from the link and
  // not from a missing target.
  ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
  eng::LogCapture log;
  EXPECT_EQ(eng::SecureKeyStore::GetOrCreateKey(dir), "");
}

}  // namespace
