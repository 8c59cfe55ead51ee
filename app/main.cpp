// Tulvanor's entry point: reads the command line, brings the platform up and runs the frame loop.
#include <CLI/CLI.hpp>
#include <cstdint>

#include <cstdio>
#include <iostream>
#include <regex>

#include "AppPlatform.h"
#include "BaseComponents/Archive/ArchiveCli.h"
#include "Configs/TestConfig.h"
#include "Launcher/LaunchOptions.h"
#include "Launcher/LoadingScene.h"
#include "Launcher/GameContent.h"
#include "Puzzle/PuzzleCli.h"
#include "Utils/Utils.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/sdk/LocalSdks.h"
#include "engine/ui/UiPlatform.h"

namespace {

struct CommandLine {
  LaunchOptions launch;
  std::string dataDir;
  std::string window = "540x960";
  std::string safeArea;
  int printLevel = 0;
  bool printLevelSet = false;
  int count = 1;
  std::string solve;
  bool solveSet = false;
  bool dumpArchive = false;
  std::string sdk;
  std::string debugSwitches;
};

bool ParseWindow(const std::string& text, int& w, int& h) {
  std::smatch m;
  static const std::regex re(R"((\d{2,5})x(\d{2,5}))");
  if (!std::regex_match(text, m, re)) return false;
  w = std::stoi(m[1]);
  h = std::stoi(m[2]);
  return w > 0 && h > 0;
}

bool ParseSafeArea(const std::string& text, int& top, int& bottom) {
  std::smatch m;
  static const std::regex re(R"((\d{1,4}),(\d{1,4}))");
  if (!std::regex_match(text, m, re)) return false;
  top = std::stoi(m[1]);
  bottom = std::stoi(m[2]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Tulvanor: a ball-sort puzzle. Pour the same-coloured top run of one tube onto an empty tube or "
               "onto the same colour until every tube is empty or full of one colour."};
  CommandLine cmd;
  bool debugMode = false;
  auto* debugFlag = cli.add_flag("--debug", debugMode, "Debug run mode (the default): debug switches and the log console");
  auto* releaseFlag = cli.add_flag("--release", cmd.launch.releaseMode, "Release run mode");
  debugFlag->excludes(releaseFlag);
  cli.add_option("--data-dir", cmd.dataDir, "Folder for saves, settings and the log (default: $XDG_DATA_HOME/tulvanor)");
  cli.add_option("--server", cmd.launch.serverUrl, "Base address of the cash-out API (overrides the configuration)");
  cli.add_option("--window", cmd.window, "Window size WxH in pixels")->capture_default_str();
  cli.add_option("--safe-area", cmd.safeArea, "Safe-area insets TOP,BOTTOM in canvas units (to try notch layouts)");
  cli.add_flag("--headless", cmd.launch.headless, "No window and no sound: offscreen drawing, fixed 60 fps steps");
  // Whole numbers from 1 up: a count of frames, levels or layouts past 32 bits is no run anyone makes.
  const CLI::Range fromOne(int64_t{1}, int64_t{INT32_MAX});
  cli.add_option("--frames", cmd.launch.frames, "Stop after N frames")->check(fromOne);
  cli.add_option("--autoplay", cmd.launch.autoplayLevels, "Let the built-in solver play N levels by real taps")
      ->check(fromOne);
  cli.add_option("--autoplay-wallet", cmd.launch.autoplayWallet,
                 "With --autoplay: visit the wallet at each level start and at the end, bind EMAIL and cash out "
                 "when the balance allows");
  cli.add_option("--screenshot-dir", cmd.launch.screenshotDir, "Write PNG frames at the moments that matter");
  cli.add_option("--seed", cmd.launch.seed, "Seed of the game's random numbers");
  cli.add_option("--print-level", cmd.printLevel, "Print layouts generated for level N and exit")->check(fromOne);
  cli.add_option("--count", cmd.count, "How many layouts --print-level prints")
      ->check(CLI::Range(int64_t{1}, int64_t{1'000'000}));
  cli.add_option("--solve", cmd.solve, "Solve a layout (tubes split by '|', balls by ',', bottom first) and exit");
  cli.add_flag("--dump-archive", cmd.dumpArchive, "Print the stored save archive as stored and exit");
  cli.add_option("--sdk", cmd.sdk,
                 "Local ad network and attribution settings: key=value,... or a JSON object "
                 "(also read from sdk_settings.json in the data folder)");
  cli.add_option("--debug-switches", cmd.debugSwitches,
                 "Debug switches for this run, as the test panel sets them: Name=on|off,... (TestApi, CheckNetwork, "
                 "PushEnable, AdEnable, UseTestAd, GuessBall, InfiniteProp); the debug run mode only");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "tulvanor: " << e.what() << "\n\n" << cli.help();
    return 2;
  }
  cmd.printLevelSet = cli.count("--print-level") > 0;
  cmd.solveSet = cli.count("--solve") > 0;

