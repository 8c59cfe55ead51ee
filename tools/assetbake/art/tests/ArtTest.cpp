// Checks on the generated art: every name the game asks for exists with the right atlas and size,
// images are sane (alpha, straight colour, clean 9-slices), ball colours and symbols stay apart on
// every wallpaper, and every sound is a clean, well-formed clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include <unistd.h>

#include "Art.h"
#include "ArtNames.h"
#include "Palette.h"

namespace art {
namespace {

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sprites_ = new std::vector<SpriteOut>(GenerateSprites());
    sounds_ = new std::vector<SoundOut>(GenerateSounds());
    byName_ = new std::map<std::string, const SpriteOut*>();
    for (const auto& s : *sprites_) (*byName_)[s.name] = &s;
  }
  static void TearDownTestSuite() {
    delete byName_;
    delete sprites_;
    delete sounds_;
  }
  static const SpriteOut& Sprite(const std::string& name) {
    auto it = byName_->find(name);
    if (it == byName_->end()) throw std::runtime_error("missing sprite " + name);
    return *it->second;
  }
  static const uint8_t* Px(const SpriteOut& s, int x, int y) { return &s.rgba[(static_cast<size_t>(y) * s.width + x) * 4]; }

  static std::vector<SpriteOut>* sprites_;
  static std::vector<SoundOut>* sounds_;
  static std::map<std::string, const SpriteOut*>* byName_;
};

std::vector<SpriteOut>* ArtTest::sprites_ = nullptr;
std::vector<SoundOut>* ArtTest::sounds_ = nullptr;
std::map<std::string, const SpriteOut*>* ArtTest::byName_ = nullptr;

std::vector<ExpectedSprite> AllExpected() {
  auto v = PatternSprites();
  auto ui = UiSprites();
  v.insert(v.end(), ui.begin(), ui.end());
  return v;
}

// ---- Names, atlases, sizes ----

TEST_F(ArtTest, EveryExpectedSpriteExistsInItsAtlasAtItsNativeSize) {
  for (const auto& e : AllExpected()) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(byName_->count(e.name));
    const SpriteOut& s = Sprite(e.name);
    EXPECT_EQ(s.atlas, e.atlas);
    EXPECT_NEAR(s.width / s.pixelsPerUnit, e.unitsW, 1.0);
    EXPECT_NEAR(s.height / s.pixelsPerUnit, e.unitsH, 1.0);
  }
}

TEST_F(ArtTest, NamesAreUniqueAndNothingUnlistedIsProduced) {
  std::set<std::string> expected;
  for (const auto& e : AllExpected()) EXPECT_TRUE(expected.insert(e.name).second) << "listed twice: " << e.name;
  std::set<std::string> seen;
  for (const auto& s : *sprites_) {
    EXPECT_TRUE(seen.insert(s.name).second) << "produced twice: " << s.name;
    EXPECT_TRUE(expected.count(s.name)) << "not in the name lists: " << s.name;
  }
}

TEST_F(ArtTest, AtlasesAreTheGamesOwnOrTheTwoExtraOnes) {
  const std::set<std::string> atlases = {"", "Ball", "Tube", "SkinIcons", "RewardIcons", "PropIcons", "GuessBalls",
                                         "UI", "Effects"};
  for (const auto& s : *sprites_) EXPECT_TRUE(atlases.count(s.atlas)) << s.name << " in " << s.atlas;
  // Wallpapers and glow halos are loaded as single assets by their names.
  for (int k = 0; k < kSkinCount; ++k) {
    EXPECT_EQ(Sprite("Wallpaper_" + std::to_string(k)).atlas, "");
    EXPECT_EQ(Sprite("Tube_" + std::to_string(k)).atlas, "");
  }
}

TEST_F(ArtTest, CorksMatchTheCorkSizes) {
  for (int k = 0; k < kSkinCount; ++k) {
    const SpriteOut& c = Sprite("Tube_" + std::to_string(k) + "_Cork");
    EXPECT_EQ(c.width, kCorkSize.at(k));
    EXPECT_EQ(c.height, kCorkSize.at(k));
  }
}

