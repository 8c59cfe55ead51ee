#pragma once
// zlib streams (RFC 1950: deflate with a 2-byte header and an Adler-32 trailer) for bundle entries.
// Inflating is strict because its input comes from files on disk: the caller states the exact
// size the stream must produce, and a stream that gives more or less, is damaged, or carries
// bytes after its end is refused. Output is never allowed to grow past the stated size.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class ZlibCodec {
 public:
  // The stream of `data` at the best compression.
  static std::vector<uint8_t> Compress(std::span<const uint8_t> data);

  // The exactly `expectedSize` bytes `stream` holds; nothing (error set) otherwise.
  static std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> stream, size_t expectedSize,
                                                     std::string& error);
};

}  // namespace eng
