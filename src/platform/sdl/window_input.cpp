#include "platform/sdl/window_input.h"

#include <charconv>

#include "platform/log.h"

namespace kp::platform {

namespace {
std::string number(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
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
    case InputEvent::Type::quit:
      return "quit";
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
  out_ << "# " << header << "\n";
  return true;
}

void ScriptRecorder::flushFrames() {
  if (pendingFrames_ > 0) out_ << "frames " << pendingFrames_ << '\n';
  pendingFrames_ = 0;
}

void ScriptRecorder::input(const InputEvent& event) {
  if (!out_.is_open()) return;
  flushFrames();
  out_ << line(event) << '\n';
  out_.flush();
}

void ScriptRecorder::away(long long seconds) {
  if (!out_.is_open()) return;
  flushFrames();
  out_ << "away " << seconds << '\n';
  out_.flush();
}

void ScriptRecorder::finish() {
  if (!out_.is_open()) return;
  flushFrames();
  out_.close();
}

}  // namespace kp::platform