TEST_F(ArtTest, WallpapersAreStoredAtHalfResolutionAndFullyOpaque) {
  for (int k = 0; k < kSkinCount; ++k) {
    const SpriteOut& w = Sprite("Wallpaper_" + std::to_string(k));
    EXPECT_EQ(w.width, 540);
    EXPECT_EQ(w.height, 960);
    EXPECT_FLOAT_EQ(w.pixelsPerUnit, 0.5f);
    size_t translucent = 0;
    for (size_t i = 3; i < w.rgba.size(); i += 4) translucent += w.rgba[i] != 255;
    EXPECT_EQ(translucent, 0u) << w.name;
  }
}

// ---- Pixels ----

TEST_F(ArtTest, EveryImageHasPixelsAndVisibleAlpha) {
  for (const auto& s : *sprites_) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.rgba.size(), static_cast<size_t>(s.width) * s.height * 4);
    size_t visible = 0;
    for (size_t i = 3; i < s.rgba.size(); i += 4) visible += s.rgba[i] > 32;
    EXPECT_GT(visible, s.rgba.size() / 4 / 50) << "almost empty";
  }
}

TEST_F(ArtTest, ColourIsStraightNotPremultiplied) {
  // The glow particle is pure white at every opacity; premultiplied output would darken its edge.
  const SpriteOut& g = Sprite("Particle_Glow");
  int checked = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const uint8_t* p = Px(g, x, y);
      if (p[3] > 20 && p[3] < 200) {
        EXPECT_GE(p[0], 250);
        EXPECT_GE(p[1], 250);
        EXPECT_GE(p[2], 250);
        ++checked;
      }
    }
  EXPECT_GT(checked, 100);
}

TEST_F(ArtTest, BallsAreRoundWithOpaqueCentresAndClearCorners) {
  for (const auto& e : PatternSprites()) {
    if (e.atlas != "Ball") continue;
    SCOPED_TRACE(e.name);
    const SpriteOut& b = Sprite(e.name);
    EXPECT_EQ(Px(b, b.width / 2, b.height / 2)[3], 255);
    for (auto [x, y] : {std::pair{0, 0}, {b.width - 1, 0}, {0, b.height - 1}, {b.width - 1, b.height - 1}})
      EXPECT_EQ(Px(b, x, y)[3], 0);
    double cover = 0;
    for (size_t i = 3; i < b.rgba.size(); i += 4) cover += b.rgba[i] / 255.0;
    cover /= b.width * b.height;
    EXPECT_GT(cover, 0.5);
    EXPECT_LT(cover, 0.85);
  }
}

TEST_F(ArtTest, TubeFrontIsMostlyClearAndTheGlowIsAnOutline) {
  for (int k = 0; k < kSkinCount; ++k) {
    SCOPED_TRACE(k);
    const std::string t = "Tube_" + std::to_string(k);
    const SpriteOut& front = Sprite(t + "_Front");
    // Inside the glass, where the balls sit, the front must let them show.
    double alpha = 0;
    int n = 0;
    for (int y = 40; y < 320; ++y)
      for (int x = 24; x < 76; ++x, ++n) alpha += Px(front, x, y)[3] / 255.0;
    EXPECT_LT(alpha / n, 0.2);
    const SpriteOut& back = Sprite(t + "_Back");
    EXPECT_GT(Px(back, 50, 200)[3], 0);
    EXPECT_LT(Px(back, 50, 200)[3], 200) << "the back wall is glass, not a solid fill";
    const SpriteOut& glow = Sprite(t);
    const int m = static_cast<int>(kGlowMargin);
    EXPECT_LT(Px(glow, 50 + m, 180 + m)[3], 40) << "the glow's inside stays clear";
    EXPECT_GT(Px(glow, 6 + m, 180 + m)[3], 120) << "the glow is bright on the wall";
  }
}

