#pragma once
// The desktop window: the content area letterboxed into a resizable window, sound, and the
// player's mouse, fingers and keys mapped to the game's events.
//
// The caller runs the loop: pollInput(), then the frame, then present() and waitForNextFrame().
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
#include "platform/window_settings.h"

namespace kp::platform {

struct WindowOptions {
  std::filesystem::path assetDir;
  std::string title = "くるぽん";
  // The window's size before it is shrunk (aspect kept) to fit the screen.
  int width = 640, height = 960;
  // Where the window stood last time, full screen and mute; a place no screen shows any more
  // is dropped for the default. `remember` is told every change worth keeping, and the last
  // place when the window closes.
  WindowSettings settings;
  std::function<void(const WindowSettings&)> remember;
};

class SdlWindow {
 public:
  // Null (logged) when no window can be made.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
  // Why a window the player is to see cannot be shown here, or empty when it can. Without a
  // display SDL falls back on its off-screen or dummy video, whose windows nobody sees; those
  // serve tests of the window itself, never a played game. When it can, SDL's video stays
  // started for the next open().
  static std::string whyNoDisplay();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  Textures& textures();
  Audio& audio();
  WebPopup& web();
  MemoryReport memory() const;

  // Gathers this frame's input and hands each event to deliver, in order. Suspend and resume
  // also pause and resume the sound. The window's own keys are kept from the game: F11 and
  // Alt+Enter toggle full screen, M mutes and unmutes. Returns false when the session ends; the
  // quit event has been delivered by then.
  bool pollInput(const std::function<void(const InputEvent&)>& deliver);
  // Whether the game is away (minimised or unfocused); frames should not run meanwhile.
  bool suspended() const { return suspended_; }
  // Mutes or unmutes as the M key does, for a change made elsewhere (the settings); not told to
  // `remember`.
  void setMuted(bool muted);
  // Draws the stage (black behind, letterboxed) and shows it.
  void present(const Stage& stage);
  // Draws the stage and writes the content area as a PNG; false (logged) when it cannot.
  bool shot(const Stage& stage, const std::string& path);
  // Brings the window to the front (restored, raised and focused), as a click on a notice asks.
  void raise();
  // Holds the loop to 60 frames per second (the display's own pace when it refreshes at 60).
  void waitForNextFrame();

 private:
  struct Parts;
  explicit SdlWindow(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
  bool suspended_ = false;
};

// Opens an address in the system's browser.
void openInBrowser(const std::string& url);

}  // namespace kp::platform
