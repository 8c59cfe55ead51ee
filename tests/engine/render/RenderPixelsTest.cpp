// Draws small scenes offscreen and reads the pixels back: placement, tint, opacity, sorting,
// fills, 9-slices, clipping, the letterbox, the glow and the focus mask, text, screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "support/UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Scenes are built from images, masks, materials and text under the fixture, drawn by Step(), then
// judged by colours read back with PixelAt or CapturePixels, or from a written PNG. Positions are
// canvas units with y up; RenderPixels works on a 1080 x 1920 canvas in a 540 x 960 window, so one
// screen pixel spans two units. A change to a node or material is followed by another Step()
// before it is read. WholeWindow repeats one scene at several window sizes. These colours are
// pure, so a wrong blend or a missing draw moves at least one channel far.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// One colour fills every pixel, so sampling or scaling within the sprite cannot alter the expected
// result. The rect spans the whole texture.
std::shared_ptr<Sprite> SolidSprite(Color c, int w = 8, int h = 8) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = DrawList::ToByte(c.r);
    px[i + 1] = DrawList::ToByte(c.g);
    px[i + 2] = DrawList::ToByte(c.b);
    px[i + 3] = DrawList::ToByte(c.a);
  }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(w, h, std::move(px), "solid");
  s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return s;
}

class RenderPixels : public UiFixture {};

TEST_F(RenderPixels, SpriteIsDrawnWhereItsRectIs) {
  ASSERT_TRUE(render_);
  Image* img = MakeImage("Red", {200, 200}, {300, 400}, kWhite);
  img->setSprite(SolidSprite(kRed));
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({300, 400}), kRed));
  // The rect spans x 200 to 400 and y 300 to 500, so 95 units from the centre is just inside and
  // 110 just outside. The margins of 5 and 10 units keep the reads off the edge pixels.
  EXPECT_TRUE(ColorNear(PixelAt({300 - 95, 400 + 95}), kRed));
  EXPECT_TRUE(ColorNear(PixelAt({300 - 110, 400}), kBlack));
  EXPECT_TRUE(ColorNear(PixelAt({300, 400 + 110}), kBlack));  // y points up: above the rect
}

TEST_F(RenderPixels, TintMultipliesTheSprite) {
  // White times (0, 0, 1) is pure blue; a tint that was ignored would leave white.
  Image* img = MakeImage("Tinted", {200, 200}, {540, 960}, Color(0, 0, 1, 1));
  img->setSprite(SolidSprite(kWhite));
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), kBlue));
}

TEST_F(RenderPixels, CanvasGroupOpacityMultipliesIntoTheSubtree) {
  Node* panel = MakeRect("Panel", {400, 400}, {540, 960});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->setAlpha(0.5f);
  Image* child = MakeImage("White", {400, 400}, {540, 960}, kWhite, panel);
  // Inner sits under Panel, so both groups apply to the red image: 0.5 * 0.5 = 0.25. The sample at
  // x 400 lies outside Inner (490 to 590) and sees the white child alone, at 0.5 over black.
  Node* inner = MakeRect("Inner", {100, 100}, {540, 960}, panel);
  inner->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  MakeImage("Red", {100, 100}, {540, 960}, kRed, inner);
  (void)child;
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({400, 960}), Color(0.5f, 0.5f, 0.5f), 0.03f));
  // 25 % red over the 50 % white-on-black: r = .25 + .5 * .75, g = b = .5 * .75.
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), Color(0.625f, 0.375f, 0.375f), 0.03f));
}

TEST_F(RenderPixels, SortedCanvasDrawsAboveLaterSiblings) {
  Image* red = MakeImage("Red", {300, 300}, {540, 960}, kRed);
  auto* canvas = red->node()->AddComponent<Canvas>();
  // Both images cover the same square and Green comes later, so without the override Green would
  // win. The sorting layer lifts Red above it.
  canvas->setOverrideSorting(true);
  canvas->setSortingLayerName("Pop");
  MakeImage("Green", {300, 300}, {540, 960}, kGreen);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), kRed));
  // The layer name stays set; with the override off it must no longer count, and sibling order
  // decides again.
  canvas->setOverrideSorting(false);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), kGreen));
}