// Middle columns of a 9-slice are stretched sideways, so they must all be the same; middle rows
// are stretched downwards, so neighbouring rows must not hold any edge.
TEST_F(ArtTest, NineSlicesStretchCleanly) {
  int sliced = 0;
  for (const auto& s : *sprites_) {
    const SpriteBorder& b = s.border;
    if (!b.left && !b.right && !b.top && !b.bottom) continue;
    SCOPED_TRACE(s.name);
    ++sliced;
    ASSERT_LE(b.left + b.right, s.width);
    ASSERT_LE(b.top + b.bottom, s.height);
    int worstColumn = 0, worstRow = 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = b.left + 1; x < s.width - b.right; ++x)
        for (int c = 0; c < 4; ++c)
          worstColumn = std::max(worstColumn, std::abs(Px(s, x, y)[c] - Px(s, b.left, y)[c]));
    for (int y = b.top + 1; y < s.height - b.bottom; ++y)
      for (int x = 0; x < s.width; ++x)
        for (int c = 0; c < 4; ++c) worstRow = std::max(worstRow, std::abs(Px(s, x, y)[c] - Px(s, x, y - 1)[c]));
    EXPECT_LE(worstColumn, 3);
    EXPECT_LE(worstRow, 8);
  }
  EXPECT_GT(sliced, 20);
}

// ---- Colours ----

struct Lab {
  double l, a, b;
};

Lab ToLab(double r, double g, double b) {
  auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  r = lin(r), g = lin(g), b = lin(b);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// The mean colour of a ball laid over a background colour, over the ball's own square.
Lab MeanOver(const SpriteOut& s, const double bg[3]) {
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + x) * 4];
      const double a = p[3] / 255.0;
      for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0 * a + bg[c] * (1 - a);
    }
  const double n = static_cast<double>(s.width) * s.height;
  return ToLab(sum[0] / n, sum[1] / n, sum[2] / n);
}

// What shows behind a ball: the wallpaper's board area seen through the tube's back wall.
void BoardBackground(const SpriteOut& wallpaper, const SpriteOut& back, double out[3]) {
  double w[3] = {0, 0, 0};
  int n = 0;
  for (int y = wallpaper.height * 30 / 100; y < wallpaper.height * 75 / 100; ++y)
    for (int x = 0; x < wallpaper.width; x += 2, ++n)
      for (int c = 0; c < 3; ++c) w[c] += wallpaper.rgba[(static_cast<size_t>(y) * wallpaper.width + x) * 4 + c] / 255.0;
  const uint8_t* p = &back.rgba[(static_cast<size_t>(200) * back.width + 50) * 4];
  const double a = p[3] / 255.0;
  for (int c = 0; c < 3; ++c) out[c] = p[c] / 255.0 * a + (w[c] / n) * (1 - a);
}

TEST_F(ArtTest, BallColoursStayDistinctOnEveryWallpaperAndTube) {
  for (int theme = 0; theme < kSkinCount; ++theme) {
    for (int skin = 0; skin < kSkinCount; ++skin) {
      SCOPED_TRACE("wallpaper " + std::to_string(theme) + " skin " + std::to_string(skin));
      double bg[3];
      BoardBackground(Sprite("Wallpaper_" + std::to_string(theme)), Sprite("Tube_" + std::to_string(skin) + "_Back"),
                      bg);
      std::vector<Lab> lab;
      for (int c = 0; c < kColourCount; ++c)
        lab.push_back(MeanOver(Sprite("Ball_" + std::to_string(skin) + "_" + std::to_string(c)), bg));
      double closest = 1e9;
      for (int i = 0; i < kColourCount; ++i)
        for (int j = i + 1; j < kColourCount; ++j) closest = std::min(closest, DeltaE(lab[i], lab[j]));
      EXPECT_GT(closest, 12.0);
    }
  }
}

