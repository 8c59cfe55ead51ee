#pragma once
// Little-endian reading and writing of the package's binary formats. The reader never reads past
// its buffer: every read reports whether it had enough bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Position() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }

  bool U16(uint16_t& v) {
    if (Remaining() < 2) return false;
    v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (Remaining() < 4) return false;
    v = uint32_t{data_[pos_]} | uint32_t{data_[pos_ + 1]} << 8 | uint32_t{data_[pos_ + 2]} << 16 |
        uint32_t{data_[pos_ + 3]} << 24;
    pos_ += 4;
    return true;
  }
  // Up to n bytes; fewer at the end of the buffer.
  std::span<const uint8_t> Bytes(size_t n) {
    n = std::min(n, Remaining());
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  // A string prefixed by its u16 length.
  bool String16(std::string& s) {
    uint16_t n = 0;
    if (!U16(n) || Remaining() < n) return false;
    auto b = Bytes(n);
    s.assign(reinterpret_cast<const char*>(b.data()), b.size());
    return true;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

class ByteWriter {
 public:
  void U16(uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Raw(b);
  }
  void U32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    Raw(b);
  }
  // resize + memcpy rather than insert: GCC 12 at -O3 reports a false overflow for the latter.
  void Raw(std::span<const uint8_t> b) {
    if (b.empty()) return;
    const size_t at = out_.size();
    out_.resize(at + b.size());
    std::memcpy(out_.data() + at, b.data(), b.size());
  }
  void String16(std::string_view s) {
    U16(static_cast<uint16_t>(s.size()));
    Raw({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

}  // namespace eng