// The image reaches 200 units each way from its centre, so the four samples at 100 units fall in
// the middle of the four quadrants, far from the cut edges.
TEST_F(RenderPixels, RadialFillAtAQuarterCoversOneQuadrant) {
  Image* img = MakeImage("Clock", {400, 400}, {540, 960}, kWhite);
  img->setSprite(SolidSprite(kWhite));
  img->setType(Image::Type::Filled);
  img->setFillMethod(Image::FillMethod::Radial360);
  img->setFillOrigin(Image::RadialBottom);
  img->setFillClockwise(true);
  img->setFillAmount(0.25f);
  Step();
  // Clockwise from the bottom: the lower-left quadrant.
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960 - 100}), kWhite));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 100, 960 - 100}), kBlack));
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960 + 100}), kBlack));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 100, 960 + 100}), kBlack));
  img->setFillClockwise(false);  // counter-clockwise: the lower-right one
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 + 100, 960 - 100}), kWhite));
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960 - 100}), kBlack));
}

TEST_F(RenderPixels, HorizontalFillFromTheRight) {
  // No sprite is set here: the fill has to cut a plain coloured rect too. The bar runs from x 340
  // to 740, and half of it from the right leaves 540 to 740.
  Image* img = MakeImage("Bar", {400, 100}, {540, 960}, kGreen);
  img->setType(Image::Type::Filled);
  img->setFillMethod(Image::FillMethod::Horizontal);
  img->setFillOrigin(Image::OriginRight);
  img->setFillAmount(0.5f);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 + 100, 960}), kGreen));
  EXPECT_TRUE(ColorNear(PixelAt({540 - 100, 960}), kBlack));
}

TEST_F(RenderPixels, NineSliceKeepsItsBordersAtTheirSize) {
  // 30 x 30 texture: a 10-pixel red frame around a green centre.
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool frame = x < 10 || y < 10 || x >= 20 || y >= 20;
      uint8_t* p = &px[(y * 30 + x) * 4];
      p[0] = frame ? 255 : 0, p[1] = frame ? 0 : 255, p[2] = 0, p[3] = 255;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(30, 30, std::move(px));
  s->rect = {0, 0, 30, 30};
  s->border = {10, 10, 10, 10};
  // 10 texture pixels / 0.5 pixels per unit = 20 units.
  s->pixelsPerUnit = 0.5f;  // borders are 20 canvas units
  Image* img = MakeImage("Panel", {600, 200}, {540, 960}, kWhite);
  img->setSprite(s);
  img->setType(Image::Type::Sliced);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 - 300 + 8, 960}), kRed));
  // This sample tells slicing from plain stretching: stretched over 600 units, the 10-pixel frame
  // would be 200 units wide and 40 units in would still be red. Sliced, the frame ends at 20.
  EXPECT_TRUE(ColorNear(PixelAt({540 - 300 + 40, 960}), kGreen));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 250, 960 + 40}), kGreen));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 250, 960 + 100 - 8}), kRed));
}