// The outline of a ball is what sets it off from the water behind the tubes: over the outer ring
// of the ball (laid over the board's background) the brightest quarter of the pixels must stand
// clearly lighter than the background (a dark ball with no light edge sits at or below it) on
// every dark wallpaper, in every ball skin. Royal blue (6)
// and brown (9) are the dark ones; the others pass on their colour alone.
TEST_F(ArtTest, DarkBallsKeepALightOutlineOnTheWater) {
  for (int theme = 0; theme < kSkinCount; ++theme) {
    for (int skin = 0; skin < kSkinCount; ++skin) {
      double bg[3];
      BoardBackground(Sprite("Wallpaper_" + std::to_string(theme)), Sprite("Tube_" + std::to_string(skin) + "_Back"),
                      bg);
      const double bgL = ToLab(bg[0], bg[1], bg[2]).l;
      if (bgL > 70) continue;  // a light wallpaper: the dark body itself stands out
      for (int colour : {6, 9}) {
        SCOPED_TRACE("wallpaper " + std::to_string(theme) + " skin " + std::to_string(skin) + " colour " +
                     std::to_string(colour));
        const SpriteOut& b = Sprite("Ball_" + std::to_string(skin) + "_" + std::to_string(colour));
        // The planet skin's globe is smaller than the sprite: its ring is measured round the globe.
        const double r = (b.width / 2.0 - 1.5) * (skin == 4 ? 0.84 : 1.0);
        std::vector<double> ring;
        for (int y = 0; y < b.height; ++y)
          for (int x = 0; x < b.width; ++x) {
            const double d = std::hypot(x + 0.5 - b.width / 2.0, y + 0.5 - b.height / 2.0);
            if (d < r - 5 || d > r - 1) continue;
            const uint8_t* p = Px(b, x, y);
            const double a = p[3] / 255.0;
            double c[3];
            for (int k = 0; k < 3; ++k) c[k] = p[k] / 255.0 * a + bg[k] * (1 - a);
            ring.push_back(ToLab(c[0], c[1], c[2]).l);
          }
        ASSERT_FALSE(ring.empty());
        std::sort(ring.begin(), ring.end());
        const double bright = ring[ring.size() * 3 / 4];
        EXPECT_GT(bright - bgL, 15.0) << "outline lightness " << bright << " on water " << bgL;
      }
    }
  }
}

TEST_F(ArtTest, BallSpritesCarryTheirOwnColour) {
  // The opaque middle of each glossy ball is near its palette colour (so no colour is swapped).
  for (int c = 0; c < kColourCount; ++c) {
    const SpriteOut& b = Sprite("Ball_0_" + std::to_string(c));
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = 34; y < 50; ++y)
      for (int x = 34; x < 50; ++x, ++n)
        for (int k = 0; k < 3; ++k) sum[k] += Px(b, x, y)[k] / 255.0;
    const Rgb want = BallColour(c);
    EXPECT_LT(DeltaE(ToLab(sum[0] / n, sum[1] / n, sum[2] / n), ToLab(want.r, want.g, want.b)), 20.0) << c;
  }
}

TEST_F(ArtTest, SymbolSkinGivesEveryColourItsOwnShape) {
  // Compare the white symbol masks pairwise: no two colours may share a symbol.
  std::vector<std::vector<bool>> masks;
  for (int c = 0; c < kColourCount; ++c) {
    const SpriteOut& b = Sprite("Ball_1_" + std::to_string(c));
    std::vector<bool> m(static_cast<size_t>(b.width) * b.height);
    size_t white = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const uint8_t* p = Px(b, x, y);
        const bool w = p[0] > 235 && p[1] > 235 && p[2] > 235 && p[3] > 200;
        m[static_cast<size_t>(y) * b.width + x] = w;
        white += w;
      }
    EXPECT_GT(white, 150u) << "colour " << c << " has no visible symbol";
    masks.push_back(std::move(m));
  }
  for (int i = 0; i < kColourCount; ++i)
    for (int j = i + 1; j < kColourCount; ++j) {
      size_t diff = 0;
      for (size_t k = 0; k < masks[i].size(); ++k) diff += masks[i][k] != masks[j][k];
      EXPECT_GT(diff, 120u) << "symbols of " << i << " and " << j << " look alike";
    }
}

