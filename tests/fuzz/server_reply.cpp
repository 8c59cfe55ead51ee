// Fuzzes the decoding of the server's envelope: a reply body's "data" (Base64 -> AES-128-ECB ->
// JSON) and a request's URI-escaped "cipherData". Whatever arrives, decoding must fail cleanly or
// give bytes that re-encode to the same cipher text; it must never crash.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/UriEscape.h"
#include "FuzzTarget.h"

namespace {

const std::string& Key() {
  static const std::string key = eng::Md5::HexKey16("fuzz-key");
  return key;
}

// Cipher text -> plain text -> JSON, with the round trip checked.
void OpenCipher(std::string_view cipher) {
  const eng::CryptoResult plain = eng::AesEcb::Decrypt(Key(), cipher);
  if (!plain) {
    fuzz::Check(!plain.error.empty() && plain.value.empty());
    return;
  }
  fuzz::Check(eng::AesEcb::Encrypt(Key(), plain.value).value == cipher);
  (void)nlohmann::json::parse(plain.value, nullptr, false);
}

void OpenBase64(std::string_view text) {
  const eng::CryptoResult raw = eng::Base64::Decode(text);
  if (!raw) return;
  const eng::CryptoResult again = eng::Base64::Decode(eng::Base64::Encode(raw.value));
  fuzz::Check(again.Ok() && again.value == raw.value);
  OpenCipher(raw.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // A whole reply body.
  const nlohmann::json reply = nlohmann::json::parse(input, nullptr, false);
  if (reply.is_object()) {
    const auto it = reply.find("data");
    if (it != reply.end() && it->is_string()) OpenBase64(it->get<std::string>());
  }
  // The "data" text alone, and the escaped form a request carries.
  OpenBase64(input);
  if (const auto unescaped = eng::UriEscape::Unescape(input)) {
    OpenBase64(*unescaped);
    fuzz::Check(eng::UriEscape::Unescape(eng::UriEscape::EscapeDataString(*unescaped)) == unescaped);
  }
  // Raw cipher text, to reach the padding and JSON paths more often than Base64 noise would.
  OpenCipher(input.substr(0, size - size % 16));
  return 0;
}
