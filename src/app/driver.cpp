/*
 * Plays a text script against a GameHost, one command to a line. Driver::run reads the lines and
 * hands each to Driver::line, which splits it into words, finds the first one in kCommands and
 * calls that handler with the words and a place for an error message. A handler checks its
 * arguments first, then acts on the host or its backend and answers with a Result. Input commands
 * queue touches on the host, and commands that run frames move the game on. run turns the Result
 * into going on or stopping, an exit code and the killed_ flag.
 */
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "notify/notice_planner.h"

namespace kp {

namespace {
// Cuts the line at the first '#' and splits the rest on white space, so a blank or comment line
// gives no words. There is no quoting: a path or URL argument cannot hold a space or a '#'.
std::vector<std::string> words(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A number as the scripts write it ("16.7", "-5", "1e3"), read the same in every locale (the
// browser build's library has no from_chars for doubles).
bool toNumber(const std::string& s, double& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> std::noskipws >> out;
  // The stream is tested before the peek, because a peek at the end of input can itself set the
  // fail state. The peek then demands that the whole word was used: "16.7" passes, "16.7ms" does
  // not.
  return !s.empty() && in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// A whole number from 0 to 1e9, written in any form toNumber takes: "1e3" is 1000, while "2.5" and
// "-1" are refused. The upper bound is checked before the cast, so the conversion is exact.
bool toCount(const std::string& s, long long& out) {
  double d;
  if (!toNumber(s, d) || d < 0 || d != std::floor(d) || d > 1e9) return false;
  out = static_cast<long long>(d);
  return true;
}

using Result = Driver::Result;
using platform::TouchPhase;

// One command line as its handler sees it: the words (the command first), and where the
// handler says what was wrong.
struct Args {
  // Both references belong to the running call of Driver::line, so an Args must not be kept after
  // its handler returns.
  const std::vector<std::string>& w;
  std::string& message;

  // Exactly n arguments, or says how many the command takes.
  bool argc(std::size_t n) const {
    // The command is a word too: "tap 160 400" has three words and passes argc(2).
    if (w.size() == n + 1) return true;
    message = w[0] + " takes " + std::to_string(n) + " argument(s)";
    return false;
  }
  // Reads w[at] and w[at + 1] without a bounds check, so the caller must have passed argc first. x
  // and y are written only when both words are numbers.
  bool point(std::size_t at, float& x, float& y) const {
    double a, b;
    if (!toNumber(w[at], a) || !toNumber(w[at + 1], b)) {
      message = "bad coordinates";
      return false;
    }
    x = static_cast<float>(a), y = static_cast<float>(b);
    return true;
  }
  // Replaces whatever argc or point has put in the message, so a bare "frames" reports its usage,
  // not the argument count. Handlers that return Result::error directly keep the message of argc
  // or point.
  Result fail(std::string why) const {
    message = std::move(why);
    return Result::error;
  }
};

// Stops early once the host no longer runs, so a large count after the game has ended costs
// nothing.
void runFrames(GameHost& host, long long n) {
  for (long long i = 0; i < n && host.running(); ++i) host.frame();
}

Result framesCommand(GameHost& host, const Args& a) {
  long long n;
  if (!a.argc(1) || !toCount(a.w[1], n)) return a.fail("frames N");
  runFrames(host, n);
  return Result::ok;
}

Result waitCommand(GameHost& host, const Args& a) {
  long long ms;
  if (!a.argc(1) || !toCount(a.w[1], ms)) return a.fail("wait MS");
  runFrames(host,
            static_cast<long long>(std::ceil(static_cast<double>(ms) * 60.0 / 1000.0 - 1e-9)));
  return Result::ok;
}

// A recorded window session's frames, each with the timer's step in milliseconds.
Result stepCommand(GameHost& host, const Args& a) {
  if (a.w.size() < 2) return a.fail("step MS...");
  // All steps are parsed before the first frame runs, so a bad word anywhere in the line leaves
  // the game where it was.
  std::vector<std::int64_t> steps;
  for (std::size_t i = 1; i < a.w.size(); ++i) {
    double ms;
    if (!toNumber(a.w[i], ms) || ms < 0 || ms > 1e9) return a.fail("step MS...");
    // Kept as whole microseconds: 16.7 ms becomes 16700.
    steps.push_back(std::llround(ms * 1000));
  }
  for (const std::int64_t us : steps) {
    if (host.running()) host.frame(platform::ClockStep{us, host.clock().wallSeconds()});
  }
  return Result::ok;
}

Result wallCommand(GameHost& host, const Args& a) {
  double s;
  if (!a.argc(1) || !toNumber(a.w[1], s) || s != std::floor(s)) return a.fail("wall SECONDS");
  // Any whole number of seconds, brought into the driver's range before it is converted.
  const double limit = static_cast<double>(kWallLimit);
  // Converting a double outside the 64-bit range is undefined, so the clamp must come before the
  // cast.
  host.setWall(static_cast<std::int64_t>(std::clamp(s, -limit, limit)));
  return Result::ok;
}

// Only queues the touch and runs no frame, so a script can line up several touches before its next
// frame.
Result touchCommand(GameHost& host, const Args& a) {
  if (!a.argc(3)) return Result::error;
  const std::pair<const char*, TouchPhase> phases[] = {
      {"began", TouchPhase::began}, {"moved", TouchPhase::moved}, {"ended", TouchPhase::ended}};
  const auto* phase = std::find_if(std::begin(phases), std::end(phases),
                                   [&](const auto& p) { return a.w[1] == p.first; });
  if (phase == std::end(phases)) return a.fail("touch began|moved|ended X Y");
  float x, y;
  if (!a.point(2, x, y)) return Result::error;
  host.queueTouch({phase->second, x, y});
  return Result::ok;
}

// A tap where the player puts a finger down and lifts it, then one frame.
Result tapAt(GameHost& host, float x, float y) {
  host.queueTouch({TouchPhase::began, x, y});
  host.queueTouch({TouchPhase::ended, x, y});
  runFrames(host, 1);
  return Result::ok;
}

Result tapCommand(GameHost& host, const Args& a) {
  float x, y;
  if (!a.argc(2) || !a.point(1, x, y)) return Result::error;
  return tapAt(host, x, y);
}

// Queues one move a frame in N equal parts: from x 0 to 100 with N = 4 the moves are at 25, 50, 75
// and 100. N must be at least 1. The lift is queued after the last frame and runs none of its own,
// so it waits for a later command that does.
Result swipeCommand(GameHost& host, const Args& a) {
  float x1, y1, x2, y2;
  long long n;
  if (!a.argc(5) || !a.point(1, x1, y1) || !a.point(3, x2, y2) || !toCount(a.w[5], n) || n < 1)
    return a.fail("swipe X1 Y1 X2 Y2 N");
  host.queueTouch({TouchPhase::began, x1, y1});
  for (long long i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    host.queueTouch({TouchPhase::moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
    runFrames(host, 1);
  }
  host.queueTouch({TouchPhase::ended, x2, y2});
  return Result::ok;
}

// Sends an ordinary tap to the button's position instead of calling the button. The search does
// not stop at a match, so of several active buttons with the same id the last in the stack is
// taken.
Result pressCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return Result::error;
  const ButtonPtr* found = nullptr;
  if (auto* e = host.entry()) {
    for (const auto& b : e->master().bt->stack()) {
      if (b->id == a.w[1] && b->active_flg && !b->removed()) found = &b;
    }
  }
  if (found == nullptr) return a.fail("no active button " + a.w[1]);
  // The coordinates are copied into the call before the frame runs, so the pointer into the stack
  // is not used after the frame may have changed it.
  return tapAt(host, (*found)->x, (*found)->y);
}

Result keyCommand(GameHost& host, const Args& a) {
  if (!a.argc(1) || a.w[1] != "back") return a.fail("key back");
  host.backKey();
  return Result::ok;
}

// The event is a template argument so that each one gives a plain function with the Handler
// signature, as kCommands needs.
template <platform::SystemEvent event>
Result systemCommand(GameHost& host, const Args& a) {
  if (!a.argc(0)) return Result::error;
  host.system(event);
  return Result::ok;
}

Result awayCommand(GameHost& host, const Args& a) {
  long long s;
  if (!a.argc(1) || !toCount(a.w[1], s)) return a.fail("away SECONDS");
  host.away(s);
  return Result::ok;
}

Result quitCommand(GameHost& host, const Args& a) {
  if (!a.argc(0)) return Result::error;
  host.quit();
  return Result::quit;
}

// Does nothing to the host itself; run flushes the saves and sets killed_ when it sees this
// result.
Result killCommand(GameHost&, const Args& a) {
  return a.argc(0) ? Result::kill : Result::error;
}

Result restartCommand(GameHost& host, const Args& a) {
  if (!a.argc(0)) return Result::error;
  host.restart();
  return Result::ok;
}

Result shotCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return Result::error;
  if (!host.backend().shot(host.stage(), a.w[1])) return a.fail("cannot write " + a.w[1]);
  return Result::ok;
}

Result dumpCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return Result::error;
  std::ofstream out(a.w[1], std::ios::binary | std::ios::trunc);
  out << host.dump().dump(2) << "\n";
  // Tested once after writing, which also catches a file that could not be opened.
  if (!out) return a.fail("cannot write " + a.w[1]);
  return Result::ok;
}

Result exportCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return Result::error;
  std::string saved;
  // The file is written only if the export succeeded, and the same result object goes to both
  // steps, so the logged reason can come from either.
  data::SaveFileResult why = host.exportSave(saved);
  if (!why.ok() || !data::writeChosenFile(a.w[1], saved, why))
    return a.fail("cannot export: " + why.log);
  return Result::ok;
}

// As the player choosing a file: a refused one is an answer (in the dump), not a bad line.
Result importCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return Result::error;
  host.importFile(a.w[1]);
  return Result::ok;
}

// As the settings page turns them, or the player clicks the one on screen.
Result noticesCommand(GameHost& host, const Args& a) {
  const bool click = a.w.size() == 3 && a.w[1] == "click";
  if (!click && (a.w.size() != 2 || (a.w[1] != "on" && a.w[1] != "off")))
    return a.fail("notices on|off|click ID");
  if (click) {
    if (!host.backend().clickNotice(a.w[2])) return a.fail("no notice " + a.w[2]);
  } else if (auto* e = host.entry()) {
    // With no entry there is nothing to switch, and the command still succeeds.
    e->master().notices->setOn(a.w[1] == "on");
  }
  return Result::ok;
}

// The player's answer to the file chooser: a path, or `cancel`.
Result chooseCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return a.fail("choose FILE|cancel");
  // An empty path stands for cancelling, so a file really named "cancel" has to be given as
  // "./cancel".
  const std::filesystem::path path =
      a.w[1] == "cancel" ? std::filesystem::path() : std::filesystem::path(a.w[1]);
  if (!host.backend().answerChooser(path)) return a.fail("no file chooser open");
  return Result::ok;
}

Result alertCommand(GameHost& host, const Args& a) {
  long long n;
  if (!a.argc(1) || !toCount(a.w[1], n)) return a.fail("alert N");
  if (n > std::numeric_limits<int>::max() || !host.backend().alerts().answer(static_cast<int>(n)))
    return a.fail("no alert open");
  return Result::ok;
}

Result storeCommand(GameHost& host, const Args& a) {
  if (!a.argc(1)) return Result::error;
  const std::string& what = a.w[1];
  // These two set whether purchases are allowed; the other words answer a purchase that is already
  // pending and fail without one.
  if (what == "forbid" || what == "allow") {
    if (!host.backend().allowPurchases(what == "allow")) return a.fail("no store to set");
    return Result::ok;
  }
  const std::pair<const char*, platform::PurchaseState> answers[] = {
      {"purchased", platform::PurchaseState::purchased},
      {"cancelled", platform::PurchaseState::cancelled},
      {"failed", platform::PurchaseState::failed}};
  const auto* answer = std::find_if(std::begin(answers), std::end(answers),
                                    [&](const auto& s) { return what == s.first; });
  if (answer == std::end(answers)) return a.fail("store purchased|cancelled|failed|forbid|allow");
  if (!host.backend().answerStore(answer->second)) return a.fail("no purchase pending");
  return Result::ok;
}

Result webCommand(GameHost& host, const Args& a) {
  const bool load = a.w.size() == 3 && a.w[1] == "load";
  if (!load && (a.w.size() != 2 || a.w[1] != "close")) return a.fail("web close|load URL");
  const bool open = load ? host.backend().pageRequest(a.w[2]) : host.backend().closeWeb();
  if (!open) return a.fail("no web pop-up open");
  return Result::ok;
}

using Handler = Result (*)(GameHost&, const Args&);
// The command language (docs/automation.md): each command's name and its handler.
constexpr std::pair<std::string_view, Handler> kCommands[] = {
    {"frames", framesCommand},
    {"wait", waitCommand},
    {"step", stepCommand},
    {"wall", wallCommand},
    {"touch", touchCommand},
    {"tap", tapCommand},
    {"swipe", swipeCommand},
    {"press", pressCommand},
    {"key", keyCommand},
    {"suspend", systemCommand<platform::SystemEvent::suspend>},
    {"resume", systemCommand<platform::SystemEvent::resume>},
    {"away", awayCommand},
    {"quit", quitCommand},
    {"kill", killCommand},
    {"restart", restartCommand},
    {"shot", shotCommand},
    {"dump", dumpCommand},
    {"export", exportCommand},
    {"import", importCommand},
    {"choose", chooseCommand},
    {"alert", alertCommand},
    {"store", storeCommand},
    {"web", webCommand},
    {"notices", noticesCommand},
};
}  // namespace

