#pragma once
// The window's input as the game sees it, and the recorder that writes a session as an
// automation script.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/platform.h"

namespace kp::platform {

struct InputEvent {
  // enterKey: Enter, which only a dialog on the screen answers to.
  enum class Type {
    touch,
    suspend,
    resume,
    backKey,
    enterKey,
    quit,
    pageRequest
  } type = Type::touch;
  TouchEvent touch{TouchPhase::began, 0, 0};  // content coordinates
  // pageRequest: an address the page in the web pop-up asked for, which the game has already
  // been asked about; kept so that a recording replays it.
  std::string url{};
};

// Writes every input as a line of the automation script, with the frames run between inputs
// ("frames N" for frame-locked ones, "step MS..." with each timer step for frames on the real
// clocks, and "wall S" whenever the wall clock moved), so the driver replays the session frame
// for frame. Coordinates are written in their shortest exact form.
class ScriptRecorder {
 public:
  ScriptRecorder() = default;
  // False when the file cannot be written (then nothing is recorded). The header is written
  // as a comment line at the top (how to replay).
  bool open(const std::string& path, const std::string& header);
  bool isOpen() const { return out_.is_open(); }
  // An input the game heard; one with no line of the script (Enter) is left out.
  void input(const InputEvent& event);
  // The player answered the alert on the screen with a button, as the driver's `alert N` does.
  void alert(int button);
  // A stay away from the game that lasted the given real seconds (suspend, time, resume).
  void away(long long seconds);
  // A frame-locked frame ran.
  void frameDone();
  // A frame ran on the real clocks with this step.
  void step(const ClockStep& step);
  // The wall clock was set outside a frame (on coming back to the game).
  void wall(std::int64_t seconds);
  // Writes the frames still pending; the file is complete after it.
  void finish();
  ~ScriptRecorder() { finish(); }

  // The line an event is written as (empty for one the script has none for).
  static std::string line(const InputEvent& event);

 private:
  void flushFrames();
  // A line after the frames before it.
  void write(const std::string& text);
  std::ofstream out_;
  std::int64_t pendingFrames_ = 0;
  std::vector<std::int64_t> pendingSteps_;  // microseconds
  std::optional<std::int64_t> wall_;
};

}  // namespace kp::platform
