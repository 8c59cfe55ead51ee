// The stored form of atlases and single sprites, and late-binding atlas requests.
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "engine/assets/ByteReader.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/SpriteSheet.h"

namespace {

using testpkg::Bytes;

// Checks how sprites are packed into and read from a sheet, and how an atlas is asked for by tag.
// A sheet is a 32-bit length, that many bytes of JSON describing the frames, and then the page
// image; decoding it gives sprites that carry a texture. The single-sprite loader accepts the same
// form but only with one frame. The atlas manager is static, so a handler a test adds must be
// removed again.
TEST(SpriteSheetTest, FramesKeepPivotBorderAndPixelsPerUnit) {
  eng::SpriteFrame f{"Panel", eng::Rect(1, 2, 8, 6), {0.25f, 1.f}, {3, 2, 1, 0}, 0.5f};
  auto payload = testpkg::SheetPayload(10, 10, {f});
  std::string error;
  auto sprites = eng::SpriteSheet::Decode("UI", payload, error);
  ASSERT_TRUE(sprites) << error;
  ASSERT_EQ(sprites->size(), 1u);
  const auto& s = *sprites->front();
  EXPECT_EQ(s.rect, f.rect);
  EXPECT_EQ(s.pivot, f.pivot);
  EXPECT_EQ(s.border.left, 3);
  // Left and bottom are the two ends of the border list, and all four numbers differ, so a changed
  // order would show.
  EXPECT_EQ(s.border.bottom, 0);
  EXPECT_FLOAT_EQ(s.pixelsPerUnit, 0.5f);
  // The texture is named after the asset being decoded, not after the frame "Panel".
  EXPECT_EQ(s.texture->Name(), "UI");
}

TEST(SpriteSheetTest, BadSheetsAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
  };
  // Writes the correct length for any meta text, so a case fails because of its content and not
  // its framing.
  auto withMeta = [](const std::string& meta, std::vector<uint8_t> tail = {}) {
    eng::ByteWriter w;
    w.U32(static_cast<uint32_t>(meta.size()));
    w.Raw(Bytes(meta));
    w.Raw(tail);
    return w.Take();
  };
  // A 2 x 2 page needs 2 * 2 * 4 = 16 bytes. The rect [1,1,2,2] would reach 1 + 2 = 3 and so
  // leaves it.
  auto goodPng = eng::ImageCodec::EncodePng(2, 2, std::vector<uint8_t>(16, 255));
  const std::vector<Case> cases = {
      {"empty", {}},
      {"meta longer than payload", {200, 0, 0, 0, '{'}},
      {"meta not JSON", withMeta("{oops", goodPng)},
      {"no sprites", withMeta("{\"sprites\":[]}", goodPng)},
      {"negative rect", withMeta(R"({"sprites":[{"name":"a","rect":[-1,0,1,1]}]})", goodPng)},
      {"rect off the page", withMeta(R"({"sprites":[{"name":"a","rect":[1,1,2,2]}]})", goodPng)},
      {"duplicate name",
       withMeta(R"({"sprites":[{"name":"a","rect":[0,0,1,1]},{"name":"a","rect":[1,1,1,1]}]})", goodPng)},
      {"zero ppu", withMeta(R"({"sprites":[{"name":"a","rect":[0,0,1,1],"ppu":0}]})", goodPng)},
      {"not an image", withMeta(R"({"sprites":[{"name":"a","rect":[0,0,1,1]}]})", Bytes("not a png"))},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(eng::SpriteSheet::Decode("X", c.payload, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(SpriteSheetTest, SingleSpriteAssetNeedsExactlyOneFrame) {
  auto two = testpkg::SheetPayload(4, 2, {{"a", eng::Rect(0, 0, 2, 2)}, {"b", eng::Rect(2, 0, 2, 2)}});
  std::string error;
  EXPECT_EQ(eng::AssetTraits<eng::Sprite>::Decode("Wallpaper_0", two, error), nullptr);
  auto one = testpkg::SheetPayload(4, 2, {{"Wallpaper_0", eng::Rect(0, 0, 4, 2)}});
  // The error string still holds the text of the first failure, so success is judged by the result
  // alone.
  auto s = eng::AssetTraits<eng::Sprite>::Decode("Wallpaper_0", one, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->Size(), eng::Vec2(4, 2));
}

TEST(SpriteAtlasManagerTest, RequestsReachTheLatestHandlerUntilItIsRemoved) {
  // With no handler registered the request reports false, which requires that no earlier test left
  // one behind.
  EXPECT_FALSE(eng::SpriteAtlasManager::RequestAtlas("Ball", [](auto) {}));
  auto atlas = std::make_shared<eng::SpriteAtlas>("Ball", std::vector<std::shared_ptr<eng::Sprite>>{});
  std::vector<std::string> asked;
  // The handler captures locals by reference and must be removed before they go out of scope.
  int id = eng::SpriteAtlasManager::AddAtlasRequested([&](const std::string& tag, auto provide) {
    asked.push_back(tag);
    provide(atlas);
  });
  std::shared_ptr<eng::SpriteAtlas> got;
  EXPECT_TRUE(eng::SpriteAtlasManager::RequestAtlas("Ball", [&](auto a) { got = a; }));
  // The handler provides the atlas during the request, so the result is there as soon as
  // RequestAtlas returns.
  EXPECT_EQ(got, atlas);
  EXPECT_EQ(asked, std::vector<std::string>{"Ball"});
  eng::SpriteAtlasManager::RemoveAtlasRequested(id);
  EXPECT_FALSE(eng::SpriteAtlasManager::HasHandler());
}

}  // namespace
