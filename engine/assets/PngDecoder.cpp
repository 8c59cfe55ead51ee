#include "engine/assets/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace eng {

namespace {

struct Source {
  const uint8_t* data;
  size_t size;
  size_t pos;
  char message[128];
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "PNG data is truncated");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

void OnError(png_structp png, png_const_charp message) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  std::strncpy(src->message, message ? message : "libpng error", sizeof(src->message) - 1);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

constexpr uint64_t kMaxPixels = 64u << 20;  // 256 MB of RGBA

// Every PNG colour type to straight 8-bit RGBA, as the renderer wants it.
void RequestRgba8(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Kept free of objects with destructors: libpng's errors unwind it with longjmp. The caller's
// vectors outlive it and are only resized here.
bool Decode(Source& src, png_uint_32& w, png_uint_32& h, std::vector<uint8_t>& rgba, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return std::strcpy(src.message, "cannot start libpng"), false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, ReadFromMemory);
  png_set_user_limits(png, PngDecoder::kMaxSide, PngDecoder::kMaxSide);
  // The chunk CRCs already cover every compressed byte; the Adler-32 over the far larger
  // inflated pixels would check nothing more and costs a pass over them.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  RequestRgba8(png, info);
  w = png_get_image_width(png, info);
  h = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "unsupported PNG layout");
  if (uint64_t{w} * h > kMaxPixels) png_error(png, "PNG image is too large");
  rgba.resize(size_t{w} * h * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = rgba.data() + size_t{y} * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool PngDecoder::IsPng(std::span<const uint8_t> data) {
  return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool PngDecoder::DecodeRgba(std::span<const uint8_t> data, int& width, int& height, std::vector<uint8_t>& rgba,
                            std::string& error) {
  Source src{data.data(), data.size(), 0, {}};
  png_uint_32 w = 0, h = 0;
  std::vector<png_bytep> rows;
  if (!Decode(src, w, h, rgba, rows)) {
    error = std::string("cannot decode PNG: ") + src.message;
    rgba.clear();
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace eng
