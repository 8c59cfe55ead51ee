// The devserver program itself: its announcement line, its settings file and options, its clock
// endpoint and a clean stop.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "DevServerFixture.h"

// Runs the built program as a child process and talks to it over loopback HTTP, unlike the
// fixture's in-process server. A test passes port 0, reads the announcement through a pipe, takes
// the port from it and connects only then. File names carry the test's process id, and each test
// removes its leftover database before the child starts. Tests that got a port end with SIGTERM
// and expect exit status 0; the bad-settings test waits for the child to stop by itself.
extern char** environ;

namespace devtest {
namespace {

// Runs the devserver binary with the given options and reads its first stdout line.
class DevServerProcess {
 public:
  // A failed pipe or spawn leaves pid_ at -1, which Started() reports as false. The child's stdout
  // becomes the write end of the pipe, and out_ keeps the read end.
  explicit DevServerProcess(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = std::string(TULVANOR_BINARY_DIR) + "/devserver";
    // By convention argv[0] is the program's own path, so it goes in front of the options.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change between here and the
    // spawn. The null pointer ends the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number, and pid_ is unspecified after a failure, hence the
    // reset to -1.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the pipe reaches end of file when the child exits. Kept
    // open, it would make FirstLine sit out its timeout for a child that stopped silently.
    close(out[1]);
    out_ = out[0];
  }
  ~DevServerProcess() {
    // Reached with a live child when an ASSERT left the test early. SIGKILL cannot be ignored, so
    // the wait ends, and reaping leaves no zombie behind.
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  // The first line on stdout, waiting at most 20 s for it (the program prints it once bound).
  std::string FirstLine() {
    // Reads byte by byte, so nothing after the newline is consumed, and the newline stays in the
    // result because the announcement patterns require it. A child that exits without printing
    // gives end of file and so an empty string.
    std::string line;
    char ch = 0;
    pollfd p{out_, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0 && read(out_, &ch, 1) == 1) line.push_back(ch);
    return line;
  }
  // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
  int Terminate() {
    // Needs a started child; the tests call it only after reading a port. Setting exited_ keeps
    // the destructor from signalling a process id that was already reaped and may be in use again.
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Sends no signal and has no time limit: it returns only once the child has ended by itself.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool exited_ = false;
};

int PortOf(const std::string& line) {
  std::smatch m;
  const std::regex announce(R"(^listening on 127\.0\.0\.1:(\d+)\n$)");
  return std::regex_match(line, m, announce) ? std::stoi(m[1]) : 0;
}

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "/devserver_bin_" + std::to_string(::getpid()) + "_" + name;
}

TEST(DevServerBinaryTest, PortZeroAnnouncesTheChosenPortAndServes) {
  const std::string db = TempPath("announce.sqlite");
  std::remove(db.c_str());
  DevServerProcess p({"--port", "0", "--db", db, "--key", kTestKey, "--region", "false"});
  ASSERT_TRUE(p.Started());
  const int port = PortOf(p.FirstLine());
  ASSERT_GT(port, 0);
  ApiClient c(port, kTestKey);
  const ApiResult r = c.Setup();
  ASSERT_EQ(r.code, 200) << r.message;
  EXPECT_EQ(r.data["region"], false);
  EXPECT_EQ(p.Terminate(), 0);
  std::remove(db.c_str());
}

TEST(DevServerBinaryTest, SettingsFileIsReadAndOptionsOverrideIt) {
  const std::string db = TempPath("config.sqlite");
  const std::string config = TempPath("config.json");
  std::remove(db.c_str());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child opens it. Port and region also appear among the options below; the other values come
  // from the file alone.
  std::ofstream(config) << R"({"key": "file-key", "region": false, "proxy": true, "min_payout": 7.5,
                               "target": 1234, "db": ")" << db << R"(", "port": 1})";
  DevServerProcess p({"--config", config, "--port", "0", "--region", "true"});
  const int port = PortOf(p.FirstLine());
  ASSERT_GT(port, 0);
  ApiClient c(port, "file-key");
  const ApiResult r = c.Setup();
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(r.data["region"], true);  // the option wins over the file
  EXPECT_EQ(r.data["proxy"], true);
  const ApiResult q = c.Post("quota", {{"packageName", "p"}, {"platform", "android"}});
  EXPECT_EQ(q.data["limitAmount"], 7.5);
  EXPECT_EQ(q.data["target"], 1234);
  EXPECT_EQ(p.Terminate(), 0);
  std::remove(db.c_str());
  std::remove(config.c_str());
}

TEST(DevServerBinaryTest, AdminClockMovesTheServersTime) {
  const std::string db = TempPath("admin.sqlite");
  std::remove(db.c_str());
  DevServerProcess p({"--port", "0", "--db", db, "--key", kTestKey, "--admin-clock", "--clock-offset", "7200"});
  const int port = PortOf(p.FirstLine());
  ASSERT_GT(port, 0);
  ApiClient c(port, kTestKey);
  ASSERT_EQ(c.Setup().code, 200);
  const auto quota = [&] { return c.Post("quota", {{"packageName", "p"}, {"platform", "android"}}).data; };
  const std::int64_t before = quota()["endTime"];
  httplib::Client admin("127.0.0.1", port);
  auto res = admin.Post("/admin/advance", R"({"seconds": 10800})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // 10800 s is three hours, exactly one period, so endTime moves by one whole period wherever in a
  // period the real time falls. The starting offset of 7200 s is in both readings and cancels out.
  EXPECT_EQ(quota()["endTime"].get<std::int64_t>(), before + 3 * kHourMs);
  res = admin.Post("/admin/advance", R"({"seconds": -5})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(p.Terminate(), 0);
  std::remove(db.c_str());
}

TEST(DevServerBinaryTest, AdminClockIsOffUnlessAsked) {
  const std::string db = TempPath("noadmin.sqlite");
  std::remove(db.c_str());
  DevServerProcess p({"--port", "0", "--db", db});
  const int port = PortOf(p.FirstLine());
  ASSERT_GT(port, 0);
  httplib::Client admin("127.0.0.1", port);
  auto res = admin.Post("/admin/advance", R"({"seconds": 10800})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_EQ(p.Terminate(), 0);
  std::remove(db.c_str());
}

TEST(DevServerBinaryTest, SiteIsServedOnTheAddressAskedFor) {
  // Another loopback address stands for "an address named on the command line": the server binds
  // it, says so and serves the site and the API there.
  const std::string db = TempPath("site.sqlite");
  const std::string site = TempPath("site");
  std::filesystem::create_directories(site);
  std::ofstream(site + "/index.html") << "<!doctype html>page";
  std::remove(db.c_str());
  DevServerProcess p({"--port", "0", "--db", db, "--key", kTestKey, "--host", "127.0.0.2", "--site", site});
  std::smatch m;
  const std::string line = p.FirstLine();
  ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(^listening on 127\.0\.0\.2:(\d+)\n$)"))) << line;
  const int port = std::stoi(m[1]);
  httplib::Client page("127.0.0.2", port);
  auto res = page.Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "<!doctype html>page");
  httplib::Client api("127.0.0.2", port);
  // A bare "{}" is not a valid request, so 400 shows that the API's own route answered.
  auto setup = api.Post("/setup", "{}", "application/json");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->status, 400) << "the API answers beside the site";
  EXPECT_EQ(p.Terminate(), 0);
  std::remove(db.c_str());
  std::filesystem::remove_all(site);
}

TEST(DevServerBinaryTest, BadSettingsStopWithAnError) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--region", "maybe"},
           {"--payout-outcome", "lost"},
           {"--status-seconds", "1,2"},
           {"--config", "/nonexistent.json"},
           {"--host", "localhost.example"},
           {"--site", "/nonexistent-site-folder"}}) {
    // The port and database added here are usable, which leaves the option under test as the
    // reason to stop.
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--port", "0", "--db", TempPath("bad.sqlite")});
    DevServerProcess p(full);
    EXPECT_EQ(p.FirstLine(), "") << args[0];  // never announces
    // No signal was sent, so the program must have given up by itself. A death by signal would
    // also pass, as Wait returns -1 for it.
    EXPECT_NE(p.Wait(), 0) << args[0];
  }
  std::remove(TempPath("bad.sqlite").c_str());
}

}  // namespace
}  // namespace devtest
