// Atlas pages decoded by libpng: every colour layout a PNG may use comes out as straight RGBA8,
// and damaged or oversized files are refused with an error.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>

#include "engine/assets/Crc32.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/PngDecoder.h"

namespace {

// A 3 x 2 surface of the given format whose pixel (x, y) is colour index / grey level x + 3y.
std::vector<uint8_t> SavePng(SDL_Surface* s) {
  // SDL_RWFromMem writes into fixed memory and cannot grow it, so the buffer starts far larger
  // than a 3 x 2 image needs.
  std::vector<uint8_t> buffer(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 keeps the stream open after saving; its position is then the number of bytes written,
  // and it must be read before the close.
  EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
  buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  // Takes over the caller's surface: it must not be used after this call.
  SDL_FreeSurface(s);
  return buffer;
}

std::vector<uint8_t> RgbPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Rows are stepped by pitch, not by 3 * 3 = 9 bytes, since SDL may pad them.
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
      p[0] = uint8_t(10 * (x + 3 * y)), p[1] = 100, p[2] = 200;
    }
  return SavePng(s);
}

std::vector<uint8_t> PalettePng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8);
  // The pixels hold only the indexes 0 to 5; the colour comes from this table, so index 4 stands
  // for (40, 100, 200, 255).
  SDL_Color colours[6];
  for (int i = 0; i < 6; ++i) colours[i] = {uint8_t(10 * i), 100, 200, 255};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 6);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = uint8_t(x + 3 * y);
  return SavePng(s);
}

std::vector<uint8_t> RgbaPng() {
  std::vector<uint8_t> rgba;
  // Gives the same six colours as the other two helpers, so one set of expectations serves all
  // layouts.
  for (int i = 0; i < 6; ++i) rgba.insert(rgba.end(), {uint8_t(10 * i), 100, 200, 255});
  return eng::ImageCodec::EncodePng(3, 2, rgba);
}

TEST(PngDecoderTest, EveryLayoutDecodesToStraightRgba) {
  struct Case {
    const char* name;
    std::vector<uint8_t> png;
  };
  const std::vector<Case> cases = {{"rgba", RgbaPng()}, {"rgb", RgbPng()}, {"palette", PalettePng()}};
  for (const auto& c : cases) {
    ASSERT_TRUE(eng::PngDecoder::IsPng(c.png)) << c.name;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(eng::PngDecoder::DecodeRgba(c.png, w, h, rgba, error)) << c.name << ": " << error;
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    ASSERT_EQ(rgba.size(), 24u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(rgba[i * 4 + 0], 10 * i) << c.name << " pixel " << i;
      EXPECT_EQ(rgba[i * 4 + 1], 100) << c.name;
      EXPECT_EQ(rgba[i * 4 + 2], 200) << c.name;
      // The RGB surface has no alpha channel, yet its pixels must come out opaque.
      EXPECT_EQ(rgba[i * 4 + 3], 255) << c.name;
    }
  }
}

TEST(PngDecoderTest, DamagedTruncatedAndOversizedPagesAreRefused) {
  const auto good = RgbaPng();
  // PNG stores its numbers highest byte first, hence the falling shifts 24, 16, 8, 0.
  auto put32be = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> edit;
  };
  // The IHDR chunk follows the 8-byte signature: length, "IHDR", width, height, ...
  const std::vector<Case> cases = {
      {"truncated", [](auto& b) { b.resize(b.size() / 2); }},
      {"header CRC", [](auto& b) { b[16] ^= 0x01; }},
      {"image data byte", [](auto& b) { b[b.size() - 20] ^= 0x40; }},
      {"too wide (chunk CRC made to match)",
       [&](auto& b) {
         // Width sits at byte 16: 8 of signature, 4 of length, 4 of "IHDR".
         put32be(b, 16, eng::PngDecoder::kMaxSide + 1);
         // The chunk CRC covers the type and 13 data bytes, 17 from byte 12 on, and so is stored
         // at 12 + 17 = 29. It must be computed after the width changes; otherwise the CRC would
         // be what fails, and not the size limit.
         put32be(b, 29, eng::Crc32::Of({b.data() + 12, 17}));
       }},
  };
  for (const auto& c : cases) {
    auto png = good;
    c.edit(png);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(eng::PngDecoder::DecodeRgba(png, w, h, rgba, error)) << c.name;
    EXPECT_NE(error.find("cannot decode PNG"), std::string::npos) << c.name << ": " << error;
    // A failed decode must not leave partial pixels behind, even where the header was readable.
    EXPECT_TRUE(rgba.empty()) << c.name;
  }
}

// An RGBA page written by libpng itself, interlaced (Adam7) or not: the baker never interlaces,
// but a page that is must read the same.
std::vector<uint8_t> LibpngRgba(int w, int h, bool interlaced, std::vector<uint8_t>& pixels) {
  pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 29 + i / 7) % 253);
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * w * 4;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A large page is read a band of rows a frame: whatever the band, the rows put together are the
// page, and the reader is done exactly when the last band is in.
TEST(PngDecoderTest, BandsOfAnyHeightReadThePage) {
  for (bool interlaced : {false, true}) {
    std::vector<uint8_t> pixels;
    const std::vector<uint8_t> png = LibpngRgba(13, 9, interlaced, pixels);
    for (int band : {1, 4, 9, INT_MAX}) {
      SCOPED_TRACE(::testing::Message() << (interlaced ? "interlaced" : "plain") << ", bands of " << band);
      eng::PngRowReader reader;
      std::string error;
      ASSERT_TRUE(reader.Begin(png, error)) << error;
      EXPECT_EQ(reader.Width(), 13);
      EXPECT_EQ(reader.Height(), 9);
      const int rows = 9 * (interlaced ? 7 : 1);
      const int steps = band == INT_MAX ? 1 : (rows + band - 1) / band;
      for (int i = 0; i < steps; ++i) {
        EXPECT_FALSE(reader.Done()) << "before step " << i;
        ASSERT_TRUE(reader.Step(band, error)) << error;
      }
      EXPECT_TRUE(reader.Done());
      EXPECT_EQ(reader.Pixels(), pixels);
    }
  }
}

// Damage past the header shows in the step that reaches it, not as a page of garbage.
TEST(PngDecoderTest, DamageInTheImageDataFailsTheStepThatReadsIt) {
  std::vector<uint8_t> pixels;
  const std::vector<uint8_t> good = LibpngRgba(64, 64, false, pixels);
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() * 3 / 4));
  eng::PngRowReader reader;
  std::string error;
  ASSERT_TRUE(reader.Begin(cut, error)) << error;
  bool failed = false;
  for (int i = 0; i < 64 && !failed; ++i) failed = !reader.Step(8, error);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(reader.Done());
  EXPECT_NE(error.find("cannot decode PNG"), std::string::npos) << error;
  EXPECT_FALSE(reader.Step(8, error)) << "a failed page stays failed";
}

}  // namespace
