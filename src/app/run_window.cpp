// The game in a window. Played, it runs on the system's real clocks and a recording keeps every
// step of them, so the session replays exactly with the driver (or in the window with
// --script, which runs on the script's clocks).
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/already_running.h"
#include "app/driver.h"
#include "app/game_host.h"
#include "app/run_game.h"
#include "app/window_backend.h"
#include "app/window_session.h"
#include "platform/data_lock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/sdl/window.h"
#include "platform/settings.h"
#include "platform/window_settings.h"

namespace kp {

namespace {
// Another copy plays on this data folder: say so in a window of our own and leave the folder,
// and the window's settings in it, as they are.
int tellAlreadyRunning(const platform::WindowOptions& base, const std::filesystem::path& folder) {
  platform::logLine(alreadyRunningLine(folder));
  platform::WindowOptions wo = base;
  wo.settings = {};
  auto window = platform::SdlWindow::open(wo);
  if (!window) return 1;
  // The same dialog as the game's, on a stage of its own with nothing under it.
  platform::Stage stage(window->textures());
  platform::DrawnAlerts alerts;
  alerts.attach(&stage);
  const platform::Scope scope;
  bool answered = false;
  alerts.show(kAlreadyRunningTitle, kAlreadyRunningMessage, {"ＯＫ"}, scope,
              [&answered](int) { answered = true; });
  auto answer = [&alerts](const platform::InputEvent& e) {
    if (const auto button = alertInput(alerts, e); button && *button > 0) alerts.answer(*button);
  };
  while (!answered && window->pollInput(answer)) {
    alerts.frame();
    window->present(stage);
    window->waitForNextFrame();
  }
  alerts.attach(nullptr);
  return 1;
}

// The window plays a script on the script's clocks, as the driver does.
int playScript(GameHost& host, WindowBackend& backend, const std::string& script) {
  backend.onClose = [&host] { host.quit(); };
  Driver driver(host);
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::fprintf(stderr, "kurupon: cannot read script %s\n", script.c_str());
      return 1;
    }
    in = &file;
  }
  const int status = driver.run(*in);
  if (driver.killed()) std::_Exit(status);
  if (host.running()) host.quit();
  return status;
}

// The player plays on the real clocks, each step of them kept when the session is recorded.
int playSession(GameHost& host, platform::SdlWindow& window, const platform::SystemTime& realTime,
                const Options& options) {
  platform::ScriptRecorder recorder;
  if (!options.record.empty()) {
    recorder.open(options.record, "recorded session; replay with: kurupon --headless --clock " +
                                      std::to_string(options.clock) + " --seed " +
                                      std::to_string(options.seed) +
                                      " --data COPY_OF_THE_DATA --script " + options.record);
  }
  WindowSession session(host, realTime, recorder);
  auto deliver = [&session](const platform::InputEvent& e) { session.deliver(e); };
  while (host.running()) {
    if (!window.pollInput(deliver) || session.quitting()) {
      host.quit();
      break;
    }
    if (window.suspended()) {
      // No frame runs while the game is away; its notices still come on time.
      host.noticeTick(realTime.wallSeconds());
      window.waitForNextFrame();
      continue;
    }
    session.frame();
  }
  return 0;
}
}  // namespace

int runWindow(const Options& given) {
  // Before anything touches the disk: the per-user data folder is made as it is looked up.
  if (const std::string why = platform::SdlWindow::whyNoDisplay(); !why.empty()) {
    platform::logLine("kurupon: " + why + "; run with --headless to play a script without one");
    return 1;
  }
  const platform::SystemTime realTime;
  Options options = given;
  // A window game runs on the real calendar unless a session is being replayed.
  if (!options.clockGiven) options.clock = realTime.wallSeconds();
  if (!options.seedGiven) options.seed = static_cast<std::uint64_t>(realTime.wallSeconds());
  std::filesystem::path documents = options.dataDir;
  if (documents.empty()) documents = platform::defaultDocumentsDir();
  platform::WindowOptions wo;
  wo.assetDir = assetsDirOf(options);
  const platform::DataLock lock(documents);
  if (lock.busy()) return tellAlreadyRunning(wo, documents);
  // The window's own settings live beside the save, in a file the save store never reads; mute
  // is the player's settings', which the M key changes through the window.
  platform::DirFiles settingsFiles(documents, {}, {});
  platform::SettingsStore settings(settingsFiles);
  if (!documents.empty()) {
    settings.load();
    settings.writeInBackground();
    wo.settings = platform::loadWindowSettings(settingsFiles);
    wo.remember = [&settingsFiles, &settings](const platform::WindowSettings& s) {
      settings.setMuted(s.muted);
      if (!platform::saveWindowSettings(settingsFiles, s))
        platform::logLine("window: cannot keep its settings: " + settingsFiles.lastError());
    };
  }
  wo.settings.muted = settings.muted();
  auto window = platform::SdlWindow::open(wo);
  if (!window) return 1;
  settings.listen([w = window.get()](const platform::Settings& s) { w->setMuted(s.muted); });
  WindowBackend backend(*window, documents, options);
  GameHost host(options, backend, documents, documents.empty() ? nullptr : &settings);
  host.start();

  if (!options.script.empty()) return playScript(host, backend, options.script);

  return playSession(host, *window, realTime, options);
}

}  // namespace kp
