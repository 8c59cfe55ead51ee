/*
 * Encrypts text for the dev server and wraps it in a JSON request body. Seal applies AES and then
 * Base64, and Open undoes them in reverse. The request body pair adds a URI escape and the
 * cipherData field around that.
 */
#include "tools/devserver/DevCipher.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/UriEscape.h"

namespace devserver {

DevCipher::DevCipher(std::string_view keyText) : key_(eng::Md5::HexKey16(keyText)) {}

std::string DevCipher::Seal(std::string_view plain) const {
  // The key is always 16 bytes, so encryption cannot fail.
  return eng::Base64::Encode(eng::AesEcb::Encrypt(key_, plain).value);
}

eng::CryptoResult DevCipher::Open(std::string_view base64) const {
  eng::CryptoResult raw = eng::Base64::Decode(base64);
  // Undecodable Base64 goes back as the failure it is, without reaching the decryption.
  if (!raw) return raw;
  return eng::AesEcb::Decrypt(key_, raw.value);
}

std::string DevCipher::SealRequestBody(std::string_view json) const {
  nlohmann::ordered_json body;
  // Base64 can contain +, / and =, which the escape turns into %2B, %2F and %3D.
  body["cipherData"] = eng::UriEscape::EscapeDataString(Seal(json));
  return body.dump();
}

eng::CryptoResult DevCipher::OpenRequestBody(std::string_view body) const {
  // With exceptions off, broken JSON gives a discarded value, which the is_object test rejects.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("cipherData") || !j["cipherData"].is_string()) {
    return eng::CryptoResult::Failure("body is not {\"cipherData\": text}");
  }
  const auto unescaped = eng::UriEscape::Unescape(j["cipherData"].get<std::string>());
  if (!unescaped) return eng::CryptoResult::Failure("cipherData has a broken escape");
  return Open(*unescaped);
}

}  // namespace devserver
