/*
 * Compresses an RGBA image into an in-memory PNG through libpng. Encode checks the buffer, sets up
 * the two libpng structs and feeds the rows in; libpng hands finished bytes to Append, which grows
 * the result vector.
 */
#include "PngWriter.h"

#include <png.h>

namespace bake {

namespace {
// The io pointer is the output vector that Encode registered with png_set_write_fn.
void Append(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, std::span<const uint8_t> rgba) {
  // Widening to size_t first keeps the product from overflowing int: 32768 x 32768 x 4 is already
  // 2^32.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return {};
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers a failure of either create call, since info stays null when png is null.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  // libpng reports errors by longjmp; nothing with a destructor is created after this point.
  if (setjmp(png_jmpbuf(png))) {
    // Any libpng error below lands here; the partly filled vector is dropped and the caller gets
    // an empty one.
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, &Append, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace bake
