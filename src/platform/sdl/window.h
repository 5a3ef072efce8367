#pragma once
// The desktop window: the content area letterboxed into a resizable window, sound, native
// alerts, and the player's mouse, fingers and keys mapped to the game's events.
//
// Two ways in. runWindowed() is the whole loop on real-time clocks: it builds the platform
// record, lets the caller finish it and make the App, then runs frames until the window closes.
// SdlWindow is the same window for a loop the caller runs itself (for instance on
// frame-locked clocks): pollInput(), then the frame, then present() and waitForNextFrame().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sdl/window_input.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/textures.h"

namespace kp::platform {

struct WindowOptions {
  std::filesystem::path assetDir;
  std::string title = "くるぽん";
  // The window's size before it is shrunk (aspect kept) to fit the screen.
  int width = 640, height = 960;
  // Writes the session's input to this file as an automation script (empty: no recording).
  std::string recordPath;
  // When set, input comes from here instead of the player (see InputSource).
  InputSource* input = nullptr;
};

class SdlWindow {
 public:
  // Null (logged) when no window can be made.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  Textures& textures();
  Audio& audio();
  Alerts& alerts();
  WebPopup& web();
  StoreService& store();
  MemoryReport memory() const;

  // Shows waiting alerts, then gathers this frame's input (the player's or the input
  // source's) and hands each event to deliver, in order, recording it. Suspend and resume
  // also pause and resume the sound. Returns false when the session ends; the quit event has
  // been delivered by then.
  bool pollInput(const std::function<void(const InputEvent&)>& deliver);
  // Whether the game is away (minimised or unfocused); frames should not run meanwhile.
  bool suspended() const { return suspended_; }
  // Counts a frame the game ran (for the recording).
  void frameDone();
  // Draws the stage (black behind, letterboxed) and shows it.
  void present(const Stage& stage);
  // Draws the stage and writes the content area as a PNG; false (logged) when it cannot.
  bool shot(const Stage& stage, const std::string& path);
  // Holds the loop to 60 frames per second (the display's own pace when it refreshes at 60).
  void waitForNextFrame();

 private:
  struct Parts;
  explicit SdlWindow(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
  bool suspended_ = false;
};

// Wall clock from the system, milliseconds from the SDL timer sampled once per frame (so a frame
// sees one time throughout), frames as counted by the loop.
class RealClock : public Clock {
 public:
  RealClock();
  std::int64_t wallSeconds() const override;
  double timerMs() const override { return ms_; }
  std::int64_t frames() const override { return frames_; }
  // Samples the timer for the frame about to run and counts it.
  void beginFrame();

 private:
  std::uint64_t startTicks_;
  double ms_ = 0;
  std::int64_t frames_ = 0;
};

// Fills in the platform record before the App is made: set files (and anything else to
// replace) and return the game's App, or null to give up.
using AppFactory = std::function<std::unique_ptr<App>(Platform& platform)>;

// Opens the window and runs the game until the window closes, the input source ends or the
// game ends the process. The record handed to makeApp has the stage, animator, audio, clock,
// random source, alerts, web pop-up, store, memory report and exitProcess set. Returns the
// process exit status.
int runWindowed(const WindowOptions& options, const AppFactory& makeApp);

// Opens an address in the system's browser.
void openInBrowser(const std::string& url);

}  // namespace kp::platform
