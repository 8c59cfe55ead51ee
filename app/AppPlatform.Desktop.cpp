#include <csignal>

#include "AppPlatform.h"
#include "engine/core/App.h"

namespace {

// SIGTERM and SIGINT quit the way closing the window does: the game saves, reports its chips and
// then exits. A second signal while it waits for a report ends the wait.
void OnTerminationSignal(int) { eng::App::RequestQuitFromSignal(); }

}  // namespace

namespace AppPlatform {

void Settle(LaunchOptions&, std::string&, int&, int&, bool) {}

bool KeepsLogFile() { return true; }

void InstallQuitHandlers() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void Started(eng::App&, bool) {}

}  // namespace AppPlatform
