/*
 * Turns argv into an Options value and finds the folders that hold the assets and the
 * recommended-apps pages. Parsing walks argv once, looks each word up in kOptionRules and lets
 * applyOption set the matching field; the first failure fills the error text and ends the parse.
 * The help is built from a separate table, kOptionHelp, so a new option needs a row in both.
 * Folder lookups try the installed layout first, then fall back to paths fixed at build time.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace kp {

namespace {
// Each option with its value and what it does; the help prints them in this order.
struct OptionHelp {
  const char* name;
  const char* text;
};
constexpr OptionHelp kOptionHelp[] = {
    {"--headless", "play a script of commands without a window or sound (see --script)"},
    {"--data DIR", "the folder of the save files (default: the per-user data folder)"},
    {"--assets DIR", "the pictures and sounds (default: the installed ones)"},
    {"--seed N", "seed of the one random source\n(default: the clock in the window, 1 headless)"},
    {"--clock SECONDS",
     "the wall clock at start, in whole seconds since 1970, negative before it\n"
     "(default: the system's clock in the window, 1800000000 headless)"},
    {"--agent NAME",
     "the device the game believes it runs on: iOS, Android (default) or\n"
     "simulator (which also shows the memory in use)"},
    {"--forbid-purchases", "the device forbids purchases; the driver's `store allow` lifts it"},
    {"--scale K", "(headless only) pixels per content point of screenshots, 1 to 8 (default 2)"},
    {"--script FILE|-",
     "play the commands of FILE (-: standard input) instead of a player; the\n"
     "headless driver reads standard input when it is not given"},
    {"--record FILE", "(window only) write the session's input as a script the driver replays"},
    {"--web-server URL",
     "base address of the recommended-apps pages\n"
     "(default: the pages shipped with the game, as files)"},
    {"--export FILE", "write the whole save (of --data DIR) to FILE and end; no game runs"},
    {"--import FILE",
     "replace the save with FILE, keeping the current one as savedata.backup,\n"
     "and end; a damaged or foreign file is refused and changes nothing"},
    {"--scene NAME", "(for developers) open another first scene, e.g. mode_demo"},
    {"--help, -h", "print this help and end"},
    {"--version", "print the version and end"},
};

std::string makeUsage() {
  std::string out =
      "usage: kurupon [OPTION]...\n"
      "Plays kurupon in a window; with --headless, plays a script of commands without one\n"
      "(docs/automation.md). Options marked (headless only) are read by the headless driver "
      "only.\n\n";
  constexpr std::size_t kColumn = 22;
  for (const auto& [name, text] : kOptionHelp) {
    std::string line = std::string("  ") + name;
    // Pads the name to column 22: "  --forbid-purchases" is 20 characters and gets 2 spaces. The
    // size test comes first because the subtraction is unsigned and would wrap for a longer name,
    // which gets one space instead.
    line.append(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
    // Continuation lines start under the first line's text.
    for (const char* c = text; *c != '\0'; ++c) {
      line += *c;
      if (*c == '\n') line.append(kColumn, ' ');
    }
    out += line + "\n";
  }
  out += "\nIn the window: F11 or Alt+Enter full screen, M sound off and on, Esc back.\n";
  return out;
}
}  // namespace

const char* usage() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // for callers.
  static const std::string text = makeUsage();
  return text.c_str();
}

const char* versionLine() {
  return "kurupon " KP_VERSION;
}

namespace {
// PREFIX/share/kurupon for PREFIX/bin/kurupon, when the game is installed there.
std::optional<std::filesystem::path> installedDataDir() {
  std::error_code ec;
  // The error_code overloads report a missing link or folder as a plain "not installed" instead of
  // throwing.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // The first parent_path drops the program's name and the second its bin folder: /usr/bin/kurupon
  // gives /usr/share/kurupon.
  auto installed = self.parent_path().parent_path() / "share/kurupon";
  // The sound folder stands for the whole installation: defaultSiteDir relies on this test too and
  // does not look for the site folder itself.
  if (!std::filesystem::is_directory(installed / "assets/sound", ec)) return std::nullopt;
  return installed;
}
}  // namespace

std::filesystem::path defaultAssetsDir() {
  const auto installed = installedDataDir();
  return installed ? *installed / "assets" : std::filesystem::path(KP_DEFAULT_ASSETS);
}

std::filesystem::path defaultSiteDir() {
  const auto installed = installedDataDir();
  return installed ? *installed / "site" : std::filesystem::path(KP_DEFAULT_SITE);
}

std::filesystem::path assetsDirOf(const Options& options) {
  return options.assetsDir.empty() ? defaultAssetsDir() : std::filesystem::path(options.assetsDir);
}

namespace {
template <class T>
bool number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must be consumed, so "12x" is refused although 12 was parsed. An empty string
  // fails through ec, and so does "-1" for the unsigned seed.
  return ec == std::errc() && p == s.data() + s.size();
}
// Any whole number of seconds, before 1970 too; one beyond the driver's range is brought into it.
bool wallClock(const std::string& s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Trailing text is refused before the range is looked at. On overflow from_chars still moves p
  // past all the digits but leaves out unchanged, so a 20-digit number passes this test and the
  // next branch picks the limit by its sign.
  if (p != s.data() + s.size() || p == s.data()) return false;
  if (ec == std::errc::result_out_of_range) {
    out = s.front() == '-' ? -kWallLimit : kWallLimit;
    return true;
  }
  if (ec != std::errc()) return false;
  // A value can fit in 64 bits and still lie beyond kWallLimit: 200000000000000000 becomes
  // 100000000000000000.
  out = boundedWall(out);
  return true;
}

// Each option and what it sets: a flag alone, or the value that follows it, kept as given (and
// then checked), or parsed into its field (a missing or bad one is "bad OPTION").
struct OptionRule {
  std::string_view name;
  bool Options::*flag = nullptr;
  std::string Options::*text = nullptr;
  // Runs after the text is stored, so it may also rewrite the field, as trimSlashes does. On
  // failure it fills error itself, while a failed parse gets applyOption's general message.
  bool (*check)(Options&, std::string& error) = nullptr;
  bool (*parse)(Options&, const std::string& value) = nullptr;
};

bool knownAgent(Options& o, std::string& error) {
  if (o.agent == "iOS" || o.agent == "Android" || o.agent == "simulator") return true;
  error = "bad --agent " + o.agent;
  return false;
}

// A value made only of slashes ends up empty, which selects the shipped pages.
bool trimSlashes(Options& o, std::string& /*error*/) {
  while (o.webServer.ends_with('/')) o.webServer.pop_back();
  return true;
}

