// kurupon: a cosy food-stall game of grilled rice-cake creatures.
#include <cstdio>

#include "app/options.h"
#include "app/run_game.h"

// Maps the command line to one run and its exit status. A parse error prints the reason and the
// usage to stderr and returns 2; help wins over version, and a save export or import wins over
// playing.
int main(int argc, char** argv) {
  std::string error;
  auto options = kp::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kurupon: %s\n%s", error.c_str(), kp::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(kp::usage(), stdout);
    std::printf("Pictures and sounds: %s\n", kp::defaultAssetsDir().c_str());
    return 0;
  }
  if (options->version) {
    std::puts(kp::versionLine());
    return 0;
  }
  if (!options->exportFile.empty() || !options->importFile.empty())
    return kp::runSaveCommand(*options);
  return options->headless ? kp::runHeadless(*options) : kp::runWindow(*options);
}
