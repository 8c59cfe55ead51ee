// Art that can be made again (a page decoded from its stored bytes, a text run) lets go of its
// pixels once the renderer holds its own copy. Drawn again at another window size it must look as
// freshly made art does; glow art must read the same shape from it; art made at run time keeps its
// pixels; and a source that cannot make them again leaves the art undrawn and says so.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/render/GlowArt.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTextureCache.h"
#include "support/UiFixture.h"

using namespace eng;

namespace {

constexpr int kPageW = 96, kPageH = 64;

// A disc with a colour ramp across it on a clear page: downscaling, alpha edges and the glow's
// shape all depend on every pixel.
std::vector<uint8_t> DiscPixels() {
  std::vector<uint8_t> px(static_cast<size_t>(kPageW) * kPageH * 4, 0);
  for (int y = 0; y < kPageH; ++y)
    for (int x = 0; x < kPageW; ++x) {
      const float dx = x - kPageW / 2.f + 0.5f, dy = y - kPageH / 2.f + 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      uint8_t* p = &px[(static_cast<size_t>(y) * kPageW + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / kPageW);
      p[1] = static_cast<uint8_t>(y * 255 / kPageH);
      p[2] = 160;
      p[3] = static_cast<uint8_t>(std::clamp(28.f - d, 0.f, 1.f) * 255);
    }
  return px;
}

// The page as the package's loader makes it: a stored sheet decoded into sprites.
std::shared_ptr<Sprite> DecodedDisc() {
  const std::vector<uint8_t> png = ImageCodec::EncodePng(kPageW, kPageH, DiscPixels());
  const std::vector<uint8_t> sheet =
      SpriteSheet::Encode({SpriteFrame("Disc", {0, 0, kPageW, kPageH})}, png);
  std::string error;
  auto sprites = SpriteSheet::Decode("Discs", sheet, error);
  EXPECT_TRUE(sprites) << error;
  return sprites ? sprites->front() : nullptr;
}

int PixelsUnlike(const Pixels& p, Color background) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += !ColorNear(p.At(x, y), background, 0.01f);
  return n;
}

class ReleasedPixels : public UiFixture {
 protected:
  // The window at another size: everything is uploaded again, at the new size.
  void ResizeWindow(int w, int h) {
    app_.RemoveSystem(render_.get());
    render_.reset();
    render_ = std::make_unique<RenderSystem>(SdlRenderer::CreateOffscreen(w, h));
    app_.AddSystem(render_.get());
  }
};

TEST_F(ReleasedPixels, APageLetGoAfterItsUploadIsDrawnAtAnotherSizeAsAFreshDecodeIs) {
  auto disc = DecodedDisc();
  ASSERT_TRUE(disc);
  const std::vector<uint8_t> decoded = disc->texture->Pixels();
  disc->texture->pixelsPerUnit = 1;  // shown at half its size in a 540-wide window
  Image* img = MakeImage("Disc", {300, 200}, {540, 960}, Color::White());
  img->setSprite(disc);
  Step();
  EXPECT_TRUE(disc->texture->PixelsReleased()) << "the renderer holds the page: its pixels can go";

  ResizeWindow(720, 1280);
  Step();
  const Pixels again = Renderer::CapturePixels();
  EXPECT_TRUE(disc->texture->PixelsReleased()) << "let go again after the second upload";
  EXPECT_GT(PixelsUnlike(again, PixelAt({20, 20})), 5000) << "the page is drawn";

  auto fresh = DecodedDisc();
  fresh->texture->pixelsPerUnit = 1;
  img->setSprite(fresh);
  Step();
  const Pixels control = Renderer::CapturePixels();
  EXPECT_TRUE(again.rgba == control.rgba) << "the page made again draws as a fresh decode does";
  EXPECT_EQ(disc->texture->Pixels(), decoded) << "read once more, the pixels are the decoded ones";
}

TEST_F(ReleasedPixels, TextLetGoAfterItsUploadIsDrawnAtAnotherSizeAsFreshTextIs) {
  auto label = [this](const std::string& name) {
    Node* n = MakeRect(name, {900, 200}, {540, 960});
    auto* t = n->AddComponent<Text>();
    t->setFontSize(80);
    t->setText("Level 12 <b>关卡</b> 4,096");
    t->setAlignment(TextAnchor::MiddleCenter);
    return n;
  };
  TextTextureCache::Clear();
  Node* first = label("First");
  Step();
  EXPECT_GT(TextTextureCache::Count(), 0u);
  ResizeWindow(720, 1280);
  Step();
  const Pixels again = Renderer::CapturePixels();
  EXPECT_GT(PixelsUnlike(again, PixelAt({20, 20})), 500) << "the text is drawn";

  first->SetActive(false);
  TextTextureCache::Clear();  // the second label's runs are rasterised anew
  label("Second");
  Step();
  const Pixels control = Renderer::CapturePixels();
  EXPECT_TRUE(again.rgba == control.rgba) << "text made again draws as freshly rasterised text does";
}

// Runs are made again by their look: plain runs white for tinting, outlined runs with both colours.
TEST(ReleasedTextRuns, EveryKindOfRunIsMadeAgainPixelForPixel) {
  struct Case {
    const char* name;
    const char* text;
    bool bold;
    bool outlined;
  };
  const Case cases[] = {
      {"plain", "Chips 1,250", false, false},
      {"synthesised bold", "Chips 1,250", true, false},
      {"outlined", "+50", false, true},
      {"fallback glyphs", "提现 $10", false, false},
  };
  TextTextureCache::Clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextRun run;
    run.text = c.text;
    run.pixelSize = 40;
    run.synthBold = c.bold;
    run.color = Color{1, 0.8f, 0.2f, 1};
    TextOutline outline;
    outline.enabled = c.outlined;
    outline.width = 3;
    auto tex = TextTextureCache::Get(run, outline);
    ASSERT_TRUE(tex);
    const std::vector<uint8_t> drawn = tex->Pixels();
    ASSERT_TRUE(tex->ReleasePixels());
    EXPECT_TRUE(tex->PixelsReleased());
    EXPECT_EQ(tex->Pixels(), drawn);
    EXPECT_FALSE(tex->PixelsReleased());
  }
  TextTextureCache::Clear();
}

