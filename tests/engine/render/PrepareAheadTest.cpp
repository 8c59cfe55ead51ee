// Pages decoded while the game draws are taken in by the renderer before their first draw, a band
// of rows a frame, so that the frame a scene first shows them in uploads nothing big: a page taken
// in ahead draws exactly as one uploaded at its draw, a page drawn before it is all in is taken in
// whole then, and a page dropped while it waits costs nothing.
#include <gtest/gtest.h>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SpriteSheet.h"
#include "support/UiFixture.h"

using namespace eng;

namespace {

// Shown at half size in the 540-wide window (one texel a canvas unit): 550 rows of 512 to make,
// two source rows each, so 256 rows (kPreparePixels over 1024 x 2) a band: three bands.
constexpr int kPageW = 1024, kPageH = 1100;
constexpr int kBands = 3;

std::vector<uint8_t> PagePixels() {
  std::vector<uint8_t> px(static_cast<size_t>(kPageW) * kPageH * 4);
  for (int y = 0; y < kPageH; ++y)
    for (int x = 0; x < kPageW; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kPageW + x) * 4];
      p[0] = static_cast<uint8_t>(x * 7 + y), p[1] = static_cast<uint8_t>(y * 3), p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = (x / 64 + y / 64) % 3 == 0 ? 0 : 255;  // clear squares: not opaque
    }
  return px;
}

const std::vector<uint8_t>& StoredPage() {
  static const std::vector<uint8_t> sheet = SpriteSheet::Encode(
      {SpriteFrame("Page", {0, 0, kPageW, kPageH})}, ImageCodec::EncodePng(kPageW, kPageH, PagePixels()));
  return sheet;
}

class PrepareAhead : public UiFixture {
 protected:
  std::shared_ptr<Sprite> Decode() {
    std::string error;
    auto sprites = SpriteSheet::Decode("Pages", StoredPage(), error);
    EXPECT_TRUE(sprites) << error;
    return sprites ? sprites->front() : nullptr;
  }
  SdlRenderer& Sdl() { return static_cast<SdlRenderer&>(render_->renderer()); }
  void Show(const std::shared_ptr<Sprite>& page) {
    Image* img = MakeImage("Page", {kPageW, kPageH}, {540, 960}, Color::White());
    img->setSprite(page);
  }
  // The page drawn in a fresh frame with every command drawn.
  Pixels Drawn() {
    Sdl().setFrameReuse(false);
    Step();
    return Renderer::CapturePixels();
  }
};

TEST_F(PrepareAhead, APageIsTakenInABandAFrameAndDrawsAsOneUploadedAtItsDraw) {
  // As drawn without being taken in ahead: uploaded at its first draw.
  Pixels atDraw;
  {
    auto page = Decode();
    ASSERT_TRUE(page);
    Renderer::ClearAhead();
    Show(page);
    atDraw = Drawn();
    World::Reset();
  }
  Step();
  const int before = Sdl().uploadedTextureCount();
  auto page = Decode();
  ASSERT_TRUE(page);
  EXPECT_EQ(Renderer::WaitingAheadCount(), 1u);
  for (int i = 1; i < kBands; ++i) {
    Step();
    EXPECT_FALSE(page->texture->PixelsReleased()) << "band " << i << " of " << kBands;
    EXPECT_EQ(Sdl().uploadedTextureCount(), before);
  }
  Step();
  EXPECT_TRUE(page->texture->PixelsReleased()) << "all in: the decoded pixels go";
  EXPECT_EQ(Sdl().uploadedTextureCount(), before + 1);
  EXPECT_EQ(Renderer::WaitingAheadCount(), 0u);

  Show(page);
  const Pixels ahead = Drawn();
  EXPECT_EQ(MaxChannelDifference(ahead, atDraw), 0);
  EXPECT_EQ(Sdl().uploadedTextureCount(), before + 1) << "nothing uploaded at the draw";
}

TEST_F(PrepareAhead, APageDrawnBeforeItIsAllInIsTakenInWholeAtItsDraw) {
  Pixels atDraw;
  {
    auto page = Decode();
    Renderer::ClearAhead();
    Show(page);
    atDraw = Drawn();
    World::Reset();
  }
  Step();
  auto page = Decode();
  ASSERT_TRUE(page);
  Step();  // one band in
  Show(page);
  const Pixels drawn = Drawn();
  EXPECT_EQ(MaxChannelDifference(drawn, atDraw), 0);
  EXPECT_TRUE(page->texture->PixelsReleased());
  Step();
  EXPECT_EQ(Renderer::WaitingAheadCount(), 0u) << "nothing left to take in";
}

TEST_F(PrepareAhead, APageDroppedWhileItWaitsCostsNothing) {
  Step();
  const int before = Sdl().uploadedTextureCount();
  {
    auto page = Decode();
    Step();  // one band in
  }
  auto other = Decode();  // queued behind the dropped one
  for (int i = 0; i < kBands; ++i) Step();
  EXPECT_TRUE(other->texture->PixelsReleased());
  EXPECT_EQ(Sdl().uploadedTextureCount(), before + 1) << "only the page that is still held";
  EXPECT_EQ(Renderer::WaitingAheadCount(), 0u);
}

}  // namespace
