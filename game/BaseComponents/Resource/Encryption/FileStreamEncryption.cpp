/*
 * Reads a marked bundle whole into memory and scrambles it there; unmarked or unreadable bundles
 * return a default result.
 */
#include "BaseComponents/Resource/Encryption/FileStreamEncryption.h"

#include <fstream>
#include <iterator>

#include "BaseComponents/Resource/Decryption/BundleStream.h"
#include "engine/core/Log.h"

eng::EncryptResult FileStreamEncryption::Encrypt(const eng::EncryptFileInfo& info) {
  if (!IsScrambled(info.bundleName)) return {};
  eng::Log::Info("加密文件：" + info.bundleName);
  std::ifstream in(info.fileLoadPath, std::ios::binary);
  if (!in) {
    eng::Log::Error("cannot read bundle file " + info.fileLoadPath + " to scramble it");
    return {};
  }
  eng::EncryptResult r;
  r.encryptedData.assign(std::istreambuf_iterator<char>(in), {});
  // A byte 0x00 is stored as 0xA7, and reading XORs it back to 0x00.
  for (auto& b : r.encryptedData) b ^= BundleStream::KEY;
  r.encrypted = true;
  return r;
}
