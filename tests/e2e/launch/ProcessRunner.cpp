/*
 * Children write straight into files, so progress is followed by polling those files and by a
 * waitpid that does not block. Start comes first; Wait, Running and Stop then share pid_, status_
 * and reaped_, and whichever of them sees the child end records its status for later calls.
 * RunToItsEnd and RunUntilLine combine these steps for a single run and leave no child behind on a
 * timeout.
 */
#include "ProcessRunner.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <thread>

extern char** environ;

// A test that returns early on a failed ASSERT still ends its child here.
ChildProcess::~ChildProcess() { Stop(); }

// The program must be a path, as posix_spawn does not search PATH. Use an object whose earlier
// child, if any, has ended, because pid_ is overwritten.
bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdoutPath, const std::string& stderrPath) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argvStore{program};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into argvStore, which must not grow from here on: a reallocation would
  // leave them dangling. The same holds for envp and envStore below.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // No display for the children: the game runs headless either way.
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // rfind with position 0 tests for a prefix, so "DISPLAY=" does not match "WAYLAND_DISPLAY="
    // and both need a test.
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    envStore.push_back(v);
  }
  // In an AddressSanitizer build a leak report at exit would change the exit code the tests
  // compare.
  envStore.push_back("ASAN_OPTIONS=detect_leaks=0");
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  int rc = posix_spawn(&pid_, program.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // After a failed spawn the pid is unspecified; -1 makes the other methods treat it as no child.
  if (rc != 0) pid_ = -1;
  reaped_ = false;
  return pid_ > 0;
}

// Also -1 when nothing was started. A child ended by a signal gives 128 plus its number, so
// SIGKILL (9) reads as 137.
int ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  // A reaped pid may already belong to another process, so the kept status answers instead of a
  // new waitpid.
  if (reaped_) return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      status_ = st;
      reaped_ = true;
      return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    // Checked after waitpid, so a limit of 0 still looks once, which Running relies on.
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Asking can reap the child; its exit code stays available to a later Wait.
bool ChildProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  return Wait(std::chrono::milliseconds(0)) == -1;
}

void ChildProcess::Stop() {
  if (pid_ <= 0 || reaped_) return;
  kill(pid_, SIGTERM);
  if (Wait(std::chrono::milliseconds(3000)) == -1) {
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught; this wait collects the child so that no zombie remains.
    Wait(std::chrono::milliseconds(3000));
  }
}

int RunToItsEnd(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
                const std::string& stderrPath, std::chrono::seconds limit) {
  ChildProcess game;
  if (!game.Start(program, args, stdoutPath, stderrPath)) return -1;
  const int code = game.Wait(limit);
  if (code == -1) game.Stop();
  return code;
}

int RunUntilLine(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
                 const std::string& stderrPath, const std::string& awaited, std::chrono::seconds limit) {
  ChildProcess game;
  if (!game.Start(program, args, stdoutPath, stderrPath)) return -1;
  const auto end = std::chrono::steady_clock::now() + limit;
  if (!WaitForText(stderrPath, awaited, limit, &game)) {
    game.Stop();
    return -1;
  }
  kill(game.pid(), SIGTERM);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  // Shutdown gets what is left of the limit but at least 30 s: a line seen after 290 of 300 s
  // leaves 10, raised to 30.
  const int code = game.Wait(std::max(left, std::chrono::milliseconds(30000)));
  if (code == -1) game.Stop();
  return code;
}

// A file that does not exist yet reads as empty, so polling may begin before it is created.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds limit,
                 ChildProcess* alive) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ReadFile(path).find(text) != std::string::npos) return true;
    // Reads once more, because the child may have written the text after the read above and then
    // exited.
    if (alive && !alive->Running()) return ReadFile(path).find(text) != std::string::npos;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

// Counts without overlap: "aa" occurs twice in "aaaa". The needle must not be empty, or the search
// would never advance.
int CountOf(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + needle.size())) ++n;
  return n;
}

std::string FreshDir(const std::string& name) {
  std::string dir = std::string(TULVANOR_BINARY_DIR) + "/e2e/" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname below reads the choice back.
  a.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  // Nothing reserves the port after this, so the caller should use it soon.
  close(fd);
  return port;
}
