/*
 * Turns WAV bytes into Ogg Vorbis by passing them through files in a scratch folder to an oggenc
 * child process. The calling thread blocks until the child exits, then the result is read back and
 * the folder removed. Failures come back as false with a message in error.
 */
#include "SoundEncoder.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace bake {
namespace fs = std::filesystem;

namespace {

// Runs the program with its arguments (no shell between) and waits for it.
bool Run(const std::vector<std::string>& args, std::string& error) {
  std::vector<char*> argv;
  // These pointers borrow the strings in args, which must stay alive and unchanged until the spawn
  // returns.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The failure code is the return value, not errno, hence strerror(rc) below.
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = fmt::format("cannot run {}: {} (install vorbis-tools)", args[0], std::strerror(rc));
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR retries.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = fmt::format("waiting for {}: {}", args[0], std::strerror(errno));
      return false;
    }
  }
  // The message prints the raw wait status: on Linux, exit code 1 shows as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = fmt::format("{} failed (status {})", args[0], status);
    return false;
  }
  return true;
}

}  // namespace

bool EncodeOggVorbis(const std::vector<uint8_t>& wav, int quality, std::vector<uint8_t>& ogg,
                     std::string& error) {
  std::error_code ec;
  // The process id keeps simultaneous bakes apart, but calls within one process share this folder
  // and must not overlap.
  const fs::path dir = fs::temp_directory_path(ec) / fmt::format("assetbake-ogg-{}", getpid());
  fs::create_directories(dir, ec);
  if (ec) {
    error = fmt::format("cannot make {}: {}", dir.string(), ec.message());
    return false;
  }
  const fs::path in = dir / "sound.wav", out = dir / "sound.ogg";
  {
    // The enclosing block closes the stream, flushing the WAV before oggenc opens it.
    std::ofstream f(in, std::ios::binary);
    f.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    if (!f) {
      error = fmt::format("cannot write {}", in.string());
      fs::remove_all(dir, ec);
      return false;
    }
  }
  // A fixed serial number keeps the package the same from one bake to the next.
  bool ok = Run({"oggenc", "--quiet", "--serial", "1", "-q", std::to_string(quality), "-o", out.string(),
                 in.string()},
                error);
  if (ok) {
    std::ifstream f(out, std::ios::binary);
    ogg.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (ogg.empty()) {
      error = "oggenc wrote nothing";
      ok = false;
    }
  }
  fs::remove_all(dir, ec);
  return ok;
}

}  // namespace bake