TEST_F(ArtTest, GenerationIsDeterministic) {
  const auto again = GenerateSprites();
  ASSERT_EQ(again.size(), sprites_->size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, (*sprites_)[i].name);
    EXPECT_TRUE(again[i].rgba == (*sprites_)[i].rgba) << again[i].name;
  }
}

// ---- Sounds ----

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;
};

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool ParseWav(const std::vector<uint8_t>& f, Wav& w) {
  if (f.size() < 44 || std::memcmp(f.data(), "RIFF", 4) || std::memcmp(f.data() + 8, "WAVE", 4)) return false;
  if (Le32(&f[4]) != f.size() - 8) return false;
  if (std::memcmp(&f[12], "fmt ", 4) || Le16(&f[20]) != 1) return false;
  w.channels = Le16(&f[22]);
  w.rate = static_cast<int>(Le32(&f[24]));
  w.bits = Le16(&f[34]);
  if (std::memcmp(&f[36], "data", 4) || Le32(&f[40]) != f.size() - 44) return false;
  for (size_t i = 44; i + 1 < f.size(); i += 2) w.samples.push_back(static_cast<int16_t>(Le16(&f[i])));
  return true;
}

TEST_F(ArtTest, EveryAudioClipNameHasExactlyOneClip) {
  std::multiset<std::string> names;
  for (const auto& s : *sounds_) names.insert(s.name);
  for (const auto& n : AudioClipNames()) EXPECT_EQ(names.count(n), 1u) << n;
  EXPECT_EQ(names.size(), AudioClipNames().size());
}

TEST_F(ArtTest, EffectsAreShortCleanClips) {
  for (const auto& s : *sounds_) {
    if (s.name == "BGM") continue;
    SCOPED_TRACE(s.name);
    Wav w;
    ASSERT_TRUE(ParseWav(s.wav, w));
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 22050);
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 3.0);
    // No click: silence at both ends. Audible, but never clipped.
    EXPECT_LT(std::abs(w.samples.front()), 64);
    EXPECT_LT(std::abs(w.samples.back()), 64);
    int peak = 0;
    for (int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 32767 * 0.2);
    EXPECT_LT(peak, 32767 * 0.95);
  }
}

TEST_F(ArtTest, MusicLoopsWithoutASeamAndStaysQuiet) {
  const auto it = std::find_if(sounds_->begin(), sounds_->end(), [](const SoundOut& s) { return s.name == "BGM"; });
  ASSERT_NE(it, sounds_->end());
  Wav w;
  ASSERT_TRUE(ParseWav(it->wav, w));
  EXPECT_GE(static_cast<double>(w.samples.size()) / w.rate, 30.0);
  // The jump from the last sample back to the first is no bigger than an ordinary step of the music.
  double meanStep = 0;
  int peak = 0;
  for (size_t i = 1; i < w.samples.size(); ++i) {
    meanStep += std::abs(w.samples[i] - w.samples[i - 1]);
    peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
  }
  meanStep /= static_cast<double>(w.samples.size() - 1);
  EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), 3 * meanStep + 1);
  EXPECT_GT(peak, 32767 * 0.2);
  EXPECT_LT(peak, 32767 * 0.6) << "the music sits under the effects";
  // Not silent anywhere for long: every second holds some sound.
  for (size_t s = 0; s + w.rate <= w.samples.size(); s += w.rate) {
    int loudest = 0;
    for (size_t i = s; i < s + static_cast<size_t>(w.rate); ++i) loudest = std::max(loudest, std::abs(static_cast<int>(w.samples[i])));
    EXPECT_GT(loudest, 1000) << "second " << s / w.rate;
  }
}

// ---- Contact sheet ----

TEST_F(ArtTest, ContactSheetIsWrittenAndFailsCleanlyOnABadPath) {
  const auto dir = std::filesystem::temp_directory_path() / ("art_sheet_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "sheet.png").string();
  ASSERT_TRUE(WriteContactSheet(*sprites_, path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  EXPECT_FALSE(WriteContactSheet(*sprites_, (dir / "no_such_dir" / "sheet.png").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace art
