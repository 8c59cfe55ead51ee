// The board after a window resize: the art's decoded pixels went with its first upload, so the
// resize decodes them again from the package. The board must look exactly as it does drawn from
// pages decoded afresh, and the pages must be let go again.
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteSheet.h"
#include "support/GameSceneFixture.h"

namespace {

class ResizeRedrawTest : public GameSceneFixture {
 protected:
  void SetUp() override { BringUpServices(); }

  void ResizeWindow(int w, int h) {
    app_.RemoveSystem(render_.get());
    render_.reset();
    render_ = std::make_unique<eng::RenderSystem>(eng::SdlRenderer::CreateOffscreen(w, h));
    app_.AddSystem(render_.get());
  }

  // The page of a location, decoded once more from its stored bytes.
  static std::shared_ptr<eng::Texture> FreshPage(const std::string& location) {
    std::string error;
    auto bytes = ResourceComponent::GetPackage()->LoadAssetNow<eng::BinaryAsset>(location, error);
    EXPECT_TRUE(bytes) << error;
    if (!bytes) return nullptr;
    auto sprites = eng::SpriteSheet::Decode(location, bytes->bytes(), error);
    EXPECT_TRUE(sprites) << error;
    return sprites ? sprites->front()->texture : nullptr;
  }
};

TEST_F(ResizeRedrawTest, TheBoardDrawnAfterAResizeMatchesTheBoardFromFreshlyDecodedPages) {
  StoreLayout({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {4, 3}, {2, 1, 0}}, 5);
  ArchiveDataHelper::SetGameLevelId(9);  // past the guided first levels: nothing moves once settled
  LoadGame();
  StepSeconds(2);
  auto& atlases = SpriteAtlasComponent::Instance->atlasDict;
  ASSERT_TRUE(atlases.count("Ball") && atlases.count("Tube"));
  std::shared_ptr<eng::Texture> balls = atlases["Ball"]->GetSprite(atlases["Ball"]->SpriteNames().front())->texture;
  EXPECT_TRUE(balls->PixelsReleased()) << "the ball page went with its upload";

  ResizeWindow(720, 1280);
  StepSeconds(1);
  const eng::Pixels resized = eng::Renderer::CapturePixels();
  Step();
  ASSERT_TRUE(eng::Renderer::CapturePixels().rgba == resized.rgba) << "the board is still: frames can be compared";
  EXPECT_TRUE(balls->PixelsReleased()) << "and went again with the upload at the new size";

  // Every sprite of the board's atlases onto pages decoded afresh, never let go.
  for (const std::string location : {"Ball", "Tube", "Effects", "UI"}) {
    auto it = atlases.find(location);
    if (it == atlases.end()) continue;
    auto page = FreshPage(location);
    ASSERT_TRUE(page);
    for (const std::string& name : it->second->SpriteNames()) it->second->GetSprite(name)->texture = page;
  }
  Step();
  const eng::Pixels fresh = eng::Renderer::CapturePixels();
  EXPECT_TRUE(fresh.rgba == resized.rgba) << "the resized board looks as it does from fresh pages";
}

}  // namespace