TEST_F(RenderPixels, NineSlicePiecesAtFractionalPlacesLeaveNoSeam) {
  // A white 9-slice atlas page whose art is kept shrunk for the window (pixels per unit known),
  // placed and sized at fractions of a screen pixel: the pieces must meet with no black line.
  std::vector<uint8_t> px(31 * 31 * 4, 255);
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(31, 31, std::move(px));
  s->texture->pixelsPerUnit = 1;
  s->rect = {0, 0, 31, 31};
  s->border = {11, 11, 9, 9};
  // Each offset moves and resizes the panel by a different fraction, so the joins between pieces
  // land at different places within a screen pixel.
  for (float offset : {0.f, 0.3f, 0.55f, 0.8f, 1.3f}) {
    SCOPED_TRACE(offset);
    // Clears the last round's panel, which could otherwise show white through a seam in this one.
    // The sprite is kept and used again.
    World::Reset();
    Image* img = MakeImage("Panel", {301.7f + offset, 151.3f + offset}, {540.4f + offset, 960.6f - offset}, kWhite);
    img->setSprite(s);
    img->setType(Image::Type::Sliced);
    Step();
    Pixels p = Renderer::CapturePixels();
    Vec2 mid = Screen::CanvasToWindow({540.4f + offset, 960.6f - offset});
    int cx = static_cast<int>(mid.x), cy = static_cast<int>(mid.y);
    // The panel is about 151 x 76 screen pixels. Reaching 70 and 32 from the middle stays some 5
    // pixels inside its outline, where blended edge pixels would not be white.
    for (int x = cx - 70; x <= cx + 70; ++x) EXPECT_TRUE(ColorNear(p.At(x, cy), kWhite)) << "column " << x;
    for (int y = cy - 32; y <= cy + 32; ++y) EXPECT_TRUE(ColorNear(p.At(cx, y), kWhite)) << "row " << y;
  }
}

TEST_F(RenderPixels, MaskClipsTheContent) {
  // The view spans 200 units, 100 each way, while the content reaches 400 each way. At 90 the
  // content shows; at 120 only the mask can have removed it.
  Node* view = MakeRect("Viewport", {200, 200}, {540, 960});
  view->AddComponent<RectMask>();
  MakeImage("Content", {800, 800}, {540, 960}, kGreen, view);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 + 90, 960}), kGreen));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 120, 960}), kBlack));
  EXPECT_TRUE(ColorNear(PixelAt({540, 960 - 120}), kBlack));
}

TEST_F(RenderPixels, GlowMaterialDrawsAHaloInItsColourAroundTheSprite) {
  Image* img = MakeImage("Tube", {100, 100}, {540, 960}, kWhite);
  img->setSprite(SolidSprite(kWhite, 50, 50));  // 2 canvas units per texture pixel
  auto mat = Material::Create(Material::kGlow);
  mat->SetColor("_GlowColor", kGreen);
  mat->SetFloat("_GlowWidth", 0);
  img->setMaterial(mat);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540 + 56, 960}), kBlack));  // no glow at width 0
  // The material is changed after it was given to the image, and the next frame must show it. 5
  // texture pixels at 2 units each make a halo 10 units wide, from 50 to 60 units off the centre.
  mat->SetFloat("_GlowWidth", 5);
  Step();
  // These lie 3 and 7 units beyond the sprite's edge, both within the 10-unit halo; the sample at
  // 70 is 20 units out and must be clear.
  Color near = PixelAt({540 + 53, 960}), far = PixelAt({540 + 57, 960});
  EXPECT_GT(near.g, 0.5f);
  EXPECT_GT(far.g, 0.05f);
  EXPECT_LT(far.g, near.g);  // fading away from the outline
  EXPECT_LT(near.r, 0.1f);
  EXPECT_TRUE(ColorNear(PixelAt({540 + 70, 960}), kBlack));  // past the width
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), kWhite));  // the sprite stays on top
}