// A line without words succeeds and does nothing. The message is written only when the result is
// an error.
Driver::Result Driver::line(const std::string& text, std::string& message) {
  const auto w = words(text);
  if (w.empty()) return Result::ok;
  const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const auto& c) { return c.first == w[0]; });
  if (command == std::end(kCommands)) {
    message = "unknown command " + w[0];
    return Result::error;
  }
  return command->second(host_, Args{w, message});
}

// Returns 0 at the end of the script, on quit or kill, or when the game stops, and 1 at the first
// bad line, after which no more lines are read. killed_ is set by kill and by an error, not by
// quit.
int Driver::run(std::istream& in) {
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counts blank and comment lines too, so the number reported matches the line in the script.
    ++number;
    std::string message;
    switch (line(text, message)) {
      case Result::ok:
        break;
      case Result::quit:
        return 0;
      case Result::kill:
        // A script's kill lands between commands, where every save the game made would be on
        // disk had it been written at once; only what the game never saved is lost.
        host_.flushSaves();
        killed_ = true;
        return 0;
      case Result::error:
        host_.flushSaves();
        std::fprintf(stderr, "script line %d: %s: %s\n", number, message.c_str(), text.c_str());
        killed_ = true;
        return 1;
    }
    // A command can succeed and still leave the host stopped, for example when the game ends
    // during its frames; the remaining lines are then skipped.
    if (!host_.running()) return 0;
  }
  return 0;
}

}  // namespace kp