TEST_F(ReleasedPixels, ArtMadeAtRunTimeKeepsItsPixelsThroughItsUpload) {
  std::vector<uint8_t> px(16 * 16 * 4, 200);
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(16, 16, px, "made");
  s->texture->pixelsPerUnit = 1;
  s->rect = {0, 0, 16, 16};
  MakeImage("Made", {160, 160}, {540, 960}, Color::White())->setSprite(s);
  Step();
  EXPECT_FALSE(s->texture->ReleasePixels()) << "nothing could make them again";
  EXPECT_FALSE(s->texture->PixelsReleased());
  EXPECT_EQ(s->texture->Pixels(), px);
}

TEST_F(ReleasedPixels, ASourceThatCannotMakeThePixelsAgainLeavesTheArtUndrawnAndSaysSo) {
  auto disc = DecodedDisc();
  ASSERT_TRUE(disc);
  disc->texture->pixelsPerUnit = 1;
  disc->texture->SetPixelSource([] { return std::vector<uint8_t>(); });  // the stored bytes are gone
  Image* img = MakeImage("Disc", {300, 200}, {540, 960}, Color::White());
  img->setSprite(disc);
  Step();
  ASSERT_TRUE(disc->texture->PixelsReleased());
  LogCapture log;
  ResizeWindow(720, 1280);
  Step(2);
  EXPECT_EQ(PixelsUnlike(Renderer::CapturePixels(), PixelAt({20, 20})), 0) << "nothing half-drawn";
  EXPECT_EQ(log.Count("Texture Discs could not be made again"), 1) << "said once, not every frame";
  EXPECT_TRUE(disc->texture->Pixels().empty());
}

TEST(ReleasedPages, GlowReadsTheSameShapeFromAPageLetGoAndLetsItGoAgain) {
  GlowArt::ClearCache();
  auto kept = DecodedDisc();
  ASSERT_TRUE(kept);
  const GlowTexture fromKept = GlowArt::Get(*kept, 6);
  ASSERT_TRUE(fromKept.texture);
  GlowArt::ClearCache();
  auto released = DecodedDisc();
  ASSERT_TRUE(released->texture->ReleasePixels());
  const GlowTexture fromReleased = GlowArt::Get(*released, 6);
  ASSERT_TRUE(fromReleased.texture);
  EXPECT_EQ(fromReleased.texture->Pixels(), fromKept.texture->Pixels());
  EXPECT_TRUE(released->texture->PixelsReleased()) << "the page read for the glow goes again";
  GlowArt::ClearCache();
}

}  // namespace
