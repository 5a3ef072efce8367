// The game in a window, on the same frame-locked clocks as the headless driver, so that a session
// recorded here replays exactly with the driver (or in the window with --script).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>

#include "frame/driver.h"
#include "frame/game_host.h"
#include "frame/run_game.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/sdl/window.h"

namespace kp {

namespace {

// Passes the host's requests on to the window, which it holds by reference, so the window must
// outlive it. present is the one method with logic of its own.
class WindowBackend : public HostBackend {
 public:
  explicit WindowBackend(platform::SdlWindow& window) : window_(window) {}
  platform::Textures& textures() override { return window_.textures(); }
  platform::Audio& audio() override { return window_.audio(); }
  platform::Alerts& alerts() override { return window_.alerts(); }
  platform::WebPopup& web() override { return window_.web(); }
  platform::StoreService& store() override { return window_.store(); }
  // Input is polled here only when onClose is set, as it is for a script. In live play runWindow's
  // own loop polls, and polling here as well would drop the player's touches into the empty
  // handler.
  void present(const platform::Stage& stage) override {
    // A script plays without the player's input; only closing the window still counts.
    if (onClose && !window_.pollInput([](const platform::InputEvent&) {})) onClose();
    window_.present(stage);
    window_.waitForNextFrame();
  }
  std::function<void()> onClose;
  bool shot(const platform::Stage& stage, const std::string& path) override {
    return window_.shot(stage, path);
  }
  platform::MemoryReport memory() override { return window_.memory(); }

 private:
  platform::SdlWindow& window_;
};

std::int64_t realSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

int runWindow(const Options& given) {
  // Works on a copy because the clock and seed are filled in below; the recording's header then
  // quotes the values really used.
  Options options = given;
  // A window game runs on the real calendar unless a session is being replayed.
  if (!options.clockGiven) options.clock = realSeconds();
  if (!options.seedGiven) options.seed = static_cast<std::uint64_t>(realSeconds());
  platform::WindowOptions wo;
  wo.assetDir = options.assetsDir.empty() ? std::filesystem::path(KP_DEFAULT_ASSETS)
                                          : std::filesystem::path(options.assetsDir);
  auto window = platform::SdlWindow::open(wo);
  if (!window) return 1;
  WindowBackend backend(*window);
  std::filesystem::path documents = options.dataDir;
  if (documents.empty()) documents = platform::defaultDocumentsDir();
  GameHost host(options, backend, documents);
  host.start();

  if (!options.script.empty()) {
    // With a script the driver runs the frames, so closing the window has to reach the host
    // through the backend.
    backend.onClose = [&host] { host.quit(); };
    Driver driver(host);
    std::ifstream file;
    std::istream* in = &std::cin;
    // A script named "-" is read from standard input.
    if (options.script != "-") {
      file.open(options.script);
      if (!file) {
        std::fprintf(stderr, "kurupon: cannot read script %s\n", options.script.c_str());
        return 1;
      }
      in = &file;
    }
    const int status = driver.run(*in);
    // _Exit ends the process at once, without running destructors or exit handlers, so a scripted
    // kill gets no orderly shutdown.
    if (driver.killed()) std::_Exit(status);
    // A script may end without quitting the game, so the host is closed here if it still runs.
    if (host.running()) host.quit();
    return status;
  }

  platform::ScriptRecorder recorder;
  if (!options.record.empty()) {
    recorder.open(options.record, "recorded session; replay with: kurupon --headless --clock " +
                                      std::to_string(options.clock) + " --seed " +
                                      std::to_string(options.seed) +
                                      " --data COPY_OF_THE_DATA --script " + options.record);
  }
  std::int64_t suspendedAt = 0;
  // deliver cannot leave the loop below by itself, so a quit event sets this flag and the loop
  // tests it after polling.
  bool quitting = false;
  auto deliver = [&](const platform::InputEvent& e) {
    using T = platform::InputEvent::Type;
    switch (e.type) {
      case T::touch: {
        // Each touch goes to the recorder as well as to the host, so that a replay sees the same
        // input.
        recorder.input(e);
        host.queueTouch(e.touch);
        break;
      }
      case T::suspend:
        suspendedAt = realSeconds();
        host.system(platform::SystemEvent::suspend);
        break;
      case T::resume: {
        // Suspended at 1000 and resumed at 1090 gives 90 seconds away. If the system clock was set
        // back meanwhile, the difference is negative and counts as 0.
        const std::int64_t away = std::max<std::int64_t>(0, realSeconds() - suspendedAt);
        recorder.away(away);
        // The suspend was delivered when it came; away() would deliver it again.
        host.shiftWall(away);
        host.system(platform::SystemEvent::resume);
        break;
      }
      case T::backKey:
        recorder.input(e);
        host.backKey();
        break;
      case T::quit:
        recorder.input(e);
        quitting = true;
        break;
    }
  };
  while (host.running()) {
    if (!window->pollInput(deliver) || quitting) {
      host.quit();
      break;
    }
    // No game frame runs while suspended, and frameDone is skipped too, so the recording's frames
    // stay in step with the host's. The wait keeps this loop from spinning.
    if (window->suspended()) {
      window->waitForNextFrame();
      continue;
    }
    host.frame();
    recorder.frameDone();
  }
  return 0;
}

}  // namespace kp
