#pragma once
// The window's play without the window itself: each frame runs on the real clocks' step, every
// input reaches the game or the alert on the screen, and the recording keeps what a replay needs.
#include <optional>

#include "app/game_host.h"
#include "platform/clock.h"
#include "platform/drawn_alerts.h"
#include "platform/sdl/window_input.h"

namespace kp {

// What an input does to the alert on the screen: nothing (the input is the game's), taken with
// no answer (0), or the 1-based button it answers with: a tap on a button, Enter the first,
// Escape (the back key) the last.
std::optional<int> alertInput(platform::DrawnAlerts& alerts, const platform::InputEvent& event);

class WindowSession {
 public:
  WindowSession(GameHost& host, const platform::RealTime& realTime,
                platform::ScriptRecorder& recorder)
      : host_(host), clock_(realTime), recorder_(recorder) {}

  // One input event, as the window gathered it. The alert on the screen takes the touches and
  // keys meant for it; its answer is recorded as the driver's `alert N` and given at once,
  // between frames, where the replay gives it.
  void deliver(const platform::InputEvent& event);
  // One frame on the time that passed since the previous one.
  void frame();
  // The player closed the window.
  bool quitting() const { return quitting_; }

 private:
  GameHost& host_;
  platform::RealFrameClock clock_;
  platform::ScriptRecorder& recorder_;
  bool quitting_ = false;
};

}  // namespace kp
