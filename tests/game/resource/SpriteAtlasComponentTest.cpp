// SpriteAtlasComponent and SpriteAtlasHelper: names, caches, misses and late-binding requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "ServiceFixture.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "engine/assets/SpriteAtlasManager.h"

namespace {

using namespace testpkg;

// Drives the sprite service and its helper against a package of two atlases and one standalone
// sprite. The helper turns game numbers into sprite names, and the component loads the atlas by
// location, looks the sprite up and keeps both in dictionaries that the tests inspect directly.
// Sprites and atlases are cached separately, so a sprite can outlive its atlas entry. SetUp opens
// the package before adding the component, and each lookup runs as a task stepped frame by frame.
std::vector<BundleDef> Package() {
  return {{"atlas_ball",
           {{"Ball", "SpriteAtlas", "atlases",
             SheetPayload(30, 10, {{"Ball_2_5", eng::Rect(0, 0, 10, 10)}, {"Ball_0_100", eng::Rect(10, 0, 10, 10)}})}},
           nullptr},
          {"atlas_tube",
           {{"Tube", "SpriteAtlas", "atlases",
             SheetPayload(20, 10, {{"Tube_3", eng::Rect(0, 0, 10, 10)}, {"Tube_3_Front", eng::Rect(10, 0, 10, 10)}})}},
           nullptr},
          {"sprites",
           {{"Wallpaper_1", "Sprite", "sprites", SheetPayload(8, 16, {{"Wallpaper_1", eng::Rect(0, 0, 8, 16)}})}},
           nullptr}};
}

class SpriteAtlasComponentTest : public ServiceFixture {
 protected:
  void SetUp() override {
    tp.Write(Package());
    // AddServices also sets the services node that the atlas component is attached to below, so it
    // has to run first.
    auto* rc = AddServices();
    OpenPackage(rc);
    atlases = services->AddComponent<SpriteAtlasComponent>();
  }
  SpriteAtlasComponent* atlases = nullptr;
};

TEST_F(SpriteAtlasComponentTest, HelperNamesFollowTheAtlasPatterns) {
  // These strings must match the names stored in the atlases exactly; a changed separator would
  // turn lookups into misses.
  EXPECT_EQ(SpriteAtlasHelper::BallSpriteName(2, 5), "Ball_2_5");
  EXPECT_EQ(SpriteAtlasHelper::TubeSpriteName(3, ""), "Tube_3");
  EXPECT_EQ(SpriteAtlasHelper::TubeSpriteName(3, "Back"), "Tube_3_Back");
  EXPECT_EQ(SpriteAtlasHelper::BallSkinIconName(1), "BallSkin_1_icon");
  EXPECT_EQ(SpriteAtlasHelper::TubeSkinIconName(4), "TubeSkin_4_icon");
  EXPECT_EQ(SpriteAtlasHelper::WallpaperIconName(0), "Wallpaper_0_icon");
  EXPECT_EQ(SpriteAtlasHelper::PropSpriteName(PropType::AddEmptyTube), "AddEmptyTube");
  // The guess form carries one number, unlike BallSpriteName with its two.
  EXPECT_EQ(SpriteAtlasHelper::GuessBallSpriteName(2), "Ball_2");
  EXPECT_EQ(SpriteAtlasHelper::WallpaperLocation(3), "Wallpaper_3");
}

TEST_F(SpriteAtlasComponentTest, HelperAndDirectLookupGiveTheSameSprite) {
  auto direct = Run(SpriteAtlasComponent::GetSprite(SpriteAtlasName::Ball, "Ball_2_5"));
  auto helper = Run(SpriteAtlasHelper::GetBallSprite(2, 5));
  // Two failed lookups would both be null and compare equal, so the sprite is checked first.
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct, helper);
  EXPECT_EQ(direct->rect, eng::Rect(0, 0, 10, 10));
  // The tube's empty part is the name without a trailing underscore.
  auto tube = Run(SpriteAtlasHelper::GetTubeSprite(3, ""));
  ASSERT_TRUE(tube);
  EXPECT_EQ(tube->name, "Tube_3");
}

TEST_F(SpriteAtlasComponentTest, SuccessiveRequestsShareOneAtlasLoad) {
  auto first = Run(SpriteAtlasComponent::GetSprite("Ball", "Ball_2_5"));
  auto second = Run(SpriteAtlasComponent::GetSprite("Ball", "Ball_0_100"));
  ASSERT_TRUE(first && second);
  // Both sprites were cut from one sheet; a second load of the atlas would show up as a different
  // texture.
  EXPECT_EQ(first->texture, second->texture);
  EXPECT_EQ(atlases->atlasDict.size(), 1u);
}

TEST_F(SpriteAtlasComponentTest, MissingSpriteIsLoggedOnceAndRemembered) {
  eng::LogCapture log;
  EXPECT_EQ(Run(SpriteAtlasHelper::GetBallSprite(9, 9)), nullptr);
  EXPECT_EQ(Run(SpriteAtlasHelper::GetBallSprite(9, 9)), nullptr);
  // Two requests but one message: the second is answered from the remembered miss.
  EXPECT_EQ(log.Count("在图集 Ball 中找不到精灵: Ball_9_9"), 1);
  // The key is present although no sprite was found, and that entry is what marks the miss as
  // known.
  EXPECT_TRUE(atlases->spriteDict.count("Ball_9_9"));
}

