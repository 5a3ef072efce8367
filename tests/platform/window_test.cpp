#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/sdl/letterbox.h"
#include "support/temp_dir.h"

namespace kp::platform {
namespace {

void push(SDL_Event e) {
  // SDL copies the event into its queue and returns 1 only if it was added; 0 means an event
  // filter dropped it. ASSERT_EQ returns from this helper alone, so the calling test goes on after
  // a failure.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A window on SDL's dummy video and sound, with its SDL handle, and no events waiting.
std::pair<std::unique_ptr<SdlWindow>, SDL_Window*> openDummy(const WindowOptions& options) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto window = SdlWindow::open(options);
  SDL_Window* sdl = nullptr;
  // The handle is found by trying window ids from 1 upwards and taking the first live one, so a
  // test must close its window before opening another. It stays null if the open failed.
  for (Uint32 id = 1; id < 64 && window && sdl == nullptr; ++id) sdl = SDL_GetWindowFromID(id);
  SDL_PumpEvents();
  // Pumping first brings the events of the window's own creation into the queue, so that the flush
  // drops them too and the first pollInput sees only what the test pushed.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return {std::move(window), sdl};
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

// The player's mouse and keys reach the game in content coordinates, and the session is written
// as a script the driver replays.
TEST(WindowTest, MouseAndKeysBecomeGameEventsAndAreRecorded) {
  WindowOptions options;
  options.width = 640;
  options.height = 960;
  auto [window, sdl] = openDummy(options);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(sdl, nullptr);
  const kp::test::TempDir temp("kp-window");
  const auto path = temp.path() / "record.txt";
  ScriptRecorder recorder;
  ASSERT_TRUE(recorder.open(path.string(), "test session"));

  std::ostringstream log;
  auto deliver = [&](const InputEvent& e) {
    recorder.input(e);
    if (e.type == InputEvent::Type::touch)
      log << phaseName(e.touch.phase) << " " << e.touch.x << " " << e.touch.y << "\n";
    if (e.type == InputEvent::Type::backKey) log << "back\n";
    if (e.type == InputEvent::Type::quit) log << "quit\n";
  };
  // The window may have been shrunk to fit the screen: place the points by its real size.
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  const Letterbox view = Letterbox::fit(static_cast<float>(w), static_cast<float>(h));
  auto at = [&](float cx, float cy) {
    return std::pair<int, int>{static_cast<int>(std::lround(view.offsetX + cx * view.scale)),
                               static_cast<int>(std::lround(view.offsetY + cy * view.scale))};
  };
  const auto [x1, y1] = at(10, 20);
  const auto [x2, y2] = at(50, 100);
  push(mouse(SDL_MOUSEBUTTONDOWN, x1, y1));
  push(mouse(SDL_MOUSEMOTION, x2, y2));
  // One call handles both queued events. It returns true until a quit event arrives.
  EXPECT_TRUE(window->pollInput(deliver));
  recorder.frameDone();
  recorder.frameDone();
  push(mouse(SDL_MOUSEBUTTONUP, x2, y2));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  EXPECT_TRUE(window->pollInput(deliver));
  recorder.away(3600);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(window->pollInput(deliver));
  // The script is finished before it is read back below.
  recorder.finish();

  // Whole window pixels land within a pixel of the content points.
  float bx = 0, by = 0, mx = 0, my = 0, ex = 0, ey = 0;
  char tail[64] = {};
  // Six floats and the tail make seven conversions. The log holds no '$', so the last one takes
  // the remaining lines, newlines included, up to 63 characters plus the terminator.
  ASSERT_EQ(std::sscanf(log.str().c_str(), "began %f %f\nmoved %f %f\nended %f %f\n%63[^$]", &bx,
                        &by, &mx, &my, &ex, &ey, tail),
            7)
      << log.str();
  // Rounding moves a point by at most half a window pixel, which is 0.5 / scale in content units,
  // so one whole pixel leaves room for float error.
  const float tolerance = 1 / view.scale;
  EXPECT_NEAR(bx, 10, tolerance);
  EXPECT_NEAR(by, 20, tolerance);
  EXPECT_NEAR(mx, 50, tolerance);
  EXPECT_NEAR(ey, 100, tolerance);
  EXPECT_STREQ(tail, "back\nquit\n");
  std::ifstream in(path);
  std::vector<std::string> lines;
  // Coordinates depend on the window's real size, so touch lines are cut after the phase. The
  // search starts at 6, just past "touch ", and finds the space that follows the phase word.
  for (std::string line; std::getline(in, line);)
    lines.push_back(line.starts_with("touch") ? line.substr(0, line.find(" ", 6)) : line);
  const std::vector<std::string> expected{"# test session", "touch began", "touch moved",
                                          "frames 2",       "touch ended", "key back",
                                          "away 3600",      "quit"};
  EXPECT_EQ(lines, expected);
  std::filesystem::remove(path);
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// The window's own keys stay with the window, and what they change is kept with the place the
// window stood at, for the next run.
TEST(WindowTest, FullScreenAndMuteKeysAreTheWindowsAndItsSettingsAreKept) {
  WindowOptions options;
  options.settings.place = WindowSettings::Place{40, 50, 400, 600};
  std::vector<WindowSettings> told;
  options.remember = [&told](const WindowSettings& s) { told.push_back(s); };
  auto [window, sdl] = openDummy(options);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(sdl, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 600);

  std::vector<InputEvent::Type> gameEvents;
  auto deliver = [&gameEvents](const InputEvent& e) { gameEvents.push_back(e.type); };
  auto fullscreen = [sdl] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN) != 0; };
  push(keyDown(SDLK_F11));
  EXPECT_TRUE(window->pollInput(deliver));
  EXPECT_TRUE(fullscreen());
  push(keyDown(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(window->pollInput(deliver));
  EXPECT_FALSE(fullscreen());
  push(keyDown(SDLK_m));
  EXPECT_TRUE(window->pollInput(deliver));
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  // Ctrl+M is nobody's, and a plain Enter is the dialogs' (it picks an alert's first button).
  push(keyDown(SDLK_m, KMOD_LCTRL));
  push(keyDown(SDLK_RETURN));
  EXPECT_TRUE(window->pollInput(deliver));
  EXPECT_FALSE(fullscreen());
  EXPECT_EQ(gameEvents, std::vector<InputEvent::Type>{InputEvent::Type::enterKey});
  ASSERT_EQ(told.size(), 3u);
  EXPECT_TRUE(told[0].fullscreen);
  EXPECT_FALSE(told[1].fullscreen);
  EXPECT_TRUE(told[2].muted);

  SDL_SetWindowSize(sdl, 500, 700);
  SDL_PumpEvents();
  EXPECT_TRUE(window->pollInput(deliver));
  window.reset();
  ASSERT_EQ(told.size(), 4u);
  ASSERT_TRUE(told[3].place.has_value());
  EXPECT_EQ(told[3].place->width, 500);
  EXPECT_EQ(told[3].place->height, 700);
  EXPECT_TRUE(told[3].muted);
  EXPECT_FALSE(told[3].fullscreen);
  // A muted start stays muted; M again brings the sound back.
  options.settings = told[3];
  auto [again, sdl2] = openDummy(options);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  push(keyDown(SDLK_m));
  EXPECT_TRUE(again->pollInput(deliver));
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  EXPECT_FALSE(told.back().muted);
}

// A closed terminal, a logout or SIGQUIT ends the session as SIGTERM does: with the quit event,
// after which the game saves and exits normally.
TEST(WindowTest, HangupAndQuitSignalsEndTheSessionLikeTerminate) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    auto [window, sdl] = openDummy({});
    ASSERT_NE(window, nullptr);
    int quits = 0;
    auto deliver = [&quits](const InputEvent& e) { quits += e.type == InputEvent::Type::quit; };
    EXPECT_TRUE(window->pollInput(deliver));
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_FALSE(window->pollInput(deliver)) << signal;
    EXPECT_EQ(quits, 1) << signal;
  }
}

}  // namespace
}  // namespace kp::platform