TEST_F(RenderPixels, FocusMaskDimsAllButItsHoles) {
  MakeImage("Below", {1080, 1920}, {540, 960}, kWhite);
  // Black at 0.6 over white leaves 0.4, the grey expected wherever the mask has no hole.
  Image* dim = MakeImage("Dim", {1080, 1920}, {540, 960}, Color(0, 0, 0, 0.6f));
  auto mat = Material::Create(Material::kFocusMask);
  mat->SetVector("_Center", {0, 0, 0, 0});  // local units: the centre of the screen
  // Width and height are half-sizes: this hole reaches 100 units sideways and 60 up and down. The
  // second, with 50 for all three values, is a circle about (840, 360).
  mat->SetFloat("_Width", 100);
  mat->SetFloat("_Height", 60);
  mat->SetFloat("_Ellipse", 20);
  mat->SetVector("_Center2", {300, -600, 0, 0});
  mat->SetFloat("_Width2", 50);
  mat->SetFloat("_Height2", 50);
  mat->SetFloat("_Ellipse2", 50);
  dim->setMaterial(mat);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), kWhite));
  EXPECT_TRUE(ColorNear(PixelAt({540 + 300, 960 - 600}), kWhite));
  EXPECT_TRUE(ColorNear(PixelAt({100, 200}), Color(0.4f, 0.4f, 0.4f), 0.03f));
  // With a corner radius of 20 the corner's circle is centred at (80, 40). The point (99, 59) is
  // 19 off on both axes, about 26.9 away, so it is dimmed; (90, 50) is about 14.1 away, so it is
  // clear.
  EXPECT_TRUE(ColorNear(PixelAt({540 + 99, 960 + 59}), Color(0.4f, 0.4f, 0.4f), 0.08f));  // rounded corner
  EXPECT_TRUE(ColorNear(PixelAt({540 + 90, 960 + 50}), kWhite, 0.05f));
  // Closing the holes dims everything; half-sizes of 3000 clear the whole screen.
  mat->SetFloat("_Width", 0);
  mat->SetFloat("_Height", 0);
  mat->SetFloat("_Width2", 0);
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({540, 960}), Color(0.4f, 0.4f, 0.4f), 0.03f));
  mat->SetFloat("_Width", 3000);
  mat->SetFloat("_Height", 3000);
  // The read near the corner is 530 and 950 units from the centre, well within 3000.
  Step();
  EXPECT_TRUE(ColorNear(PixelAt({10, 10}), kWhite));
}

TEST_F(RenderPixels, TextDrawsInsideItsRectInItsColour) {
  Node* n = MakeRect("Label", {600, 120}, {540, 960});
  auto* t = n->AddComponent<Text>();
  t->setFontSize(96);
  t->setText("<color=#00FF00>MMMM</color>");
  t->setAlignment(TextAnchor::MiddleCenter);
  Step();
  Pixels p = Renderer::CapturePixels();
  int green = 0, outside = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      Color c = p.At(x, y);
      // Skips the background and the faint edges of letters, so only strongly drawn pixels are
      // counted and checked.
      if (c.g < 0.5f) continue;
      // Half a pixel is added to map the pixel's centre rather than its corner.
      Vec2 canvas = Screen::WindowToCanvas({x + 0.5f, y + 0.5f});
      if (std::abs(canvas.x - 540) <= 300 && std::abs(canvas.y - 960) <= 60) ++green; else ++outside;
      // White letters would pass the green test as well; low red proves that the colour tag was
      // applied.
      EXPECT_LT(c.r, 0.2f);
    }
  EXPECT_GT(green, 500);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderPixels, OutlinedTextHasADarkRimAroundLightLetters) {
  // Red covers the black clear colour, which would count as dark. Red blended with white keeps its
  // red channel high, so dark pixels can come only from the outline.
  MakeImage("Back", {1080, 1920}, {540, 960}, kRed);
  Node* n = MakeRect("Count", {600, 200}, {540, 960});
  auto* t = n->AddComponent<Text>();
  t->setFontSize(120);
  t->setBold(true);
  t->setAlignment(TextAnchor::MiddleCenter);
  t->setText("88");
  // Captures afresh on each call, so the counts belong to the latest Step().
  auto count = [&](auto pred) {
    Pixels p = Renderer::CapturePixels();
    int k = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) k += pred(p.At(x, y)) ? 1 : 0;
    return k;
  };
  auto dark = [](Color c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.25f; };
  auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  Step();
  EXPECT_EQ(count(dark), 0);
  EXPECT_GT(count(white), 200);
  t->setOutline(true, Color(0.05f, 0.05f, 0.1f, 1), 4);
  Step();
  EXPECT_GT(count(dark), 200);
  EXPECT_GT(count(white), 100);
}

