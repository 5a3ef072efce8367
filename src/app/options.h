#pragma once
// Command-line options of the game and its automation driver.
#include <cstdint>
#include <optional>
#include <string>

namespace kp {

struct Options {
  bool headless = false;
  bool help = false;
  std::string dataDir;    // empty: the per-user data directory
  std::string assetsDir;  // empty: the pictures and sounds this build generated
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::int64_t clock = 1800000000;
  bool clockGiven = false;
  std::string agent = "Android";
  int scale = 2;
  std::string script;  // "-" reads standard input
  std::string record;
  std::string firstScene = "mode_logo";
};

// Parses argv; on a bad option returns nothing and fills error with what was wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace kp
