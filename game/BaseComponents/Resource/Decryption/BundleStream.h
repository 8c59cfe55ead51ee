#pragma once
// A file stream that unscrambles what it reads: every byte delivered is XORed with KEY, which
// undoes the scrambling FileStreamEncryption applied at build time (XOR with one byte is its own
// inverse). The stored file has the same length as the bundle.
#include <cstdint>
#include <string>

#include "engine/assets/Stream.h"

class BundleStream : public eng::FileStream {
 public:
  // The one-byte key, shared with the build-side FileStreamEncryption. It only keeps the bundle
  // from being read as plain data at a glance; it is not a secret and protects nothing.
  static constexpr uint8_t KEY = 0xA7;

  BundleStream(const std::string& path, eng::FileMode mode, eng::FileAccess access, eng::FileShare share)
      : eng::FileStream(path, mode, access, share) {}
  BundleStream(const std::string& path, eng::FileMode mode) : eng::FileStream(path, mode) {}

  // Reads as a plain file stream does, then unscrambles only the bytes actually delivered.
  int Read(uint8_t* buffer, int offset, int count) override;
};
