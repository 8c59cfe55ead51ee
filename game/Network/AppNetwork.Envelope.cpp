// The encrypted envelope of requests and replies: AES-128-ECB with PKCS#7 under the key K made
// from the configured key text, Base64 outside, and for requests a URI-escaped "cipherData" member.
#include <stdexcept>

#include "Helpers/JsonConfigHelper.h"
#include "Network/AppNetwork.h"
#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/UriEscape.h"

namespace {

std::string KeyTextOrConfigured(std::string_view keyText) {
  return keyText.empty() ? JsonConfigHelper::m_en_key() : std::string(keyText);
}

[[noreturn]] void DecryptFailed(const std::string& why) { throw std::runtime_error("解密失败: " + why); }

}  // namespace

std::string AppNetwork::KeyK(std::string_view keyText) { return eng::Md5::HexKey16(keyText); }

std::string AppNetwork::Md5(std::string_view text) { return eng::Md5::Hex(text); }

std::string AppNetwork::EncryptMd5_(std::string_view text, std::string_view keyText) {
  const eng::CryptoResult sealed = eng::AesEcb::Encrypt(KeyK(KeyTextOrConfigured(keyText)), text);
  // K is always 16 bytes, so encryption cannot fail on its input.
  return eng::Base64::Encode(sealed.value);
}

std::string AppNetwork::DecryptMd5_(std::string_view text, std::string_view keyText) {
  const eng::CryptoResult raw = eng::Base64::Decode(text);
  if (!raw) DecryptFailed(raw.error);
  const eng::CryptoResult plain = eng::AesEcb::Decrypt(KeyK(KeyTextOrConfigured(keyText)), raw.value);
  if (!plain) DecryptFailed(plain.error);
  return plain.value;
}

std::string AppNetwork::EncryptData(const Json& payload) { return EncryptData(payload, ""); }

std::string AppNetwork::EncryptData(const Json& payload, std::string_view keyText) {
  // Text that is not UTF-8 (typed by the player) is sent with replacement characters, not refused.
  const std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
  const std::string sealed = EncryptMd5_(text, keyText);
  Json body;
  body["cipherData"] = eng::UriEscape::EscapeDataString(sealed);
  return body.dump();
}

AppNetwork::Json AppNetwork::DecodeData(std::string_view data, std::string_view keyText) {
  const std::string text = DecryptMd5_(data, keyText);
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) DecryptFailed("the decrypted data is not JSON");
  return parsed;
}
