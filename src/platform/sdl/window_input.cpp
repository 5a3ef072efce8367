/*
 * Turns input events and frame timings into lines of an automation script and writes them to a
 * file. Frames pile up as a count or as a list of timer steps, and flushFrames puts them out
 * before the next input, alert, away or wall line, so the script keeps the session's order. Count
 * and list are never both filled, as frameDone and step each flush the other kind first.
 */
#include "platform/sdl/window_input.h"

#include <charconv>
#include <locale>

#include "platform/log.h"

namespace kp::platform {

namespace {
std::string number(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so r.ptr marks the end.
  return std::string(buf, r.ptr);
}
// Microseconds as milliseconds with only the decimals needed ("16.7", "17").
std::string milliseconds(std::int64_t us) {
  std::string text = std::to_string(us / 1000);
  if (const std::int64_t rest = us % 1000; rest != 0) {
    // Adding 1000 keeps the leading zeros: 16050 leaves 50, 1050 gives "050", trimmed to "05", so
    // the text is "16.05".
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text;
}
}  // namespace

std::string ScriptRecorder::line(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::touch: {
      const char* phase = "began";
      if (event.touch.phase == TouchPhase::moved) phase = "moved";
      // The script knows no cancelled touch: it ends where it was.
      if (event.touch.phase == TouchPhase::ended || event.touch.phase == TouchPhase::cancelled)
        phase = "ended";
      return std::string("touch ") + phase + " " + number(event.touch.x) + " " +
             number(event.touch.y);
    }
    case InputEvent::Type::suspend:
      return "suspend";
    case InputEvent::Type::resume:
      return "resume";
    case InputEvent::Type::backKey:
      return "key back";
    case InputEvent::Type::enterKey:
      return {};
    case InputEvent::Type::quit:
      return "quit";
    case InputEvent::Type::pageRequest:
      return "web load " + event.url;
  }
  return {};
}

bool ScriptRecorder::open(const std::string& path, const std::string& header) {
  out_.open(path, std::ios::trunc);
  if (!out_) {
    logLine("record: cannot write " + path);
    out_.close();
    return false;
  }
  // Its numbers are the driver's, whatever the locale.
  out_.imbue(std::locale::classic());
  out_ << "# " << header << "\n";
  return true;
}

void ScriptRecorder::flushFrames() {
  if (pendingFrames_ > 0) out_ << "frames " << pendingFrames_ << '\n';
  pendingFrames_ = 0;
  constexpr std::size_t kStepsPerLine = 16;
  for (std::size_t i = 0; i < pendingSteps_.size(); ++i) {
    // 18 pending steps make a line of 16 and a line of 2.
    out_ << (i % kStepsPerLine == 0 ? "step " : " ") << milliseconds(pendingSteps_[i]);
    if (i % kStepsPerLine == kStepsPerLine - 1 || i + 1 == pendingSteps_.size()) out_ << '\n';
  }
  pendingSteps_.clear();
}

void ScriptRecorder::frameDone() {
  if (!pendingSteps_.empty()) flushFrames();
  ++pendingFrames_;
}

void ScriptRecorder::step(const ClockStep& step) {
  if (!out_.is_open()) return;
  // Comes first, so a changed wall clock lands after the earlier steps and before this one.
  wall(step.wall);
  if (pendingFrames_ > 0) flushFrames();
  pendingSteps_.push_back(step.stepUs);
}

void ScriptRecorder::wall(std::int64_t seconds) {
  // An empty wall_ equals no number, so the first call writes its line even for 0.
  if (!out_.is_open() || wall_ == seconds) return;
  flushFrames();
  out_ << "wall " << seconds << '\n';
  wall_ = seconds;
}

void ScriptRecorder::input(const InputEvent& event) {
  if (!out_.is_open()) return;
  if (const std::string text = line(event); !text.empty()) write(text);
}

void ScriptRecorder::alert(int button) {
  if (out_.is_open()) write("alert " + std::to_string(button));
}

void ScriptRecorder::write(const std::string& text) {
  flushFrames();
  out_ << text << '\n';
  // Flushed here so that a process that dies later still leaves the script up to this line.
  out_.flush();
}

void ScriptRecorder::away(long long seconds) {
  if (out_.is_open()) write("away " + std::to_string(seconds));
}

void ScriptRecorder::finish() {
  // A second call, such as the destructor's after an explicit finish, ends here.
  if (!out_.is_open()) return;
  flushFrames();
  out_.close();
}

}  // namespace kp::platform