TEST_F(SpriteAtlasComponentTest, MissingAtlasIsLoggedAndYieldsNone) {
  eng::LogCapture log;
  EXPECT_EQ(Run(SpriteAtlasHelper::GetPropSprite(PropType::Hint)), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "无法加载图集: PropIcons"));
  // One failure gives two messages, the first from loading the atlas and the second from the
  // sprite lookup that needed it.
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "无法获取图集: PropIcons"));
  // A failed atlas is not remembered, in contrast to a missing sprite.
  EXPECT_TRUE(atlases->atlasDict.empty());
}

TEST_F(SpriteAtlasComponentTest, WithoutTheServiceEveryLoadYieldsNone) {
  eng::DestroyImmediate(services);
  // The node is gone at this point, so the fixture's raw pointer is cleared with it.
  services = nullptr;
  eng::LogCapture log;
  EXPECT_EQ(Run(SpriteAtlasComponent::LoadAtlas("Ball")), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "SpriteAtlasComponent实例不存在！"));
}

// Runs PreloadAtlases on the frame loop; its answer, none when it did not end.
std::optional<bool> PreloadOn(SpriteAtlasComponent* atlases, const std::function<void()>& step) {
  // Shared ownership lets the coroutine write its answer even if this function has already given
  // up and returned.
  auto out = std::make_shared<std::optional<bool>>();
  // The lambda captures nothing and takes its values as parameters. Parameters are copied into the
  // coroutine's frame, while captures would live in the temporary lambda, which is gone by the
  // first resume.
  auto task = eng::Tasks::Start(
      [](SpriteAtlasComponent* a, std::shared_ptr<std::optional<bool>> o) -> eng::Task<void> {
        *o = co_await a->PreloadAtlases();
      }(atlases, out),
      atlases);
  // The limit of 20 steps turns a preload that never ends into an empty answer instead of a hung
  // test.
  for (int i = 0; i < 20 && task.IsRunning(); ++i) step();
  return *out;
}

TEST_F(SpriteAtlasComponentTest, PreloadLoadsTheListInOrderThenLogs) {
  atlases->SpriteAtlasNameList = {SpriteAtlasName::Tube, SpriteAtlasName::Ball};
  eng::LogCapture log;
  // Comparing with a filled optional separates three outcomes: done, ended without success, and
  // never ended.
  EXPECT_EQ(PreloadOn(atlases, [this] { Step(); }), std::optional<bool>(true));
  EXPECT_TRUE(log.Contains("已预加载图集"));
  EXPECT_EQ(atlases->atlasDict.size(), 2u);
}

TEST_F(SpriteAtlasComponentTest, PreloadWithAnAtlasThatDoesNotLoadNamesItAndSaysNotDone) {
  // The value 999 matches no atlas in the package. Tube comes first and can load, so one good
  // atlas is not enough to report success.
  atlases->SpriteAtlasNameList = {SpriteAtlasName::Tube, static_cast<SpriteAtlasName>(999)};
  eng::LogCapture log;
  EXPECT_EQ(PreloadOn(atlases, [this] { Step(); }), std::optional<bool>(false));
  EXPECT_FALSE(log.Contains("已预加载图集"));
  EXPECT_NE(atlases->PreloadError().find("cannot be loaded"), std::string::npos) << atlases->PreloadError();
}

TEST_F(SpriteAtlasComponentTest, UnloadForgetsAtlasesButKeepsSprites) {
  auto sprite = Run(SpriteAtlasHelper::GetBallSprite(2, 5));
  // The returned atlas is not needed; the call is there to put a second entry in the dictionary,
  // so that unloading Ball can be seen to leave Tube alone.
  Run(SpriteAtlasComponent::LoadAtlas("Tube"));
  SpriteAtlasComponent::UnloadAtlas("Ball");
  EXPECT_EQ(atlases->atlasDict.count("Ball"), 0u);
  EXPECT_EQ(atlases->atlasDict.count("Tube"), 1u);
  SpriteAtlasComponent::UnloadAllAtlases();
  EXPECT_TRUE(atlases->atlasDict.empty());
  // With both atlas entries gone, getting the same pointer back means the sprite came from the
  // sprite dictionary.
  EXPECT_EQ(Run(SpriteAtlasHelper::GetBallSprite(2, 5)), sprite);
}

TEST_F(SpriteAtlasComponentTest, WallpaperIsASingleSpriteAsset) {
  auto wallpaper = Run(SpriteAtlasHelper::GetWallpaperSprite(1));
  ASSERT_TRUE(wallpaper);
  EXPECT_EQ(wallpaper->rect, eng::Rect(0, 0, 8, 16));
  // Wallpapers are loaded as assets of their own and bypass the sprite dictionary.
  EXPECT_TRUE(atlases->spriteDict.empty());
  // The package holds only Wallpaper_1, so number 4 has no location.
  EXPECT_EQ(Run(SpriteAtlasHelper::GetWallpaperSprite(4)), nullptr);
}

TEST_F(SpriteAtlasComponentTest, AnswersLateBindingRequestsWhileItLives) {
  Step();  // Start registers the handler
  std::shared_ptr<eng::SpriteAtlas> got;
  // The return value says a handler took the request; the atlas itself arrives through the
  // callback, possibly some frames later.
  EXPECT_TRUE(eng::SpriteAtlasManager::RequestAtlas("Tube", [&](auto a) { got = a; }));
  for (int i = 0; i < 5 && !got; ++i) Step();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name(), "Tube");
  eng::DestroyImmediate(services);
  services = nullptr;
  // The handler must go with the component, or a later request would call into a destroyed object.
  EXPECT_FALSE(eng::SpriteAtlasManager::HasHandler());
}

}  // namespace
