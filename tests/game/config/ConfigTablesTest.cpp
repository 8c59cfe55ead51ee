// The table readers: what they accept, what they refuse, and that the shipped tables hold what the
// game needs.
#include <gtest/gtest.h>

#include <set>

#include "ConfigTestSupport.h"
#include "Configs/AudioClipConfig.h"
#include "Configs/PanelConfig.h"
#include "Configs/PropConfig.h"
#include "Configs/SkinConfig.h"

namespace {

// Runs the FromJson readers on two kinds of text: the shipped tables, checked for the content the
// game relies on, and short hand-written ones, checked for the forms a reader accepts or refuses.
// A reader returns a table, or a result that tests as false, and then leaves the reason in the
// error string passed to it. The tests print that string when a good table fails and search it
// when a bad one is refused. Nothing is filed in ConfigComponent, so no fixture is needed and the
// tests share no state.
TEST(ShippedTables, PropTableHasOneEntryPerPropType) {
  std::string error;
  auto table = PropConfig::FromJson(ShippedConfig("PropConfig"), error);
  ASSERT_TRUE(table) << error;
  // A multiset keeps duplicates, so the comparison below fails for a type listed twice as well as
  // for a missing one; a set would hide the second entry.
  std::multiset<PropType> types;
  for (const auto& item : table->propItemConfigs) {
    types.insert(item.propType);
    EXPECT_FALSE(item.propName.empty());
    EXPECT_FALSE(item.propDesc.empty());
    EXPECT_GE(item.coinPrice, 0);
    EXPECT_GE(item.getAmount, 0);
  }
  EXPECT_EQ(types, (std::multiset<PropType>{PropType::Replay, PropType::Undo, PropType::Hint, PropType::AddEmptyTube}));
}

TEST(ShippedTables, SkinTablesHoldIndexesZeroToFourInRisingUnlockOrder) {
  std::string error;
  auto skins = SkinConfig::FromJson(ShippedConfig("SkinConfig"), error);
  ASSERT_TRUE(skins) << error;
  for (const auto* list : {&skins->WallpaperConfigs, &skins->TubeSkinConfigs, &skins->BallSkinConfigs}) {
    // This must be an ASSERT: the loop below indexes up to 4 and would run past the end of a
    // shorter list.
    ASSERT_EQ(list->size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ((*list)[i].index, i);
      if (i > 0) {
        // The search takes the first entry at or above the current level. With levels 0, 20, 5 a
        // player at level 3 would be told 20 although 5 comes sooner.
        EXPECT_GT((*list)[i].unlockLv, (*list)[i - 1].unlockLv) << "the next-unlock search expects level order";
      }
    }
    EXPECT_EQ((*list)[0].unlockLv, 0) << "skin 0 is everyone's from the first level";
  }
}

TEST(ShippedTables, EverySoundAndEveryPanelIsListed) {
  std::string error;
  auto audio = AudioClipConfig::FromJson(ShippedConfig("AudioConfig"), error);
  ASSERT_TRUE(audio) << error;
  std::set<int> clips;
  for (const auto& d : audio->audioClipDatas) {
    clips.insert(static_cast<int>(d.audioClipName));
    EXPECT_EQ(d.audioClip, ToString(d.audioClipName)) << "sound assets are named after their member";
  }
  // Walks the numbers instead of a list of members: a value without a name is no member and is
  // skipped, so a new clip is demanded here without editing the test. The bound must stay at or
  // above the highest member value.
  for (int v = 0; v <= 401; ++v)
    if (!ToString(static_cast<AudioClipName>(v)).empty()) {
      EXPECT_TRUE(clips.count(v)) << v;
    }

  auto panels = PanelConfig::FromJson(ShippedConfig("PanelConfig"), error);
  ASSERT_TRUE(panels) << error;
  std::set<int> names;
  for (const auto& d : panels->PanelConfigList) {
    // The second part of the insert result is false when the value was already in the set, which
    // exposes a repeated panel.
    EXPECT_TRUE(names.insert(static_cast<int>(d.panelName)).second) << "one entry per panel";
    EXPECT_FALSE(d.obj.empty());
  }
  // The same walk as for the sounds; 300 is the value of TestPanel, so the bound has to include
  // it.
  for (int v = 1; v <= 300; ++v)
    if (!ToString(static_cast<PanelName>(v)).empty()) {
      EXPECT_TRUE(names.count(v)) << ToString(static_cast<PanelName>(v));
    }
}

TEST(TableReaders, EnumsAreReadByNameOrByMemberValue) {
  std::string error;
  auto table = PropConfig::FromJson(
      R"([{"propName":"A","propType":"Hint","coinPrice":1,"getAmount":2,"propDesc":""},
          {"propName":"B","propType":4,"coinPrice":3,"getAmount":0,"propDesc":"d"}])",
      error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->propItemConfigs.size(), 2u);
  EXPECT_EQ(table->propItemConfigs[0].propType, PropType::Hint);
  // The number 4 is the enumeration's own value for AddEmptyTube, not a position in the table, so
  // renumbering PropType would change what such a table means.
  EXPECT_EQ(table->propItemConfigs[1].propType, PropType::AddEmptyTube);
  EXPECT_EQ(table->propItemConfigs[1].coinPrice, 3);

  auto panels = PanelConfig::FromJson(
      R"([{"name":"x","panelName":"DialogPanel","obj":"DialogPanel","layer":2,"type":"Multiton"}])", error);
  ASSERT_TRUE(panels) << error;
  EXPECT_EQ(panels->PanelConfigList[0].panelName, PanelName::DialogPanel);
  // The layer is given as the number 2 while panelName and type are names, so both spellings can
  // be mixed within one record.
  EXPECT_EQ(panels->PanelConfigList[0].layer, PanelLayer::Pop);
  EXPECT_EQ(panels->PanelConfigList[0].type, PanelType::Multiton);
}

