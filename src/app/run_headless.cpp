/*
 * Plays one script without a window, from standard input or a file, and returns the driver's
 * status. The data folder's lock is taken before the store is opened and is held to the end.
 * Backend, host and driver are declared in order of dependence, so they are destroyed in reverse,
 * with the lock released last.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/already_running.h"
#include "app/driver.h"
#include "app/headless_backend.h"
#include "app/run_game.h"
#include "app/test_store_setup.h"
#include "platform/data_lock.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace kp {

namespace {
std::filesystem::path documentsFor(const Options& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  return platform::defaultDocumentsDir();
}
}  // namespace

int runHeadless(const Options& options) {
  const platform::DataLock lock(documentsFor(options));
  if (lock.busy()) {
    platform::logLine(alreadyRunningLine(documentsFor(options)));
    return 1;
  }
  HeadlessBackend backend(assetsDirOf(options), options.scale);
  if (!backend.ok()) {
    platform::logLine("kurupon: cannot make the off-screen canvas");
    return 1;
  }
  backend.openStore(documentsFor(options),
                    testStoreSettings(options.agent, !options.forbidPurchases));
  GameHost host(options, backend, documentsFor(options));
  // The clock belongs to the host, which itself needs the backend, so it can be handed over only
  // now, before the game starts.
  backend.useClock(&host.clock());
  host.start();
  Driver driver(host);
  int status = 0;
  if (options.script.empty() || options.script == "-") {
    status = driver.run(std::cin);
  } else {
    std::ifstream in(options.script);
    if (!in) {
      std::fprintf(stderr, "kurupon: cannot read script %s\n", options.script.c_str());
      return 1;
    }
    status = driver.run(in);
  }
  if (driver.killed()) {
    // As a killed process: nothing more runs, nothing more is written.
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit runs no destructors, so buffered output is flushed by hand first.
    std::_Exit(status);
  }
  if (host.running()) host.quit();
  return status;
}

}  // namespace kp