bool parseSeed(Options& o, const std::string& v) {
  // seedGiven tells runWindow to keep this seed rather than take one from the system clock; the
  // value alone could not, since --seed 1 equals the default.
  o.seedGiven = number(v, o.seed);
  return o.seedGiven;
}

bool parseClock(Options& o, const std::string& v) {
  o.clockGiven = wallClock(v, o.clock);
  return o.clockGiven;
}

bool parseScale(Options& o, const std::string& v) {
  // A scale outside 1 to 8 is refused, not brought into range as --clock is.
  return number(v, o.scale) && o.scale >= 1 && o.scale <= 8;
}

// Each row sets exactly one of flag, text and parse, and check only beside text. applyOption tries
// flag, then parse, and writes through text without a null test, so a new row must keep to this.
constexpr OptionRule kOptionRules[] = {
    {"--help", &Options::help},
    {"-h", &Options::help},
    {"--version", &Options::version},
    {"--headless", &Options::headless},
    {"--forbid-purchases", &Options::forbidPurchases},
    {"--data", nullptr, &Options::dataDir},
    {"--assets", nullptr, &Options::assetsDir},
    {"--agent", nullptr, &Options::agent, knownAgent},
    {"--script", nullptr, &Options::script},
    {"--record", nullptr, &Options::record},
    {"--web-server", nullptr, &Options::webServer, trimSlashes},
    {"--export", nullptr, &Options::exportFile},
    {"--import", nullptr, &Options::importFile},
    // For developers: open another first scene.
    {"--scene", nullptr, &Options::firstScene},
    {"--seed", nullptr, nullptr, nullptr, parseSeed},
    {"--clock", nullptr, nullptr, nullptr, parseClock},
    {"--scale", nullptr, nullptr, nullptr, parseScale},
};

// Applies one option, taking its value from argv[i + 1] (and moving i past it) when it has one.
bool applyOption(const OptionRule& rule, int& i, int argc, char** argv, Options& o,
                 std::string& error) {
  if (rule.flag != nullptr) {
    o.*rule.flag = true;
    return true;
  }
  const bool hasValue = i + 1 < argc;
  // The next word is the value whatever it looks like, which lets "--clock -5" and "--script -"
  // work. Moving i here keeps parseOptions from reading the value as an option.
  const std::string value = hasValue ? argv[++i] : "";
  if (rule.parse != nullptr) {
    if (hasValue && rule.parse(o, value)) return true;
    error = "bad " + std::string(rule.name);
    return false;
  }
  if (!hasValue) {
    error = std::string(rule.name) + " needs a value";
    return false;
  }
  o.*rule.text = value;
  return rule.check == nullptr || rule.check(o, error);
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Names match whole, so "--seed=5" is an unknown option. When an option is repeated, the later
    // value replaces the earlier one.
    const auto* rule = std::find_if(std::begin(kOptionRules), std::end(kOptionRules),
                                    [&](const OptionRule& r) { return r.name == arg; });
    if (rule == std::end(kOptionRules)) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    if (!applyOption(*rule, i, argc, argv, o, error)) return std::nullopt;
  }
  // Tested after the loop so that the order of the two does not matter. An empty file name counts
  // as not given, here as in main.
  if (!o.exportFile.empty() && !o.importFile.empty()) {
    error = "--export and --import go one at a time";
    return std::nullopt;
  }
  return o;
}

}  // namespace kp