TEST_F(RenderPixels, ScreenshotRequestWritesAPngOfTheFrame) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tulvanor_shots_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Screenshots::SetDirectory(dir.string());
  MakeImage("Red", {1080, 1920}, {540, 960}, kRed);
  Screenshots::Request("../escape");  // stays inside the folder
  Step();
  // The slash in the requested name becomes an underscore, so the name cannot climb to the parent
  // folder.
  std::filesystem::path file = dir / ".._escape.png";
  ASSERT_TRUE(std::filesystem::exists(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  // The picture has the window's size in pixels, not the canvas's 1080 x 1920.
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  SDL_FreeSurface(s);
  // Capture writes at once to the path it is given, with no request and no further Step().
  EXPECT_TRUE(Renderer::Capture((dir / "direct.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "direct.png"));
  std::filesystem::remove_all(dir);
}

// Windows of other aspects than 9:16 get a canvas of their own aspect: stretched UI reaches every
// edge, centred UI stays centred, and no pixel is left to the clear colour or a bar.
struct AspectCase {
  int w, h;
};
class WholeWindow : public UiFixture, public testing::WithParamInterface<AspectCase> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be read here
  // to size the window.
  WholeWindow() : UiFixture(GetParam().w, GetParam().h) {}
};

TEST_P(WholeWindow, StretchedArtReachesEveryEdgeAndCentredArtStaysCentred) {
  // The zero size and position do not matter, as SetStretched() ties the image to the whole
  // canvas.
  Image* back = MakeImage("Wallpaper", {0, 0}, {0, 0}, kRed);
  back->rect().SetStretched();
  Node* top = Node::Create("TopBar");
  // Both anchors lie on the top edge and span its width. With the pivot at the top and a size
  // delta of (0, 100), the bar is exactly as wide as the canvas and hangs 100 units down.
  top->rect().setAnchors({0, 1}, {1, 1});
  top->rect().setPivot({0.5f, 1});
  top->rect().setSizeDelta({0, 100});
  top->AddComponent<Image>()->setColor(kGreen);
  Node* mid = Node::Create("Centre");
  mid->rect().SetCentered({200, 200});
  mid->AddComponent<Image>()->setColor(kBlue);
  Step();
  Pixels p = Renderer::CapturePixels();
  const int W = GetParam().w, H = GetParam().h;
  ASSERT_EQ(p.width, W);
  ASSERT_EQ(p.height, H);
  // Captured rows run downwards, so row 0 is the top. The first and last columns and rows are
  // where a bar or a rounding gap would show.
  for (int x : {0, W / 2, W - 1}) {
    EXPECT_TRUE(ColorNear(p.At(x, 0), kGreen)) << "top edge at x " << x;
    EXPECT_TRUE(ColorNear(p.At(x, H - 1), kRed)) << "bottom edge at x " << x;
  }
  EXPECT_TRUE(ColorNear(p.At(0, H * 3 / 4), kRed));
  EXPECT_TRUE(ColorNear(p.At(W - 1, H * 3 / 4), kRed));
  EXPECT_TRUE(ColorNear(p.At(W / 2, H / 2), kBlue));
  // The centred square keeps its shape: as wide as it is tall on the screen.
  int wide = 0, tall = 0;
  for (int x = 0; x < W; ++x) wide += ColorNear(p.At(x, H / 2), kBlue) ? 1 : 0;
  for (int y = 0; y < H; ++y) tall += ColorNear(p.At(W / 2, y), kBlue) ? 1 : 0;
  EXPECT_NEAR(wide, tall, 2);
  // The scale is the same on both axes: 200 units are 100 pixels at 540 x 960 (scale 0.5) and 50
  // at 800 x 480 (scale 0.25). The tolerance of 2 allows for edges that fall inside a pixel.
  EXPECT_NEAR(wide, 200 * Screen::canvasScale(), 2);
}

// 9:16 itself, a taller window, a wider one and a landscape one, so the canvas grows in height in
// one case and in width in others.
INSTANTIATE_TEST_SUITE_P(Aspects, WholeWindow,
                         testing::Values(AspectCase{540, 960}, AspectCase{450, 975}, AspectCase{720, 960},
                                         AspectCase{800, 480}),
                         [](const auto& info) {
                           // GoogleTest needs unique names of letters, digits and underscores, so
                           // sizes are joined with an x; listing the same size twice would clash.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
