#pragma once
// The window's input as the game sees it, the hook that lets a script player stand in for the
// player, and the recorder that writes a session as an automation script.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kp::platform {

struct InputEvent {
  enum class Type { touch, suspend, resume, backKey, quit } type = Type::touch;
  TouchEvent touch{TouchPhase::began, 0, 0};  // content coordinates
};

// Supplies the input of each frame instead of the mouse, fingers and keys (closing the window
// still ends the session).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once before each frame with the number of frames run so far; appends the events
  // to deliver before that frame. Returns false when the session should end.
  virtual bool poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

// Writes every input as a line of the automation script, with "frames N" for the frames run
// between inputs, so the driver replays the session frame for frame. Coordinates are written
// in their shortest exact form.
class ScriptRecorder {
 public:
  ScriptRecorder() = default;
  // False when the file cannot be written (then nothing is recorded).
  bool open(const std::string& path);
  bool isOpen() const { return out_.is_open(); }
  void input(const InputEvent& event);
  void frameDone() { ++pendingFrames_; }
  // Writes the frames still pending; the file is complete after it.
  void finish();
  ~ScriptRecorder() { finish(); }

  // The line an event is written as.
  static std::string line(const InputEvent& event);

 private:
  void flushFrames();
  std::ofstream out_;
  std::int64_t pendingFrames_ = 0;
};

}  // namespace kp::platform