// A text that must be refused, paired with a fragment of the message, so that a case need not
// spell out the whole path to the field.
struct BadTable {
  const char* text;
  const char* errorHas;  // a piece of the reason
};

class PropTableRefuses : public ::testing::TestWithParam<BadTable> {};

TEST_P(PropTableRefuses, WithTheReason) {
  std::string error;
  EXPECT_FALSE(PropConfig::FromJson(GetParam().text, error));
  EXPECT_NE(error.find(GetParam().errorHas), std::string::npos) << error;
}

// Holds every field except propType and has no braces, so that a test can complete each record
// with a type of its own.
constexpr const char* kGood = R"("propName":"A","coinPrice":1,"getAmount":2,"propDesc":"")";

// The cases go from broken JSON through wrong shapes to single bad fields. The two large prices
// are 2^32 and 2^64 - 1, which would turn into 0 and -1 if they were simply cut to 32 bits.
// Nothing is converted to fit: "100", 1.5 and true are all refused.
INSTANTIATE_TEST_SUITE_P(
    BadData, PropTableRefuses,
    ::testing::Values(BadTable{"not json at all", "parse"}, BadTable{"", "parse"},
                      BadTable{R"([{"propName":"A")", "parse"},
                      BadTable{R"({"propItemConfigs":[]})", "expected a list"},
                      BadTable{"[1]", "PropConfig[0]: expected a record"},
                      BadTable{R"([{"propType":"Undo","coinPrice":1,"getAmount":2,"propDesc":""}])", "propName: missing"},
                      BadTable{R"([{"propName":"A","propType":"Undo","coinPrice":"100","getAmount":2,"propDesc":""}])",
                               "coinPrice: expected a whole number"},
                      BadTable{R"([{"propName":"A","propType":"Undo","coinPrice":1.5,"getAmount":2,"propDesc":""}])",
                               "coinPrice: expected a whole number"},
                      BadTable{R"([{"propName":"A","propType":"Undo","coinPrice":4294967296,"getAmount":2,"propDesc":""}])",
                               "coinPrice: out of range"},
                      BadTable{R"([{"propName":"A","propType":"Undo","coinPrice":18446744073709551615,"getAmount":2,"propDesc":""}])",
                               "coinPrice: out of range"},
                      BadTable{R"([{"propName":"A","propType":"Teleport","coinPrice":1,"getAmount":2,"propDesc":""}])",
                               "propType: no such member"},
                      BadTable{R"([{"propName":"A","propType":9,"coinPrice":1,"getAmount":2,"propDesc":""}])",
                               "propType: no such member"},
                      BadTable{R"([{"propName":"A","propType":true,"coinPrice":1,"getAmount":2,"propDesc":""}])",
                               "propType: expected a member name"},
                      BadTable{R"([{"propName":7,"propType":"Undo","coinPrice":1,"getAmount":2,"propDesc":""}])",
                               "propName: expected a text"}));

TEST(TableReaders, OneBadRecordRefusesTheWholeTable) {
  std::string error;
  // Record 0 is valid and record 1 has an unknown type, so the index 1 in the message shows that
  // reading got past the first record before the table was refused.
  std::string text = std::string("[{") + kGood + R"(,"propType":"Undo"},{)" + kGood + R"(,"propType":"Nope"}])";
  EXPECT_FALSE(PropConfig::FromJson(text, error));
  EXPECT_NE(error.find("PropConfig[1].propType"), std::string::npos) << error;
}

TEST(TableReaders, SkinTablesNeedAllThreeLists) {
  std::string error;
  // An empty list counts as present; the complaint is about the list whose key is absent.
  EXPECT_FALSE(SkinConfig::FromJson(R"({"WallpaperConfigs":[],"TubeSkinConfigs":[]})", error));
  EXPECT_NE(error.find("BallSkinConfigs: missing"), std::string::npos) << error;
  // Valid JSON with the wrong outer shape: the skin table is an object of lists, whereas the prop
  // table is itself a list.
  EXPECT_FALSE(SkinConfig::FromJson(R"([])", error));
  EXPECT_FALSE(SkinConfig::FromJson(
      R"({"WallpaperConfigs":[{"index":0,"unlockLv":0}],"TubeSkinConfigs":[],"BallSkinConfigs":[]})", error));
  // The path names the table, the list, the record and the field, which is enough to find the bad
  // entry in a long file.
  EXPECT_NE(error.find("SkinConfig.WallpaperConfigs[0].coinPrice: missing"), std::string::npos) << error;
}

}  // namespace
