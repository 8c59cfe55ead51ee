#include "engine/assets/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>

namespace eng {

namespace {

using Source = PngRowReader::Source;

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

// Every PNG colour type to straight 8-bit RGBA, as the renderer wants it. The number of passes
// the image is read in (7 when interlaced).
int RequestRgba8(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return passes;
}

// These are kept free of objects with destructors: libpng's errors unwind them with longjmp. The
// caller's vector outlives them and is only resized here.
bool ReadHeader(Source& src, png_structp& png, png_infop& info, png_uint_32& w, png_uint_32& h, int& passes) {
  png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return std::strcpy(src.message, "cannot start libpng"), false;
  info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &src, ReadFromMemory);
  png_set_user_limits(png, PngDecoder::kMaxSide, PngDecoder::kMaxSide);
  // The chunk CRCs already cover every compressed byte; the Adler-32 over the far larger
  // inflated pixels would check nothing more and costs a pass over them.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  passes = RequestRgba8(png, info);
  w = png_get_image_width(png, info);
  h = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "unsupported PNG layout");
  if (uint64_t{w} * h > kMaxPixels) png_error(png, "PNG image is too large");
  return true;
}

// Reads `count` rows, from row `first` of the current pass on (wrapping to the next pass), and the
// file's end when `last`.
bool ReadRows(png_structp png, png_infop info, uint8_t* pixels, png_uint_32 w, png_uint_32 h, png_uint_32& next,
              uint64_t count, bool last) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (uint64_t i = 0; i < count; ++i) {
    png_read_row(png, pixels + size_t{next} * w * 4, nullptr);
    if (++next == h) next = 0;
  }
  if (last) png_read_end(png, info);
  return true;
}

}  // namespace

PngRowReader::PngRowReader() = default;

PngRowReader::~PngRowReader() { Close(); }

void PngRowReader::Close() {
  if (!png_) return;
  auto png = static_cast<png_structp>(png_);
  auto info = static_cast<png_infop>(info_);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  png_ = info_ = nullptr;
}

bool PngRowReader::Begin(std::span<const uint8_t> data, std::string& error) {
  Close();
  done_ = false;
  src_ = Source{data.data(), data.size(), 0, {}};
  png_structp png = nullptr;
  png_infop info = nullptr;
  int passes = 1;
  const bool ok = ReadHeader(src_, png, info, width_, height_, passes);
  png_ = png;
  info_ = info;
  rgba_.clear();
  if (!ok) {
    error = std::string("cannot decode PNG: ") + src_.message;
    Close();
    return false;
  }
  // Rows read once each are laid down band by band: the page's memory is first touched by the
  // step that fills it, not all at once here. Passes go over every row again: room for all first.
  interlaced_ = passes > 1;
  if (interlaced_)
    rgba_.resize(size_t{width_} * height_ * 4);
  else
    rgba_.reserve(size_t{width_} * height_ * 4);
  rowsLeft_ = uint64_t{height_} * static_cast<uint64_t>(passes);
  nextRow_ = 0;
  return true;
}

bool PngRowReader::Step(int maxRows, std::string& error) {
  if (done_) return true;
  if (!png_) {
    error = "cannot decode PNG: nothing to read";
    return false;
  }
  const uint64_t count = std::min<uint64_t>(rowsLeft_, static_cast<uint64_t>(std::max(1, maxRows)));
  const bool last = count == rowsLeft_;
  if (!interlaced_) rgba_.resize((size_t{nextRow_} + count) * width_ * 4);  // within the room reserved
  if (!ReadRows(static_cast<png_structp>(png_), static_cast<png_infop>(info_), rgba_.data(), width_, height_, nextRow_,
                count, last)) {
    error = std::string("cannot decode PNG: ") + src_.message;
    Close();
    rgba_.clear();
    return false;
  }
  rowsLeft_ -= count;
  if (last) {
    Close();
    done_ = true;
  }
  return true;
}

bool PngDecoder::IsPng(std::span<const uint8_t> data) {
  return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool PngDecoder::DecodeRgba(std::span<const uint8_t> data, int& width, int& height, std::vector<uint8_t>& rgba,
                            std::string& error) {
  PngRowReader reader;
  if (!reader.Begin(data, error) || !reader.Step(INT_MAX, error)) {
    rgba.clear();
    return false;
  }
  width = reader.Width();
  height = reader.Height();
  rgba = std::move(reader.Pixels());
  return true;
}

}  // namespace eng
