// The game as a desktop program: `cmake --install` of this build tree lays out the executable, the
// asset package, the menu entry, the icons and the software-centre description in the freedesktop
// layout, the validators accept them, and the installed game runs from wherever the prefix is
// moved, with no build tree to lean on. CPack's .deb holds the same tree and its game runs too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kAppId = "com.tulvanor.ballsort";

// The full path of a program on PATH (the children are started without a shell).
std::string Which(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

class DesktopInstallTest : public ::testing::Test {
 protected:
  // A folder per test: CTest runs the two side by side.
  void SetUp() override {
    dir_ = FreshDir(std::string("desktop-install-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // Runs a program to its end; its exit code (-1: not found or did not end in time).
  int Run(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds limit = 120s) {
    const std::string path = program.find('/') == std::string::npos ? Which(program) : program;
    EXPECT_FALSE(path.empty()) << program << " is not installed (scripts/deps installs it)";
    if (path.empty()) return -1;
    ChildProcess child;
    const std::string tag = fs::path(program).filename().string() + std::to_string(runs_++);
    out_ = dir_ + "/" + tag + ".out";
    err_ = dir_ + "/" + tag + ".err";
    if (!child.Start(path, args, out_, err_)) return -1;
    return child.Wait(limit);
  }
  std::string Output() const { return ReadFile(out_) + ReadFile(err_); }

  // The game under root plays a few frames headless with a data folder of its own.
  void ExpectGameRuns(const fs::path& game) {
    ASSERT_TRUE(fs::exists(game)) << game;
    // A loopback port where nothing listens: the run never leaves the machine.
    const std::string server = "http://127.0.0.1:" + std::to_string(FreePort());
    EXPECT_EQ(Run(game.string(), {"--headless", "--frames", "30", "--server", server, "--data-dir",
                                  dir_ + "/data-" + std::to_string(runs_)}),
              0)
        << Output();
    // It found and opened its asset package.
    EXPECT_NE(Output().find("资源包初始化成功"), std::string::npos) << Output();
    EXPECT_NE(Output().find("stops after 30 frames"), std::string::npos) << Output();
  }

  std::string dir_, out_, err_;
  int runs_ = 0;
};

TEST_F(DesktopInstallTest, InstallsInTheDesktopLayoutAndRunsFromAMovedPrefix) {
  const fs::path prefix = dir_ + "/prefix";
  ASSERT_EQ(Run("cmake", {"--install", TULVANOR_BINARY_DIR, "--prefix", prefix.string()}), 0) << Output();

  const std::string id = kAppId;
  EXPECT_TRUE(fs::exists(prefix / "bin/tulvanor"));
  EXPECT_TRUE(fs::exists(prefix / "share/tulvanor/DefaultPackage"));
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor" / dim / "apps" / (id + ".png"))) << dim;
  }
  const fs::path desktop = prefix / "share/applications" / (id + ".desktop");
  const fs::path metainfo = prefix / "share/metainfo" / (id + ".metainfo.xml");
  EXPECT_EQ(Run("desktop-file-validate", {desktop.string()}), 0) << Output();
  EXPECT_EQ(Run("appstreamcli", {"validate", "--no-net", metainfo.string()}), 0) << Output();
  // The entry starts the installed program by name and shows the installed icon.
  EXPECT_NE(ReadFile(desktop.string()).find("Exec=tulvanor\n"), std::string::npos);
  EXPECT_NE(ReadFile(desktop.string()).find("Icon=" + id + "\n"), std::string::npos);

  // Moved elsewhere, the game still finds its package under its own prefix.
  const fs::path moved = dir_ + "/moved";
  fs::rename(prefix, moved);
  ExpectGameRuns(moved / "bin/tulvanor");
}

TEST_F(DesktopInstallTest, TheDebianPackageUnpacksToAGameThatRuns) {
  const std::string out = dir_ + "/deb";
  ASSERT_EQ(Run("cpack", {"-G", "DEB", "-B", out, "--config", std::string(TULVANOR_BINARY_DIR) + "/CPackConfig.cmake"},
                300s),
            0)
      << Output();
  fs::path deb;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << "no .deb under " << out;
  ASSERT_EQ(Run("dpkg-deb", {"-f", deb.string(), "Package"}), 0) << Output();
  EXPECT_EQ(ReadFile(out_), "tulvanor\n");

  const fs::path root = dir_ + "/unpacked";
  ASSERT_EQ(Run("dpkg-deb", {"-x", deb.string(), root.string()}), 0) << Output();
  EXPECT_TRUE(fs::exists(root / "usr/share/applications" / (std::string(kAppId) + ".desktop")));
  EXPECT_TRUE(fs::exists(root / "usr/share/metainfo" / (std::string(kAppId) + ".metainfo.xml")));
  ExpectGameRuns(root / "usr/bin/tulvanor");
}

}  // namespace
