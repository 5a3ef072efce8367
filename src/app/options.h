#pragma once
// Command-line options of the game and its automation driver.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "frame/scene_names.h"

namespace kp {

// The driver's wall clock stays within this many seconds either side of 1970: ages beyond any
// device's clock, and far enough from the ends of 64 bits that adding a session's time to it
// cannot overflow.
inline constexpr std::int64_t kWallLimit = 100'000'000'000'000'000;
inline std::int64_t boundedWall(std::int64_t seconds) {
  return std::clamp(seconds, -kWallLimit, kWallLimit);
}

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string dataDir;    // empty: the per-user data directory
  std::string assetsDir;  // empty: the pictures and sounds this build generated
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::int64_t clock = 1800000000;
  bool clockGiven = false;
  std::string agent = "Android";
  bool forbidPurchases = false;  // the device forbids purchases (age restrictions and the like)
  int scale = 2;
  std::string script;  // "-" reads standard input
  std::string record;
  std::string firstScene = std::string(scene::logo.text);
  // Base address of the recommended-apps pages; empty: the shipped pages (defaultSiteDir()), as
  // files.
  std::string webServer;
  // Save export and import from the command line; no game runs.
  std::string exportFile;
  std::string importFile;
};

// Parses argv; on a bad option returns nothing and fills error with what was wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();
// "kurupon 1.2.3": the program and the version it was built as.
const char* versionLine();

// Where the pictures and sounds are when no --assets is given: beside the installed program
// (PREFIX/share/kurupon/assets for PREFIX/bin/kurupon) when they are there, else the ones this
// build generated.
std::filesystem::path defaultAssetsDir();
// Where the recommended-apps pages are, by the same rule: PREFIX/share/kurupon/site beside the
// installed assets, else the copy this build made.
std::filesystem::path defaultSiteDir();
std::filesystem::path assetsDirOf(const Options& options);

}  // namespace kp
