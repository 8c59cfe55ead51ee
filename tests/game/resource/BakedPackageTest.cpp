// The package the build baked (build tree/DefaultPackage), opened as the game opens it: every
// sprite the atlas patterns name for the shipped configuration exists, every sound has a clip,
// every configuration document and scene is there, and the atlases are packed soundly.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "BaseComponents/Audio/AudioClipName.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "Configs/AudioClipConfig.h"
#include "Configs/PropConfig.h"
#include "Configs/SkinConfig.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "ServiceFixture.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TextAsset.h"

namespace {

// Opens the package from the build tree and checks its contents against the configuration inside
// it. SetUp opens it through ResourceComponent and keeps it in pkg; Load, Text and ExpectSprites
// fetch from there and record a failure for what is missing. The content tests first parse a
// configuration document, then build the names that the helpers derive from it and look each one
// up. Others walk the manifest and read the bundle files directly to check scrambling, compression
// and total size.
class BakedPackageTest : public ServiceFixture {
 protected:
  void SetUp() override {
    // The root is set before the component exists and the package is opened, so that both see the
    // build tree.
    ResourceComponent::SetPackageRoot(TULVANOR_BINARY_DIR);
    services = eng::Node::Create("Services");
    auto* rc = services->AddComponent<ResourceComponent>();
    OpenPackage(rc);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use pkg without
    // checking it.
    ASSERT_TRUE(rc->isInitialized) << "build the package first (target asset_package)";
    pkg = ResourceComponent::GetPackage();
  }

  // A failed load is recorded but does not stop the test. Callers get a null pointer and must test
  // or assert it before use.
  template <class T>
  std::shared_ptr<T> Load(const std::string& location) {
    std::string error;
    auto asset = pkg->LoadAssetNow<T>(location, error);
    EXPECT_TRUE(asset) << location << ": " << error;
    return asset;
  }
  // A missing document becomes an empty string, which then fails the caller's own parsing or
  // emptiness check too.
  std::string Text(const std::string& location) {
    auto t = Load<eng::TextAsset>(location);
    return t ? t->text() : std::string();
  }
  // Every name must be a sprite of the atlas.
  void ExpectSprites(const std::string& atlasName, const std::vector<std::string>& names) {
    auto atlas = Load<eng::SpriteAtlas>(atlasName);
    ASSERT_TRUE(atlas);
    // The check is not fatal, so one run lists all the sprites an atlas lacks.
    for (const auto& n : names) EXPECT_TRUE(atlas->GetSprite(n)) << atlasName << " lacks " << n;
  }

