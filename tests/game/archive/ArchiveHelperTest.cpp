// Single settings in the key/value store: booleans as 1 and 0, defaults for absent keys.
#include "ArchiveFixture.h"
#include "BaseComponents/Archive/ArchiveHelper.h"

namespace {

class Settings : public ArchiveFixture {};

TEST_F(Settings, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
  EXPECT_TRUE(ArchiveHelper::GetBool("Setting.Vibrate", true));  // absent: the default
  EXPECT_FALSE(ArchiveHelper::GetBool("Setting.Vibrate", false));
  ArchiveHelper::SetBool("Setting.Vibrate", true);
  EXPECT_EQ(ArchiveHelper::GetInt("Setting.Vibrate", -1), 1);
  ArchiveHelper::SetBool("Setting.Vibrate", false);
  EXPECT_EQ(ArchiveHelper::GetInt("Setting.Vibrate", -1), 0);
  EXPECT_FALSE(ArchiveHelper::GetBool("Setting.Vibrate", true));  // stored 0 beats the default
  ArchiveHelper::SetInt("Setting.Vibrate", 2);
  EXPECT_FALSE(ArchiveHelper::GetBool("Setting.Vibrate", true));
}

TEST_F(Settings, ValuesPersistInTheDataFolder) {
  ArchiveHelper::SetInt("i", -42);
  ArchiveHelper::SetFloat("f", 0.75f);
  EXPECT_TRUE(ArchiveHelper::SetString("s", "\xe9\x9f\xb3\xe4\xb9\x90"));
  eng::KeyValueStore::CloseShared();  // as after a restart
  EXPECT_EQ(ArchiveHelper::GetInt("i"), -42);
  EXPECT_EQ(ArchiveHelper::GetFloat("f"), 0.75f);
  EXPECT_EQ(ArchiveHelper::GetString("s"), "\xe9\x9f\xb3\xe4\xb9\x90");
  EXPECT_EQ(ArchiveHelper::GetString("absent", "d"), "d");
  EXPECT_EQ(ArchiveHelper::GetFloat("i", 9.0f), 9.0f);  // another kind of value: the default
}

TEST_F(Settings, AWiderStoredIntegerReadsAsTheDefault) {
  eng::KeyValueStore::Shared()->SetInt("wide", int64_t{1} << 40);
  EXPECT_EQ(ArchiveHelper::GetInt("wide", 5), 5);
}

}  // namespace
