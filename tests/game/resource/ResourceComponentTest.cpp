// ResourceComponent: the opening routine and its logs, loads by location, scene loads.
#include <gtest/gtest.h>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Resource/Decryption/BundleStream.h"
#include "ServiceFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Scene.h"

namespace {

using namespace testpkg;

// Builds a small package in a temporary folder, opens it through ResourceComponent's startup
// routine and checks the logs, the ready flag and the loads that follow. Package() supplies a
// config bundle stored XOR-scrambled and a scene bundle stored plain, so one package covers both
// ways of reading. The usual order is to write the package, add the services, open it, then load;
// the failure tests break one of these stages and check which log lines still appear. The package
// handle is static, which is why the fixture resets it around each test.
std::vector<BundleDef> Package() {
  return {{"configs_velmorandquistle",
           {{"GlobalConfig", "TextAsset", "configs", Bytes("{\"feedback_email\":\"x@y.z\"}")},
            {"ValueConfig", "TextAsset", "configs", Bytes("{}")}},
           [](std::vector<uint8_t> b) {
             // XOR with the same key is its own inverse, so applying KEY here at build time is
             // undone when the bundle is read back through BundleStream.
             for (auto& x : b) x ^= BundleStream::KEY;
             return b;
           }},
          {"scenes",
           {{"Game", "Scene", "scenes", Bytes("{\"builder\":\"ResourceTestScene\"}")},
            {"Home", "Scene", "scenes", Bytes("{\"builder\":\"NoSuchBuilder\"}")}},
           nullptr}};
}

class ResourceComponentTest : public ServiceFixture {};

TEST_F(ResourceComponentTest, OpeningLogsEachStepAndMarksThePackageReady) {
  tp.Write(Package(), "DefaultPackage", "v7");
  auto* rc = AddServices();
  EXPECT_EQ(ResourceComponent::Instance, rc);
  eng::LogCapture log;
  OpenPackage(rc);
  EXPECT_TRUE(rc->isInitialized);
  std::vector<std::string> lines;
  for (const auto& l : log.Lines()) lines.push_back(l.text);
  // Comparing the whole list pins the order as well as the text: an extra, missing or swapped log
  // line fails the test. The "v7" has to come from the version written above.
  EXPECT_EQ(lines, (std::vector<std::string>{"资源包初始化成功！", "获取资源版本成功！", "Request package Version : v7",
                                             "获取资源清单成功！"}));
  EXPECT_EQ(ResourceComponent::GetPackage(), eng::PackageManager::GetDefaultPackage());

  // A second run after success does nothing.
  log.Clear();
  OpenPackage(rc);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceComponentTest, ScrambledConfigurationLoadsByLocation) {
  tp.Write(Package());
  auto* rc = AddServices();
  OpenPackage(rc);
  auto text = Run(ResourceComponent::LoadAssetAsync<eng::TextAsset>("GlobalConfig"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "{\"feedback_email\":\"x@y.z\"}");
  auto group = Run(ResourceComponent::LoadAllAssetsAsync<eng::TextAsset>("GlobalConfig"));
  ASSERT_TRUE(group);
  // The location names one asset, but the call returns every text asset of its bundle:
  // GlobalConfig and ValueConfig, hence 2.
  EXPECT_EQ(group->size(), 2u);
}

TEST_F(ResourceComponentTest, MissingLocationYieldsNone) {
  tp.Write(Package());
  auto* rc = AddServices();
  OpenPackage(rc);
  eng::LogCapture log;
  EXPECT_EQ(Run(ResourceComponent::LoadAssetAsync<eng::TextAsset>("NoSuchConfig")), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "NoSuchConfig"));
}

TEST_F(ResourceComponentTest, MissingPackageFolderFailsTheFirstStep) {
  auto* rc = AddServices();
  // The folder goes after the services are added but before the package is opened, so it is the
  // opening routine itself that meets the missing path.
  std::filesystem::remove_all(tp.Root());
  eng::LogCapture log;
  OpenPackage(rc);
  EXPECT_FALSE(rc->isInitialized);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "资源包初始化失败："));
  EXPECT_FALSE(log.Contains("资源包初始化成功！"));
}

