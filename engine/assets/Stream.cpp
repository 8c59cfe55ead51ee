/*
 * Implements FileStream over C stdio. A failed open does not throw: file_ stays null, and then
 * Read returns 0, Length -1 and Seek false.
 */
#include "engine/assets/Stream.h"

#include <sys/stat.h>

namespace eng {

namespace {
// Read access outranks the mode, so opening for reading neither creates nor truncates a file.
// "r+b" keeps the contents but needs the file to exist.
const char* ModeString(FileMode mode, FileAccess access) {
  if (access == FileAccess::Read) return "rb";
  if (mode == FileMode::Create) return access == FileAccess::Write ? "wb" : "w+b";
  return "r+b";
}
}  // namespace

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access, FileShare /*share*/)
    : path_(path) {
  file_ = std::fopen(path.c_str(), ModeString(mode, access));
  // OpenOrCreate tries "r+b" first because "w+b" would empty an existing file.
  if (!file_ && mode == FileMode::OpenOrCreate && access != FileAccess::Read)
    file_ = std::fopen(path.c_str(), "w+b");
}

FileStream::FileStream(const std::string& path, FileMode mode)
    : FileStream(path, mode, mode == FileMode::Open ? FileAccess::Read : FileAccess::ReadWrite, FileShare::Read) {}

FileStream::~FileStream() {
  if (file_) std::fclose(file_);
}

int FileStream::Read(uint8_t* buffer, int offset, int count) {
  if (!file_ || !buffer || offset < 0 || count <= 0) return 0;
  return static_cast<int>(std::fread(buffer + offset, 1, static_cast<size_t>(count), file_));
}

// Asks the descriptor for the size, which leaves the read position alone.
int64_t FileStream::Length() const {
  if (!file_) return -1;
  struct stat st {};
  return fstat(fileno(file_), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool FileStream::Seek(int64_t position) {
  return file_ && position >= 0 && fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

}  // namespace eng