  std::shared_ptr<eng::ResourcePackage> pkg;
};

TEST_F(BakedPackageTest, EveryConfigurationDocumentAndTableIsPresent) {
  for (const char* doc : {"GlobalConfig", "AndroidSettingsConfig", "IosSettingsConfig", "ValueConfig"}) {
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw, and that
    // value is not an object.
    auto j = nlohmann::json::parse(Text(doc), nullptr, false);
    EXPECT_TRUE(j.is_object()) << doc;
    EXPECT_EQ(pkg->Manifest()->Find(doc)->group, pkg->Manifest()->Find("GlobalConfig")->group) << doc;
  }
  // The documents' group holds the documents only: the loader parses each as a JSON object.
  std::string error;
  auto group = pkg->LoadAllAssetsNow<eng::TextAsset>("GlobalConfig", error);
  ASSERT_TRUE(group) << error;
  std::set<std::string> names;
  for (auto& t : *group) names.insert(t->name());
  // The sets must match exactly: an extra text asset in this group would be loaded as a
  // configuration document along with the others.
  EXPECT_EQ(names, (std::set<std::string>{"AndroidSettingsConfig", "GlobalConfig", "IosSettingsConfig", "ValueConfig"}));
  EXPECT_TRUE(SkinConfig::FromJson(Text("SkinConfig"), error)) << error;
  EXPECT_TRUE(PropConfig::FromJson(Text("PropConfig"), error)) << error;
  EXPECT_TRUE(AudioClipConfig::FromJson(Text("AudioConfig"), error)) << error;
  EXPECT_FALSE(Text("PanelConfig").empty());
}

TEST_F(BakedPackageTest, ConfigurationIsStoredScrambledAndTheRestPlain) {
  for (const auto& b : pkg->Manifest()->bundles) {
    auto head = testpkg::ReadAll(std::filesystem::path(TULVANOR_BINARY_DIR) / "DefaultPackage" / b.file);
    // The four bytes compared next must exist, so a shorter file stops the test here.
    ASSERT_GE(head.size(), 4u);
    const bool plain = std::string(head.begin(), head.begin() + 4) == "TVBN";
    // Three signs have to agree for each bundle: the mark in its name, the encrypted flag in the
    // manifest and the absence of the plain header at the start of the file.
    const bool marked = b.name.find("velmorandquistle") != std::string::npos;
    EXPECT_EQ(b.encrypted, marked) << b.name;
    EXPECT_EQ(plain, !marked) << b.name;
  }
  EXPECT_NE(pkg->Manifest()->Find("GlobalConfig"), nullptr);
  // BundleOf gives an index into the manifest's bundle list. This ties the scrambling to the
  // bundle that really holds GlobalConfig, which the loop above does not show.
  EXPECT_TRUE(pkg->Manifest()->bundles[pkg->Manifest()->BundleOf("GlobalConfig")].encrypted);
}

TEST_F(BakedPackageTest, EverySpriteNamedForTheShippedSkinsExists) {
  std::string error;
  auto skins = SkinConfig::FromJson(Text("SkinConfig"), error);
  ASSERT_TRUE(skins) << error;
  std::vector<std::string> balls, tubes, icons;
  for (const auto& s : skins->BallSkinConfigs) {
    // Each ball skin needs a sprite for colours 0 to 9. The chip ball, colour 100, is asked for
    // only once, under skin 0.
    for (int c = 0; c < 10; ++c) balls.push_back(SpriteAtlasHelper::BallSpriteName(s.index, c));
    icons.push_back(SpriteAtlasHelper::BallSkinIconName(s.index));
  }
  balls.push_back(SpriteAtlasHelper::BallSpriteName(0, 100));  // the chip ball
  for (const auto& s : skins->TubeSkinConfigs) {
    for (const char* part : {"Front", "Back"}) tubes.push_back(SpriteAtlasHelper::TubeSpriteName(s.index, part));
    icons.push_back(SpriteAtlasHelper::TubeSkinIconName(s.index));
    // The glow of the tube is a single sprite asset of the plain tube name.
    Load<eng::Sprite>(SpriteAtlasHelper::TubeSpriteName(s.index, ""));
  }
  for (const auto& s : skins->WallpaperConfigs) {
    icons.push_back(SpriteAtlasHelper::WallpaperIconName(s.index));
    auto wallpaper = Load<eng::Sprite>(SpriteAtlasHelper::WallpaperLocation(s.index));
    // Load has already recorded a missing wallpaper, so the test skips its size and goes on with
    // the next one.
    if (wallpaper) {
      EXPECT_EQ(wallpaper->Size(), eng::Vec2(1080, 1920));
    }
  }
  ExpectSprites("Ball", balls);
  ExpectSprites("Tube", tubes);
  ExpectSprites("SkinIcons", icons);
  std::vector<std::string> props;
  for (PropType p : {PropType::Replay, PropType::Undo, PropType::Hint, PropType::AddEmptyTube})
    props.push_back(SpriteAtlasHelper::PropSpriteName(p));
  ExpectSprites("PropIcons", props);
  ExpectSprites("RewardIcons", {"Coin", "Chip"});
  std::vector<std::string> guess;
  for (int i = 0; i < 3; ++i) guess.push_back(SpriteAtlasHelper::GuessBallSpriteName(i));
  ExpectSprites("GuessBalls", guess);
}

TEST_F(BakedPackageTest, EverySoundHasAClip) {
  std::string error;
  auto table = AudioClipConfig::FromJson(Text("AudioConfig"), error);
  ASSERT_TRUE(table) << error;
  // The loop goes over raw numbers because the enum has gaps: a value without a name gives an
  // empty string and is skipped.
  for (int v = 0; v <= 401; ++v) {
    const auto name = ToString(static_cast<AudioClipName>(v));
    if (name.empty()) continue;
    auto wav = Load<eng::BinaryAsset>(std::string(name));
    ASSERT_TRUE(wav) << name;
    EXPECT_EQ(pkg->Manifest()->Find(std::string(name))->type, "AudioClip");
    // RIFF is the tag that opens a WAV file, so this shows that the clip was packed as wave data.
    EXPECT_EQ(std::string(wav->bytes().begin(), wav->bytes().begin() + 4), "RIFF") << name;
    // A clip in the package is not enough. The table must have an entry for the same sound whose
    // clip location the package can resolve.
    bool inTable = false;
    for (const auto& e : table->audioClipDatas)
      if (e.audioClipName == static_cast<AudioClipName>(v) && pkg->CheckLocationValid(e.audioClip)) inTable = true;
    EXPECT_TRUE(inTable) << name << " has no entry with a packed clip in AudioConfig";
  }
}

TEST_F(BakedPackageTest, ScenesFontsAndAtlasPagesAreSound) {
  for (const char* scene : {"Game", "Home"}) {
    auto s = Load<eng::SceneAsset>(scene);
    if (s) {
      // The builder named inside the scene must match the location it was loaded from.
      EXPECT_EQ(s->builder(), scene);
    }
  }
  for (const char* font : {"DejaVuSans", "DejaVuSans-Bold", "wqy-microhei"}) Load<eng::BinaryAsset>(font);
  // Every atlas: sprites inside the page, none overlapping another.
  for (const auto& b : pkg->Manifest()->bundles)
    for (const auto& a : b.assets) {
      if (a.type != "SpriteAtlas") continue;
      auto atlas = Load<eng::SpriteAtlas>(a.location);
      if (!atlas) continue;
      // Holds the sprites of this atlas seen so far. Each new one is compared with those before
      // it, so every pair is checked once.
      std::vector<eng::Rect> rects;
      for (const auto& n : atlas->SpriteNames()) {
        auto s = atlas->GetSprite(n);
        EXPECT_LE(s->rect.x + s->rect.w, s->texture->Width()) << n;
        EXPECT_LE(s->rect.y + s->rect.h, s->texture->Height()) << n;
        // Two rectangles overlap when each starts before the other ends, on both axes. The
        // comparisons are strict, so neighbours may touch: one spanning 0 to 10 and one starting
        // at 10 pass.
        for (const auto& r : rects)
          EXPECT_FALSE(r.x < s->rect.x + s->rect.w && s->rect.x < r.x + r.w && r.y < s->rect.y + s->rect.h &&
                       s->rect.y < r.y + r.h)
              << a.location << ": " << n << " overlaps another sprite";
        rects.push_back(s->rect);
      }
    }
}

TEST_F(BakedPackageTest, ThePackageFitsItsSizeBudget) {
  // The shipped package may take at most 8 MB (counted as 8,000,000 bytes, the stricter reading).
  namespace fs = std::filesystem;
  uint64_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TULVANOR_BINARY_DIR) / "DefaultPackage"))
    if (e.is_regular_file()) total += e.file_size();
  // An empty folder would also fit the budget, so the total must be above zero.
  EXPECT_GT(total, 0u);
  EXPECT_LE(total, 8'000'000u) << "DefaultPackage holds " << total << " bytes";
}

