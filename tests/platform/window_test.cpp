#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kp::platform {
namespace {

// Plays a fixed list of (frame, event) pairs, then ends the session.
class ListSource : public InputSource {
 public:
  std::vector<std::pair<std::int64_t, InputEvent>> events;
  std::int64_t lastFrame = 0;
  bool poll(std::int64_t frame, std::vector<InputEvent>& out) override {
    for (const auto& [at, e] : events) {
      if (at == frame) out.push_back(e);
    }
    return frame < lastFrame;
  }
};

// Remembers what it was told, frame by frame.
class LogApp : public App {
 public:
  explicit LogApp(Platform& p) : pf(p) {}
  void onTouch(const TouchEvent& t) override { log << "touch " << t.x << " " << t.y << "\n"; }
  void onFrame() override { ++frames; }
  void onSystem(SystemEvent e) override { log << "system " << static_cast<int>(e) << "\n"; }
  bool onBackKey() override {
    log << "back\n";
    return true;
  }
  Platform& pf;
  int frames = 0;
  std::ostringstream log;
};

TEST(WindowTest, ScriptedInputReachesTheGameAndIsRecordedForReplay) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto record = std::filesystem::temp_directory_path() / "kp_window_record.txt";
  ListSource source;
  source.events = {
      {0, {InputEvent::Type::touch, {TouchPhase::began, 10.5f, 20}}},
      {0, {InputEvent::Type::touch, {TouchPhase::moved, 11, 21}}},
      {3, {InputEvent::Type::touch, {TouchPhase::ended, 12, 22}}},
      {3, {InputEvent::Type::backKey, {}}},
      {5, {InputEvent::Type::suspend, {}}},
      {5, {InputEvent::Type::resume, {}}},
  };
  source.lastFrame = 8;
  WindowOptions options;
  options.recordPath = record.string();
  options.input = &source;
  std::string log;
  int frames = 0;
  const int status = runWindowed(options, [&](Platform& p) {
    EXPECT_NE(p.stage, nullptr);
    EXPECT_NE(p.audio, nullptr);
    EXPECT_NE(p.clock, nullptr);
    EXPECT_NE(p.alerts, nullptr);
    EXPECT_NE(p.store, nullptr);
    // Read back when the session ends: the app is destroyed after the exit event.
    struct Out : LogApp {
      Out(Platform& p, std::string& l, int& f) : LogApp(p), logOut(l), framesOut(f) {}
      ~Out() override { logOut = log.str(), framesOut = frames; }
      std::string& logOut;
      int& framesOut;
    };
    return std::unique_ptr<App>(new Out(p, log, frames));
  });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(frames, 8);
  EXPECT_EQ(log, "touch 10.5 20\ntouch 11 21\ntouch 12 22\nback\nsystem 0\nsystem 1\nsystem 2\n");

  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "# recorded session: replay with the automation driver\n"
            "touch began 10.5 20\ntouch moved 11 21\nframes 3\ntouch ended 12 22\nkey back\n"
            "frames 2\nsuspend\nresume\nframes 3\nquit\n");
  std::filesystem::remove(record);
}

}  // namespace
}  // namespace kp::platform
