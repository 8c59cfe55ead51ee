#pragma once
// What the command line asked of this run; the app fills it before the first scene is built and
// the game reads it.
#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
  bool releaseMode = false;          // --release (debug is the default)
  bool headless = false;             // --headless
  int64_t frames = -1;               // --frames N: stop after N frames
  std::string serverUrl;             // --server URL: overrides the configured base address
  int autoplayLevels = 0;            // --autoplay N
  std::string autoplayWallet;        // --autoplay-wallet EMAIL: the autoplay visits the wallet too
  std::string screenshotDir;         // --screenshot-dir D
  std::optional<uint32_t> seed;      // --seed N
  int safeAreaTop = 0;               // --safe-area TOP,BOTTOM (canvas units)
  int safeAreaBottom = 0;

  static LaunchOptions& Current() {
    static LaunchOptions options;
    return options;
  }
};