TEST_F(BakedPackageTest, FontsAreCompressedAndPagesStored) {
  // The plain bundles, read as stored: the baker compresses what deflate shrinks, never PNG pages.
  size_t fonts = 0;
  for (const auto& b : pkg->Manifest()->bundles) {
    // The stored bytes of an encrypted bundle are scrambled, and this test parses files exactly as
    // they lie on disk.
    if (b.encrypted) continue;
    std::string error;
    auto file = eng::BundleFile::Parse(
        testpkg::ReadAll(std::filesystem::path(TULVANOR_BINARY_DIR) / "DefaultPackage" / b.file), error);
    ASSERT_TRUE(file) << b.name << ": " << error;
    for (const auto& e : file->Entries()) {
      if (e.type == "Font") {
        // Counted so that the test cannot pass on a package in which no plain bundle holds a font.
        ++fonts;
        EXPECT_EQ(e.compression, eng::BundleCompression::Zlib) << e.location;
        // The stored size must be smaller than the unpacked one, so compression has to gain
        // something and not just be marked.
        EXPECT_LT(e.size, e.plainSize) << e.location;
      }
      if (e.type == "SpriteAtlas" || e.type == "Sprite") {
        EXPECT_EQ(e.compression, eng::BundleCompression::Stored) << e.location;
      }
    }
  }
  EXPECT_GT(fonts, 0u);
}

TEST_F(BakedPackageTest, ConfigurationPreloadsFromThePackage) {
  // ResourceComponent installed the package as the configuration's source when it woke.
  ConfigComponent::ResetAll();
  auto* config = services->AddComponent<ConfigComponent>();
  eng::LogCapture log;
  EXPECT_TRUE(Run(config->PreloadConfigs()));
  EXPECT_TRUE(config->IsPreloadDone);
  EXPECT_TRUE(log.Contains("已预加载配置"));
  EXPECT_TRUE(ConfigComponent::FindJsonConfig("ValueConfig"));
  ConfigComponent::ResetAll();
}

}  // namespace
