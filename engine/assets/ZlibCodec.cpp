/*
 * Compresses bundle entries into zlib streams and inflates them back in one pass. Compression
 * trims a worst-case buffer to the real length. Inflating gives the decoder one spare output byte,
 * releases the decoder, and only then turns the return code and byte counts into either the bytes
 * or an error text.
 */
#include "engine/assets/ZlibCodec.h"

#include <zlib.h>

#include <fmt/format.h>

#include <limits>

namespace eng {

std::vector<uint8_t> ZlibCodec::Compress(std::span<const uint8_t> data) {
  uLongf capacity = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(capacity);
  // Takes capacity as the room available and writes back the length used. Even empty input gives a
  // non-empty stream, so an empty result means failure.
  if (compress2(out.data(), &capacity, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(capacity);
  return out;
}

std::optional<std::vector<uint8_t>> ZlibCodec::Inflate(std::span<const uint8_t> stream, size_t expectedSize,
                                                       std::string& error) {
  // zlib counts in 32-bit units; bundle entries never get near that.
  if (stream.size() > std::numeric_limits<uInt>::max() || expectedSize > std::numeric_limits<uInt>::max()) {
    error = "compressed entry is too large";
    return std::nullopt;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "cannot start inflating";
    return std::nullopt;
  }
  // One byte more than expected: a stream that fills it is longer than recorded.
  std::vector<uint8_t> out(expectedSize + 1);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const size_t produced = z.total_out;
  const uInt leftOver = z.avail_in;
  const char* message = z.msg;
  inflateEnd(&z);
  if (rc == Z_STREAM_END && produced == expectedSize && leftOver == 0) {
    out.resize(expectedSize);
    return out;
  }
  // With 100 bytes expected the buffer holds 101: a 150-byte entry stops at 101 with Z_BUF_ERROR,
  // so the size test must precede the truncation test, which would otherwise blame the input.
  if (rc == Z_STREAM_END && produced != expectedSize)
    error = fmt::format("entry inflates to {} bytes, the index records {}", produced, expectedSize);
  else if (rc == Z_STREAM_END)
    error = fmt::format("{} bytes follow the end of the compressed entry", leftOver);
  else if (produced > expectedSize)
    error = fmt::format("entry inflates to more than the {} bytes the index records", expectedSize);
  else if (rc == Z_BUF_ERROR)
    error = "compressed entry is truncated";
  else
    error = std::string("compressed entry is damaged: ") + (message ? message : "inflate failed");
  return std::nullopt;
}

}  // namespace eng