TEST_F(ResourceComponentTest, TruncatedManifestFailsTheLastStep) {
  tp.Write(Package());
  auto text = ReadAll(tp.ManifestPath());
  // Forty bytes cut the JSON off before it closes. The version file is untouched, so the version
  // step still succeeds and the failure falls on the manifest step.
  text.resize(40);
  WriteAll(tp.ManifestPath(), text);
  auto* rc = AddServices();
  eng::LogCapture log;
  OpenPackage(rc);
  EXPECT_FALSE(rc->isInitialized);
  EXPECT_TRUE(log.Contains("获取资源版本成功！"));
  EXPECT_FALSE(log.Contains("获取资源清单成功！"));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "manifest"));
}

TEST_F(ResourceComponentTest, SimulatedPlayModeReadsTheUnbundledFolder) {
  // The unbundled form: same manifest, one folder per bundle, one file per asset.
  eng::PackageManifest m;
  m.package = "DefaultPackage";
  m.version = "sim";
  m.bundles.push_back({"configs", "configs", 0, 0, false, {{"GlobalConfig", "TextAsset", "configs"}}});
  // The simulated mode looks beside the normal package folder, under the package name plus
  // ".unbundled".
  const auto dir = tp.Base() / "DefaultPackage.unbundled";
  std::filesystem::create_directories(dir / "configs");
  WriteAll(dir / "configs" / "GlobalConfig", Bytes("{\"sim\":true}"));
  // The manifest's file name is made of package name and version, so "sim" must agree here, in
  // m.version and in the .version file; otherwise the manifest is not found.
  WriteAll(dir / "DefaultPackage_sim.json", Bytes(m.ToJson()));
  WriteAll(dir / "DefaultPackage.version", Bytes("sim"));

  auto* base = eng::Node::Create("Base")->AddComponent<BaseComponent>();
  base->m_PlayMode = PlayMode::EditorSimulateMode;  // after Awake, which sets the offline mode
  auto* rc = AddServices();
  OpenPackage(rc);
  ASSERT_TRUE(rc->isInitialized);
  auto text = Run(ResourceComponent::LoadAssetAsync<eng::TextAsset>("GlobalConfig"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "{\"sim\":true}");
}

TEST_F(ResourceComponentTest, UnknownPlayModeIsRefused) {
  auto* base = eng::Node::Create("Base")->AddComponent<BaseComponent>();
  // The cast gives a value outside the modes the component handles. The error prints it as a
  // number, which is why the expected text contains 7.
  base->m_PlayMode = static_cast<PlayMode>(7);
  auto* rc = AddServices();
  eng::LogCapture log;
  OpenPackage(rc);
  EXPECT_FALSE(rc->isInitialized);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "不支持 7 运行模式"));
}

TEST_F(ResourceComponentTest, SceneLoadsThroughItsDescriptor) {
  tp.Write(Package());
  bool built = false;
  // The registered name must equal the "builder" value in the Game descriptor. The location "Game"
  // and the scene name "ResourceTestScene" are different things, as the checks below show.
  eng::SceneManager::RegisterScene("ResourceTestScene", [&](eng::Scene&) { built = true; });
  auto* rc = AddServices();
  // A Single load replaces the current scene, and the services node would go with it while the
  // load is still being waited on.
  services->DontDestroyOnLoad();
  OpenPackage(rc);
  auto handle = ResourceComponent::LoadSceneAsync("Game", LoadSceneMode::Single);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(Run(ResourceComponent::WaitFor(handle)));
  EXPECT_TRUE(built);
  EXPECT_EQ(eng::SceneManager::ActiveScene().name(), "ResourceTestScene");
  EXPECT_EQ(handle->SceneName(), "ResourceTestScene");

  // A descriptor naming no registered builder, and a location that is no scene, both fail.
  EXPECT_FALSE(Run(ResourceComponent::WaitFor(ResourceComponent::LoadSceneAsync("Home"))));
  // GlobalConfig exists in the manifest but as a TextAsset, so this fails on the kind of asset and
  // not on a missing location.
  EXPECT_FALSE(Run(ResourceComponent::WaitFor(ResourceComponent::LoadSceneAsync("GlobalConfig"))));
  // An additive load is turned down at the call with a null handle, so there is nothing to wait
  // for.
  EXPECT_EQ(ResourceComponent::LoadSceneAsync("Game", LoadSceneMode::Additive), nullptr);
}

TEST_F(ResourceComponentTest, LoadsBeforeThePackageIsOpenYieldNone) {
  // OpenPackage is left out on purpose: the component exists, but the static package is still the
  // null one left by the fixture's reset.
  AddServices();
  eng::LogCapture log;
  EXPECT_EQ(Run(ResourceComponent::LoadAssetAsync<eng::TextAsset>("GlobalConfig")), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "not open"));
}

}  // namespace
