#pragma once
// The window's play without the window itself: each frame runs on the real clocks' step, every
// input reaches the game, and the recording keeps what a replay needs.
#include "app/game_host.h"
#include "platform/clock.h"
#include "platform/sdl/window_input.h"

namespace kp {

class WindowSession {
 public:
  WindowSession(GameHost& host, const platform::RealTime& realTime,
                platform::ScriptRecorder& recorder)
      : host_(host), clock_(realTime), recorder_(recorder) {}

  // One input event, as the window gathered it.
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
