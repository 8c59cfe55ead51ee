// The game's command line as a user types it: values outside an option's useful range are refused
// with the usage (exit 2) before anything runs, and the archive dump says when there is nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProcessRunner.h"

namespace {

using namespace std::chrono_literals;

const std::string kGame = std::string(TULVANOR_BINARY_DIR) + "/tulvanor";

struct Outcome {
  int code;
  std::string out, err;
};

// Runs the game to its end with both streams sent to files in dir, which must already exist, and
// reads them back afterwards.
Outcome RunGame(const std::vector<std::string>& args, const std::string& dir) {
  ChildProcess game;
  EXPECT_TRUE(game.Start(kGame, args, dir + "/out", dir + "/err"));
  int code = game.Wait(60s);
  // A -1 from Wait is passed on after the child is stopped. It matches none of the exit codes the
  // tests expect, so a game that hangs fails its test.
  if (code == -1) game.Stop();
  return {code, ReadFile(dir + "/out"), ReadFile(dir + "/err")};
}

TEST(CommandLine, ValuesPastTheirRangeAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    // Either the full message or, for some cases, only the name of the option or setting that must
    // appear in it.
    const char* says;  // part of the refusal
  };
  // 2147483648 is one more than a signed 32-bit integer holds, and 18446744073709551615 is the
  // largest unsigned 64-bit value. The literal with \x9b is split in two because a hex escape
  // would otherwise take the following 5 as another digit.
  const Case cases[] = {
      {{"--frames", "2147483648"}, "--frames: Value 2147483648 not in range 1 to 2147483647"},
      {{"--frames", "0"}, "--frames: Value 0 not in range 1 to 2147483647"},
      {{"--frames", "-3"}, "--frames"},
      {{"--autoplay", "0"}, "--autoplay: Value 0 not in range 1 to 2147483647"},
      {{"--print-level", "0"}, "--print-level: Value 0 not in range 1 to 2147483647"},
      {{"--print-level", "-7"}, "--print-level"},
      {{"--print-level", "3", "--count", "2147483648"}, "--count"},
      {{"--print-level", "3", "--count", "0"}, "--count: Value 0 not in range 1 to 1000000"},
      {{"--sdk", "load_latency=nan"}, "\"load_latency\" cannot take nan"},
      {{"--sdk", "load_latency=5\x9b" "5"}, "load_latency"},
      {{"--sdk", "{\"inventory\": 18446744073709551615}"}, "inventory"},
  };
  const std::string dir = FreshDir("cli_refused");
  for (const Case& c : cases) {
    // Five frames keep the run short should a bad value be accepted. The case's arguments come
    // after these, so a --frames case gives that option twice.
    std::vector<std::string> args{"--headless", "--data-dir", dir + "/data", "--frames", "5"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = RunGame(args, dir);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.code, 2) << line << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << line << r.err;
    // This text in the log would mean that the game had started despite the bad value.
    EXPECT_EQ(r.err.find("Tulvanor stops after"), std::string::npos) << line << "nothing runs";
    // A bad --sdk value must be refused with code 2 and its own message, but the usage is not
    // required after it.
    if (c.args[0] != "--sdk") {
      EXPECT_NE(r.err.find("Usage:"), std::string::npos) << line << "the usage follows";
    }
  }
}

// The lowest accepted values, one step above the zeros refused in the test before, must run and
// exit with 0. The latency also shows that a fraction is taken.
TEST(CommandLine, TheEdgesOfTheRangesAreTaken) {
  const std::string dir = FreshDir("cli_edges");
  Outcome r = RunGame({"--print-level", "1", "--count", "1"}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.out.empty());
  r = RunGame({"--headless", "--data-dir", dir + "/data", "--frames", "1", "--sdk", "load_latency=0.5"}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(CommandLine, DumpArchiveSaysWhenThereIsNoArchive) {
  const std::string dir = FreshDir("cli_dump");
  // The folder exists but is empty, so it is the missing archive that gets reported and not a
  // missing folder.
  std::filesystem::create_directories(dir + "/empty");
  Outcome r = RunGame({"--data-dir", dir + "/empty", "--dump-archive"}, dir);
  EXPECT_EQ(r.code, 1);
  // The complaint goes to the error stream alone, so output redirected to a file never holds it in
  // place of an archive.
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("no archive in " + dir + "/empty"), std::string::npos) << r.err;
  // SQLite by default creates a database file that it is asked to open, so a plain open would
  // leave one here.
  EXPECT_FALSE(std::filesystem::exists(dir + "/empty/tulvanor.sqlite")) << "looking leaves no file behind";
}

}  // namespace
