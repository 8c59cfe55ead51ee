// devserver: the reference server of the cash-out API, for local play and tests.
// Settings: defaults, then --config FILE (JSON), then the other options.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <pthread.h>

#include "engine/core/Log.h"
#include "tools/devserver/DevServer.h"

namespace {

// Returns whether the text was recognised; the value goes to out. The comma expressions assign
// first and then yield true, so "no" also returns true. Other text, including "True", leaves out
// unchanged.
bool ParseBool(const std::string& text, bool& out) {
  if (text == "true" || text == "1" || text == "yes") return out = true, true;
  if (text == "false" || text == "0" || text == "no") return out = false, true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::DevSettings s;
  CLI::App app{"Reference server of the Tulvanor cash-out API (listens on 127.0.0.1 only)"};
  // Kept as text and converted after the file is loaded, so an explicit "false" can override a
  // true in the file.
  std::string config, region, proxy;
  std::vector<std::int64_t> statusSeconds;
  auto* oConfig = app.add_option("--config", config, "JSON settings file (members as in README.md)");
  auto* oPort = app.add_option("--port", s.port, "port on 127.0.0.1; 0 picks a free one");
  auto* oDb = app.add_option("--db", s.dbPath, "SQLite database path");
  auto* oKey = app.add_option("--key", s.apiKey, "key text shared with the game (its network_api_key)");
  auto* oPub = app.add_option("--pub-key", s.pubKey, "pubKey that registrations must send (empty: any)");
  auto* oRegion = app.add_option("--region", region, "region verdict given at registration: true or false");
  auto* oProxy = app.add_option("--proxy", proxy, "proxy verdict given at registration: true or false");
  auto* oRate = app.add_option("--rate", s.dollarsPerChip, "dollars per chip when a period closes");
  auto* oMin = app.add_option("--min-payout", s.minPayout, "minimum withdrawal in dollars");
  auto* oTarget = app.add_option("--target", s.chipTarget, "chip goal sent as \"target\"");
  // "60,300,300,300" in one argument becomes four values. Their number is checked later, by
  // Validate.
  auto* oStatus = app.add_option("--status-seconds", statusSeconds,
                                 "seconds in Submitted, Reviewing, Approved, Paying (4 values)")->delimiter(',');
  auto* oOutcome = app.add_option("--payout-outcome", s.payoutOutcome, "paid, rejected or failed");
  auto* oOffset = app.add_option("--clock-offset", s.clockOffsetSeconds, "shift the server clock by seconds");
  auto* oAdmin = app.add_flag("--admin-clock", s.adminClock, "enable POST /admin/advance {\"seconds\": N}");
  std::vector<std::string> faults;
  app.add_option("--fault", faults, "ENDPOINT=FAULT, repeatable: 500, http:503, garbage, undecryptable, slow:S; *N for the first N");
  // Returns from main on a bad option, and also after --help.
  CLI11_PARSE(app, argc, argv);

  // The file first, then whatever the command line names on top of it.
  if (oConfig->count() > 0) {
    // Parsing has already written the command line into s, so s is set aside, replaced by the
    // file's settings, and the options actually given are copied back. With port 9000 in the file,
    // --port 8080 gives 8080, and no --port gives 9000. An option bound directly to s needs its
    // own line here, or the file's value or the default replaces it.
    devserver::DevSettings fromFile;
    if (std::string e = fromFile.LoadFile(config); !e.empty()) {
      std::fprintf(stderr, "devserver: %s\n", e.c_str());
      return 2;
    }
    devserver::DevSettings cli = s;
    s = fromFile;
    if (oPort->count()) s.port = cli.port;
    if (oDb->count()) s.dbPath = cli.dbPath;
    if (oKey->count()) s.apiKey = cli.apiKey;
    if (oPub->count()) s.pubKey = cli.pubKey;
    if (oRate->count()) s.dollarsPerChip = cli.dollarsPerChip;
    if (oMin->count()) s.minPayout = cli.minPayout;
    if (oTarget->count()) s.chipTarget = cli.chipTarget;
    if (oOutcome->count()) s.payoutOutcome = cli.payoutOutcome;
    if (oOffset->count()) s.clockOffsetSeconds = cli.clockOffsetSeconds;
    if (oAdmin->count()) s.adminClock = cli.adminClock;
  }
  // This and the region and proxy options live in their own variables, so they are applied here
  // whether or not a file was loaded.
  if (oStatus->count()) s.statusSeconds = statusSeconds;
  // Added after the file, so --fault replaces the file's fault for the same endpoint and leaves
  // those of other endpoints in place.
  for (const std::string& f : faults) {
    if (std::string e = s.AddFault(f); !e.empty()) {
      std::fprintf(stderr, "devserver: --fault: %s\n", e.c_str());
      return 2;
    }
  }
  if (oRegion->count() && !ParseBool(region, s.regionValid)) {
    std::fprintf(stderr, "devserver: --region takes true or false\n");
    return 2;
  }
  if (oProxy->count() && !ParseBool(proxy, s.proxyAllowed)) {
    std::fprintf(stderr, "devserver: --proxy takes true or false\n");
    return 2;
  }

  // Signals are taken by sigwait below, so block them before any thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask. A thread with SIGINT unblocked could receive it, and the
  // default action would end the process without Stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // The server works on its own copy of s, so later changes to s would not reach it.
  devserver::DevServer server(s, std::make_shared<devserver::DevClock>(devserver::DevClock::System(s.clockOffsetSeconds)));
  // Exit code 1 covers what Open reports, including settings refused by Validate; 2 is for bad
  // options or a bad settings file.
  if (std::string e = server.Open(s.port); !e.empty()) {
    std::fprintf(stderr, "devserver: %s\n", e.c_str());
    return 1;
  }
  server.Start();
  // Prints the bound port, which differs from s.port when that is 0. Start has returned, so
  // connections are already accepted. The flush matters when stdout is a pipe, where the line
  // would otherwise stay in the buffer while a launching program waits for it.
  std::printf("listening on 127.0.0.1:%d\n", server.Port());
  std::fflush(stdout);
  eng::Log::Infof("devserver: database {}, region={} proxy={}", s.dbPath, s.regionValid, s.proxyAllowed);

  int signal = 0;
  // Blocks the main thread until SIGINT or SIGTERM. Shutdown then runs as ordinary code, free to
  // lock and join threads, which a signal handler may not do.
  sigwait(&stopSignals, &signal);
  eng::Log::Info("devserver: stopping");
  server.Stop();
  return 0;
}
