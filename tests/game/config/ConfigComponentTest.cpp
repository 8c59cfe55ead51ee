// Preloading the configuration through the package, and loading a document by name later.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "Helpers/JsonConfigHelper.h"
#include "engine/core/Log.h"

namespace {

// Runs the preload frame by frame against an in-memory package and checks what it requests, files
// and logs, on success, on broken data and on a retry. The constructor installs the package as the
// asset source, and the source's callbacks share the pointer, so a test can edit texts or group
// afterwards and the next load sees it. Tables, documents and the kept error are reached through
// static members, so the base fixture resets them around a test, while a retry within one just
// calls Run again.
class Preload : public ConfigFixture {
 protected:
  Preload() : pkg(FakePackage::Shipped()) {
    FakePackage::Install(pkg);
    config = eng::Node::Create("Config", Root())->AddComponent<ConfigComponent>();
  }
  // Yields nullopt when the preload is still running after RunToEnd's 30 frames, so comparing with
  // true or false also fails a preload that hangs.
  std::optional<bool> Run() { return RunToEnd(config->PreloadConfigs()); }

  std::shared_ptr<FakePackage> pkg;
  ConfigComponent* config;
};

// Index of the first line containing text, or -1.
int LineOf(const eng::LogCapture& log, std::string_view text) {
  const auto lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

TEST_F(Preload, LoadsTablesThenDocumentsAndLogsEachStep) {
  EXPECT_EQ(ConfigComponent::Instance, config);
  eng::LogCapture log;
  EXPECT_EQ(Run(), true);
  EXPECT_TRUE(config->IsPreloadDone);
  // The package notes a location before it waits for its frame, so this is the order of requests,
  // not of completions.
  EXPECT_EQ(pkg->loads, (std::vector<std::string>{"AudioConfig", "PanelConfig", "SkinConfig", "PropConfig",
                                                   "group:GlobalConfig"}));
  int audio = LineOf(log, "音频配置已加载"), panel = LineOf(log, "界面配置已加载");
  int skin = LineOf(log, "皮肤配置已加载"), prop = LineOf(log, "道具配置已加载"), done = LineOf(log, "已预加载配置");
  // Only audio needs the check against -1: with audio at 0 and the panel line missing, 0 < -1
  // already fails, and so on down the chain.
  EXPECT_TRUE(audio >= 0 && audio < panel && panel < skin && skin < prop && prop < done)
      << audio << " " << panel << " " << skin << " " << prop << " " << done;
  EXPECT_FALSE(log.Has(eng::LogLevel::Error, ""));

  ASSERT_TRUE(ConfigComponent::audioConfig && ConfigComponent::panelConfig && ConfigComponent::skinConfig &&
              ConfigComponent::propConfig);
  EXPECT_EQ(ConfigComponent::propConfig->propItemConfigs.size(), 4u);
  std::vector<std::string> docs;
  for (const auto& [name, doc] : ConfigComponent::jsonConfigsDict) docs.push_back(name);
  // Sorted by name: the group itself lists GlobalConfig before AndroidSettingsConfig.
  EXPECT_EQ(docs, (std::vector<std::string>{"AndroidSettingsConfig", "GlobalConfig", "IosSettingsConfig", "ValueConfig"}))
      << "the tables in the same group are not documents";
  EXPECT_EQ(JsonConfigHelper::SYNC_CHIP_STEP(), 100);
}

TEST_F(Preload, SecondCallAfterSuccessDoesNothing) {
  ASSERT_EQ(Run(), true);
  pkg->loads.clear();
  eng::LogCapture log;
  EXPECT_EQ(Run(), true);
  EXPECT_TRUE(pkg->loads.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Preload, FilledSlotIsNeitherLoadedNorLogged) {
  ASSERT_TRUE(ConfigComponent::FillSkinConfig(ShippedConfig("SkinConfig")));
  auto before = ConfigComponent::skinConfig;
  eng::LogCapture log;
  ASSERT_EQ(Run(), true);
  EXPECT_EQ(pkg->loads, (std::vector<std::string>{"AudioConfig", "PanelConfig", "PropConfig", "group:GlobalConfig"}));
  EXPECT_FALSE(log.Contains("皮肤配置已加载"));
  EXPECT_EQ(ConfigComponent::skinConfig, before);
}

TEST_F(Preload, DocumentThatIsNotJsonEndsItWithTheError) {
  pkg->texts["ValueConfig"] = "{\"sync_chip_step\": 100,";
  eng::LogCapture log;
  EXPECT_EQ(Run(), false);
  EXPECT_FALSE(config->IsPreloadDone);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "ValueConfig"));
  EXPECT_FALSE(log.Contains("已预加载配置"));

  // Mending the data and trying again succeeds; the documents filed before the error stay.
  pkg->texts["ValueConfig"] = ShippedConfig("ValueConfig");
  // ValueConfig stands last in the group, so the other three documents came before the error; the
  // retry offers just the mended one.
  pkg->group = {"ValueConfig"};
  EXPECT_EQ(Run(), true);
  EXPECT_TRUE(config->IsPreloadDone);
}

TEST_F(Preload, DocumentThatIsNoObjectOrComesTwiceIsAnError) {
  // The unary plus turns both captureless lambdas into the same function pointer type; without it
  // their types differ and the braced list has no common element type.
  for (auto mutate : {+[](FakePackage& p) { p.texts["GlobalConfig"] = "[1, 2]"; },
                      +[](FakePackage& p) { p.group.push_back("ValueConfig"); }}) {
    ConfigComponent::ResetAll();
    pkg = FakePackage::Shipped();
    // The source installed earlier still holds the previous package, so replacing pkg alone would
    // leave the loads on the old one.
    FakePackage::Install(pkg);
    mutate(*pkg);
    eng::LogCapture log;
    EXPECT_EQ(Run(), false);
    EXPECT_FALSE(config->IsPreloadDone);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Config"));
  }
}

TEST_F(Preload, GroupThatDoesNotLoadEndsItWithAnError) {
  // Makes the group load yield nullopt, which differs from a group that loads but is empty.
  pkg->groupFails = true;
  eng::LogCapture log;
  EXPECT_EQ(Run(), false);
  EXPECT_FALSE(config->IsPreloadDone);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "GlobalConfig"));
}

