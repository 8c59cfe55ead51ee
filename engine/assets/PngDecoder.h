#pragma once
// Reads PNG files straight into RGBA8 rows with libpng, the hot path of opening atlas pages: no
// intermediate surface, no copy. Every chunk's CRC is checked as usual (they cover all of the
// compressed image data); the Adler-32 of the inflated pixels, which would check nothing more, is
// skipped. Damage gives an error; oversized images are refused before their pixels are allocated.
//
// A page can also be read a band of rows at a time (PngRowReader), so that a large one is spread
// over several frames instead of costing one frame all of it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class PngDecoder {
 public:
  // Pages wider or taller than this (or of more than 64 M pixels) are refused.
  static constexpr uint32_t kMaxSide = 16384;

  static bool IsPng(std::span<const uint8_t> data);
  // Fills rgba with width * height * 4 bytes; false (error set) on damaged or unsupported data.
  static bool DecodeRgba(std::span<const uint8_t> data, int& width, int& height, std::vector<uint8_t>& rgba,
                         std::string& error);
};

// One PNG read in steps. The encoded bytes must outlive the reader.
class PngRowReader {
 public:
  PngRowReader();
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // Reads the header and makes room for the pixels; false (error set) on damaged or unsupported
  // data.
  bool Begin(std::span<const uint8_t> data, std::string& error);
  // Decodes up to maxRows more rows (a row of each pass of an interlaced image counts as one);
  // false (error set) on damage. After the last row the file's end is read and Done() is true.
  bool Step(int maxRows, std::string& error);
  bool Done() const { return done_; }
  int Width() const { return static_cast<int>(width_); }
  int Height() const { return static_cast<int>(height_); }
  // The decoded pixels: width * height * 4 bytes, complete once Done().
  std::vector<uint8_t>& Pixels() { return rgba_; }

  struct Source {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    char message[128] = {};
  };

 private:
  void Close();
  Source src_;
  void* png_ = nullptr;   // png_structp
  void* info_ = nullptr;  // png_infop
  uint32_t width_ = 0, height_ = 0;
  uint64_t rowsLeft_ = 0;  // rows of every pass still to read
  uint32_t nextRow_ = 0;   // the row of the current pass read next
  bool interlaced_ = false;
  std::vector<uint8_t> rgba_;
  bool done_ = false;
};

}  // namespace eng
