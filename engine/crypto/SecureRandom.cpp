/*
 * Draws random bytes from OpenSSL, raw or as hexadecimal text, and never returns after a failed
 * draw.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/crypto/HexText.h"

namespace eng {

std::string SecureRandom::Bytes(std::size_t count) {
  std::string out(count, '\0');
  // A count of 0 gives an empty string without asking the source.
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    Log::Error("SecureRandom: the system random source failed");
    std::abort();
  }
  return out;
}

std::string SecureRandom::Hex(std::size_t count) { return HexText::Encode(Bytes(count)); }

}  // namespace eng