TEST_F(Preload, BadOrMissingTableEndsItWithTheReason) {
  const std::string fixtureAudio = pkg->texts["AudioConfig"];
  const std::string fixturePanel = pkg->texts["PanelConfig"];
  const auto fixtureGroup = pkg->group;
  pkg->texts["PanelConfig"] = R"([{"name":"x","panelName":"NoSuchPanel","obj":"x","layer":"Pop","type":"Singleton"}])";
  pkg->texts.erase("AudioConfig");
  // AudioConfig is first in the shipped order. Were it still listed, LoadGroup's texts[name] would
  // insert an empty text for it, and a later load by name would find that instead of nothing.
  pkg->group.erase(pkg->group.begin());  // the group no longer lists it either
  eng::LogCapture log;
  EXPECT_EQ(Run(), false);
  EXPECT_FALSE(config->IsPreloadDone);
  EXPECT_FALSE(ConfigComponent::panelConfig);
  EXPECT_FALSE(ConfigComponent::audioConfig);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "NoSuchPanel") || log.Has(eng::LogLevel::Error, "panelName"));
  // Both errors must come from one run: a missing table does not keep the later ones from being
  // tried.
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "AudioConfig"));
  EXPECT_FALSE(log.Contains("界面配置已加载"));
  EXPECT_FALSE(log.Contains("已预加载配置"));
  EXPECT_NE(ConfigComponent::PreloadError().find("AudioConfig"), std::string::npos) << ConfigComponent::PreloadError();

  // Mended (a retry of the launch), the preload finishes with every table.
  pkg->texts["AudioConfig"] = fixtureAudio;
  pkg->texts["PanelConfig"] = fixturePanel;
  pkg->group = fixtureGroup;
  EXPECT_EQ(Run(), true);
  EXPECT_TRUE(config->IsPreloadDone);
  EXPECT_TRUE(ConfigComponent::panelConfig && ConfigComponent::audioConfig);
  // A successful retry has to clear the reason kept from the failed run.
  EXPECT_TRUE(ConfigComponent::PreloadError().empty());
}

TEST_F(Preload, WithoutAnAssetSourceItFailsAndSaysSo) {
  ConfigComponent::SetAssetSource({});
  eng::LogCapture log;
  EXPECT_EQ(Run(), false);
  EXPECT_FALSE(config->IsPreloadDone);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, ""));
}

TEST_F(Preload, DocumentByNameIsTakenFromTheLoadedOnesOrLoadedOnce) {
  ASSERT_EQ(Run(), true);
  pkg->loads.clear();
  auto value = RunToEnd(JsonConfigHelper::GetJsonConfigByName("ValueConfig"));
  ASSERT_TRUE(value && *value);
  // Compares addresses: the caller gets the filed document itself, not a second parse of it.
  EXPECT_EQ(value->get(), ConfigComponent::FindJsonConfig("ValueConfig").get());
  EXPECT_TRUE(pkg->loads.empty());

  // Not among the shipped names, so the preload has not filed it and the first call must go to the
  // package.
  pkg->texts["EventConfig"] = R"({"spring": 2})";
  auto extra = RunToEnd(JsonConfigHelper::GetJsonConfigByName("EventConfig"));
  ASSERT_TRUE(extra && *extra);
  EXPECT_EQ((**extra)["spring"], 2);
  EXPECT_EQ(pkg->loads, (std::vector<std::string>{"EventConfig"}));
  EXPECT_TRUE(ConfigComponent::FindJsonConfig("EventConfig"));
  RunToEnd(JsonConfigHelper::GetJsonConfigByName("EventConfig"));
  EXPECT_EQ(pkg->loads.size(), 1u) << "filed after the first load";
}

TEST_F(Preload, DocumentByNameThatCannotBeLoadedOrParsedYieldsNone) {
  pkg->texts["Broken"] = "{oops";
  eng::LogCapture log;
  auto missing = RunToEnd(JsonConfigHelper::GetJsonConfigByName("Nowhere"));
  // The outer optional only says that the task ended; the missing document shows as an empty value
  // inside it.
  ASSERT_TRUE(missing);
  EXPECT_FALSE(*missing);
  auto broken = RunToEnd(JsonConfigHelper::GetJsonConfigByName("Broken"));
  ASSERT_TRUE(broken);
  EXPECT_FALSE(*broken);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Nowhere"));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Broken"));
  EXPECT_FALSE(ConfigComponent::FindJsonConfig("Broken"));
}

}  // namespace
