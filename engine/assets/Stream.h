#pragma once
// A readable byte stream, and FileStream over a file on disk. The decryption services hand the
// package manager a stream to read a bundle from; a scrambled bundle comes through a FileStream
// subclass that unscrambles what it reads.
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {

class Stream {
 public:
  virtual ~Stream() = default;
  // Reads up to count bytes into buffer[offset...]; returns how many were read (0 at the end or
  // on error). Callers pass a buffer of at least offset + count bytes.
  virtual int Read(uint8_t* buffer, int offset, int count) = 0;
  virtual int64_t Length() const = 0;
};

enum class FileMode { Open, OpenOrCreate, Create };
enum class FileAccess { Read, Write, ReadWrite };
// Kept for the callers' intent; sharing is not enforced on POSIX systems.
enum class FileShare { None, Read, ReadWrite };

class FileStream : public Stream {
 public:
  FileStream(const std::string& path, FileMode mode, FileAccess access, FileShare share);
  FileStream(const std::string& path, FileMode mode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }
  int Read(uint8_t* buffer, int offset, int count) override;
  int64_t Length() const override;
  // Moves the read position (from the start of the file).
  bool Seek(int64_t position);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace eng
