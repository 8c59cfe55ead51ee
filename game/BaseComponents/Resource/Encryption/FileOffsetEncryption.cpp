/*
 * Produces the stored form of a marked bundle by putting a zero-filled header before its bytes;
 * unmarked or unreadable bundles return a default result.
 */
#include "BaseComponents/Resource/Encryption/FileOffsetEncryption.h"

#include <fstream>
#include <iterator>

#include "BaseComponents/Resource/Decryption/FileOffsetDecryption.h"
#include "BaseComponents/Resource/Encryption/FileStreamEncryption.h"
#include "engine/core/Log.h"

eng::EncryptResult FileOffsetEncryption::Encrypt(const eng::EncryptFileInfo& info) {
  if (!FileStreamEncryption::IsScrambled(info.bundleName)) return {};
  eng::Log::Info("加密资源包：" + info.bundleName);
  std::ifstream in(info.fileLoadPath, std::ios::binary);
  if (!in) {
    eng::Log::Error("cannot read bundle file " + info.fileLoadPath + " to scramble it");
    return {};
  }
  eng::EncryptResult r;
  // The length comes from the reading side, so both agree: a 100-byte bundle becomes 132 bytes,
  // its first byte at index 32.
  r.encryptedData.assign(FileOffsetDecryption::OFFSET, 0);
  r.encryptedData.insert(r.encryptedData.end(), std::istreambuf_iterator<char>(in), {});
  r.encrypted = true;
  return r;
}