  int width = 540, height = 960;
  if (!ParseWindow(cmd.window, width, height)) {
    std::cerr << "tulvanor: --window takes WxH, for example 540x960\n\n" << cli.help();
    return 2;
  }
  if (!cmd.launch.autoplayWallet.empty() && !Utils::IsValidEmail(cmd.launch.autoplayWallet)) {
    std::cerr << "tulvanor: --autoplay-wallet takes an e-mail, for example player@example.com\n\n" << cli.help();
    return 2;
  }
  if (!cmd.safeArea.empty() && !ParseSafeArea(cmd.safeArea, cmd.launch.safeAreaTop, cmd.launch.safeAreaBottom)) {
    std::cerr << "tulvanor: --safe-area takes TOP,BOTTOM, for example 90,60\n\n" << cli.help();
    return 2;
  }
  if (std::string error; !TestConfig::ParseSwitches(cmd.debugSwitches, TestConfig::LaunchSwitches, error)) {
    std::cerr << "tulvanor: --debug-switches: " << error << "\n";
    return 2;
  }
  if (cmd.launch.seed) Utils::SeedRandom(*cmd.launch.seed);
  AppPlatform::Settle(cmd.launch, cmd.dataDir, width, height, !cmd.safeArea.empty());

  if (!cmd.dataDir.empty()) eng::Paths::SetDataDir(cmd.dataDir);

  // The level tools print only their answer on stdout; the log goes to stderr.
  if (cmd.printLevelSet) return RunPrintLevel(cmd.printLevel, cmd.count);
  if (cmd.solveSet) return RunSolve(cmd.solve);
  if (cmd.dumpArchive) return RunDumpArchive();

  std::string dataDir = eng::Paths::DataDir();
  if (!dataDir.empty() && AppPlatform::KeepsLogFile()) eng::Log::OpenFile(eng::Paths::Join(dataDir, "tulvanor.log"));
  LaunchOptions::Current() = cmd.launch;
  std::string sdkError;
  if (!eng::LocalSdks::Configure(dataDir, cmd.sdk, cmd.launch.autoplayLevels > 0, sdkError)) {
    std::cerr << "tulvanor: " << sdkError << "\n";
    return 2;
  }

  AppPlatform::InstallQuitHandlers();
  eng::AppConfig config;
  config.headless = cmd.launch.headless;
  config.windowWidth = width;
  config.windowHeight = height;
  eng::App app(config);
  if (!app.Init()) return 1;
  eng::UiPlatform platform;
  eng::UiPlatformConfig ui;
  ui.headless = cmd.launch.headless;
  ui.windowWidth = width;
  ui.windowHeight = height;
  ui.safeAreaTop = cmd.launch.safeAreaTop;
  ui.safeAreaBottom = cmd.launch.safeAreaBottom;
  ui.screenshotDir = cmd.launch.screenshotDir;
  if (!platform.Start(app, ui)) return 1;
  AppPlatform::Started(app, !cmd.safeArea.empty());

  RegisterGameContent();
  eng::SceneManager::RegisterScene("Loading", BuildLoadingScene);
  eng::SceneManager::LoadSceneAsync("Loading");
  // The closing lines, when the run ends: after Run on the desktop, at the loop's end in the browser.
  app.SetRunEnded([&platform] {
    platform.Stop();
    eng::Log::Info(fmt::format("Tulvanor stops after {} frames", eng::Time::frameCount()));
  });
  return app.Run(cmd.launch.frames);
}
