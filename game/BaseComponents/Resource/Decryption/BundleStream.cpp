/*
 * Reads through the plain file stream, then unscrambles the delivered bytes in place.
 */
#include "BaseComponents/Resource/Decryption/BundleStream.h"

int BundleStream::Read(uint8_t* buffer, int offset, int count) {
  const int n = eng::FileStream::Read(buffer, offset, count);
  for (int i = 0; i < n; ++i) buffer[offset + i] ^= KEY;
  return n;
}
