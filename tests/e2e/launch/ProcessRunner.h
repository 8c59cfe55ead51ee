#pragma once
// Runs the game and the reference server as child processes for end-to-end tests: arguments,
// an environment without a display, output captured to files, a bounded wait for exit or for a
// line to appear. Every wait is bounded; nothing here reaches beyond loopback.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program with args; stdout and stderr go to the given files.
  bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
             const std::string& stderrPath);
  // Waits up to `limit` for the process to end; its exit code, or -1 when it did not end in time.
  int Wait(std::chrono::milliseconds limit);
  // Sends SIGTERM, waits a little, then SIGKILL.
  void Stop();
  bool Running();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  bool reaped_ = false;
};

// The limit of every wait on a run of the game: generous, far beyond what a run takes on a machine
// whose every core is busy. A run still going at the limit has hung. Runs are never given a count
// of frames to reach a state in: headless frames step without sleeping, while the requests to the
// server and the loads take real time, so such a budget races the machine's load.
inline constexpr std::chrono::seconds kRunLimit{300};

// A run that ends by itself (an autoplay that finishes, a quit at a message box): its exit code,
// or -1 when it still ran at the limit (it is stopped then).
int RunToItsEnd(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
                const std::string& stderrPath, std::chrono::seconds limit = kRunLimit);
// A run that goes on until its log (stderr) shows `awaited`, the state the test waits for; it is
// then asked to quit as a desktop asks (SIGTERM: it saves and reports as closing the window does).
// Its exit code, or -1 when the line did not show before the run ended or the limit passed.
int RunUntilLine(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
                 const std::string& stderrPath, const std::string& awaited, std::chrono::seconds limit = kRunLimit);

std::string ReadFile(const std::string& path);
// Polls the file until it contains text or the limit passes.
bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds limit,
                 ChildProcess* alive = nullptr);
int CountOf(const std::string& haystack, const std::string& needle);
// A folder of its own under the build tree, emptied.
std::string FreshDir(const std::string& name);
// A loopback port that nothing listens on right now.
int FreePort();
