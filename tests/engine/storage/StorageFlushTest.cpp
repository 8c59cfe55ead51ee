#include "engine/storage/StorageFlush.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

class StorageFlushTest : public ::testing::Test {
 protected:
  ~StorageFlushTest() override { eng::StorageFlush::Reset(); }
  eng::LogCapture log;
};

TEST_F(StorageFlushTest, EachNewReasonIsToldOnceToTheHandlerAndTheLog) {
  std::vector<std::string> heard;
  eng::StorageFlush::SetFailureHandler([&](const std::string& reason) { heard.push_back(reason); });
  // A quota that stays full fails every later flush too: the player is told once, not per pour.
  eng::StorageFlush::ReportFailure("quota exceeded");
  eng::StorageFlush::ReportFailure("quota exceeded");
  eng::StorageFlush::ReportFailure("storage closed");
  eng::StorageFlush::ReportFailure("quota exceeded");
  EXPECT_EQ(heard, (std::vector<std::string>{"quota exceeded", "storage closed", "quota exceeded"}));
  EXPECT_EQ(log.Count("cannot be kept after this run: quota exceeded"), 2);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "cannot be kept after this run: storage closed"));
  EXPECT_EQ(eng::StorageFlush::LastFailure(), "quota exceeded");
}

TEST_F(StorageFlushTest, AHandlerSetAfterAFailureHearsOfItAtOnce) {
  // The browser finds no lasting storage before the game has set up its message box.
  eng::StorageFlush::ReportFailure("no IndexedDB");
  std::vector<std::string> heard;
  eng::StorageFlush::SetFailureHandler([&](const std::string& reason) { heard.push_back(reason); });
  EXPECT_EQ(heard, (std::vector<std::string>{"no IndexedDB"}));
}

TEST_F(StorageFlushTest, WithoutAFailureTheHandlerIsNeverCalled) {
  int calls = 0;
  eng::StorageFlush::SetFailureHandler([&](const std::string&) { ++calls; });
  // On the desktop a flush is nothing to do and never fails.
  eng::StorageFlush::Request();
  eng::StorageFlush::CheckAtLaunch();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(eng::StorageFlush::InFlight(), 0);
  EXPECT_TRUE(eng::StorageFlush::LastFailure().empty());
}

}  // namespace

// The launch asks whether the lasting storage itself keeps nothing; what the save database meets
// is the database's own business and is not the storage's failure.
TEST_F(StorageFlushTest, OnlyTheStoragesOwnFailuresAreKeptAsTheStoragesFailure) {
  std::vector<std::string> told;
  eng::StorageFlush::SetFailureHandler([&](const std::string& why) { told.push_back(why); });
  eng::StorageFlush::ReportFailure("the save database /d/tulvanor.sqlite cannot be opened");
  EXPECT_EQ(eng::StorageFlush::LastStorageFailure(), "");
  eng::StorageFlush::ReportStorageFailure("this browser keeps no data for the page (no IndexedDB)");
  EXPECT_EQ(eng::StorageFlush::LastStorageFailure(), "this browser keeps no data for the page (no IndexedDB)");
  eng::StorageFlush::ReportFailure("the save database /d/tulvanor.sqlite cannot be written");
  EXPECT_EQ(eng::StorageFlush::LastStorageFailure(), "this browser keeps no data for the page (no IndexedDB)");
  EXPECT_EQ(told.size(), 3u);
}
