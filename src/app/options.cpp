#include "app/options.h"

#include <charconv>

namespace kp {

const char* usage() {
  return "usage: kurupon [--headless] [--data DIR] [--assets DIR] [--seed N] [--clock SECONDS]\n"
         "               [--agent iOS|Android|simulator] [--scale K] [--script FILE|-]\n"
         "               [--record FILE] [--web-server URL] [--version] [--forbid-purchases]\n"
         "       kurupon --export FILE [--data DIR]   writes the whole save to FILE\n"
         "       kurupon --import FILE [--data DIR]   replaces the save with FILE, keeping a "
         "backup\n"
         "In the window: F11 or Alt+Enter full screen, M sound off and on, Esc back.\n";
}

const char* versionLine() {
  return "kurupon " KP_VERSION;
}

std::filesystem::path defaultAssetsDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = self.parent_path().parent_path() / "share/kurupon/assets";
    if (std::filesystem::is_directory(installed / "sound", ec)) return installed;
  }
  return KP_DEFAULT_ASSETS;
}

std::filesystem::path assetsDirOf(const Options& options) {
  return options.assetsDir.empty() ? defaultAssetsDir() : std::filesystem::path(options.assetsDir);
}

namespace {
template <class T>
bool number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// Any whole number of seconds, before 1970 too; one beyond the driver's range is brought into it.
bool wallClock(const std::string& s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (p != s.data() + s.size() || p == s.data()) return false;
  if (ec == std::errc::result_out_of_range) {
    out = s.front() == '-' ? -kWallLimit : kWallLimit;
    return true;
  }
  if (ec != std::errc()) return false;
  out = boundedWall(out);
  return true;
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--data") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (arg == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (arg == "--seed") {
      if (!value(v) || !number(v, o.seed)) return error = "bad --seed", std::nullopt;
      o.seedGiven = true;
    } else if (arg == "--clock") {
      if (!value(v) || !wallClock(v, o.clock)) return error = "bad --clock", std::nullopt;
      o.clockGiven = true;
    } else if (arg == "--agent") {
      if (!value(o.agent)) return std::nullopt;
      if (o.agent != "iOS" && o.agent != "Android" && o.agent != "simulator")
        return error = "bad --agent " + o.agent, std::nullopt;
    } else if (arg == "--forbid-purchases") {
      o.forbidPurchases = true;
    } else if (arg == "--scale") {
      if (!value(v) || !number(v, o.scale) || o.scale < 1 || o.scale > 8)
        return error = "bad --scale", std::nullopt;
    } else if (arg == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (arg == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (arg == "--web-server") {
      if (!value(o.webServer)) return std::nullopt;
      while (o.webServer.ends_with('/')) o.webServer.pop_back();
    } else if (arg == "--export") {
      if (!value(o.exportFile)) return std::nullopt;
    } else if (arg == "--import") {
      if (!value(o.importFile)) return std::nullopt;
    } else if (arg == "--scene") {
      // For developers: open another first scene.
      if (!value(o.firstScene)) return std::nullopt;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  if (!o.exportFile.empty() && !o.importFile.empty()) {
    error = "--export and --import go one at a time";
    return std::nullopt;
  }
  return o;
}

}  // namespace kp
