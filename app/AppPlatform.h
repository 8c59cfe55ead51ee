#pragma once
// What the launch does differently on each platform (AppPlatform.Desktop.cpp, AppPlatform.Web.cpp).
// The desktop takes the command line as given. In the browser the page hands its query over as
// the command line, and the platform settles the rest itself: the data folder is the page's
// IndexedDB-backed /data, the server is the page's own origin, the window is the page's canvas and
// the safe area comes from the page's safe-area insets.
#include <string>

#include "Launcher/LaunchOptions.h"

namespace eng {
class App;
}

namespace AppPlatform {

// After the command line is read, before anything is loaded. width and height are the window's
// size; safeAreaGiven tells whether --safe-area set launch's insets.
void Settle(LaunchOptions& launch, std::string& dataDir, int& width, int& height, bool safeAreaGiven);
// Whether the log is also written to a file in the data folder.
bool KeepsLogFile();
// Ways of quitting from outside the game (termination signals on the desktop).
void InstallQuitHandlers();
// After the screen is up: keeps what the platform owns up to date (the page's safe area on resize).
void Started(eng::App& app, bool safeAreaGiven);

}  // namespace AppPlatform
