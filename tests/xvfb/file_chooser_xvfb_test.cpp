// The desktop's file chooser on a virtual X server: GTK's dialog comes from the module only when
// the player first asks, shows beside the game while frames go on, and its answer (here the
// Escape key, typed as the player would) reaches the game at a frame; without the module there
// is no chooser and the page says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/desktop/desktop_chooser.h"

// Last: X11's macros would rename parts of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace kp::platform {
namespace {

// Types keys into whatever window is under the pointer, the centre of the screen, where the
// dialog stands (no window manager runs to give it the focus).
class Keyboard {
 public:
  Keyboard() : x_(XOpenDisplay(nullptr)) {}
  ~Keyboard() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  bool ok() const { return x_ != nullptr; }

  void pointAtTheMiddle() {
    XTestFakeMotionEvent(x_, -1, DisplayWidth(x_, DefaultScreen(x_)) / 2,
                         DisplayHeight(x_, DefaultScreen(x_)) / 2, 0);
    XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(x_);
  }
  void key(KeySym sym, bool ctrl = false) {
    const KeyCode control = XKeysymToKeycode(x_, XK_Control_L);
    if (ctrl) XTestFakeKeyEvent(x_, control, True, 0);
    const KeyCode code = XKeysymToKeycode(x_, sym);
    XTestFakeKeyEvent(x_, code, True, 0);
    XTestFakeKeyEvent(x_, code, False, 0);
    if (ctrl) XTestFakeKeyEvent(x_, control, False, 0);
    XFlush(x_);
  }
  void type(const std::string& text) {
    for (const char c : text) {
      const KeySym sym = c == '/'   ? XK_slash
                         : c == '.' ? XK_period
                         : c == '-' ? XK_minus
                                    : XStringToKeysym(std::string(1, c).c_str());
      key(sym);
    }
  }

 private:
  Display* x_;
};

// Runs frames until the answer comes, doing `at` at the given frames.
void framesUntil(DesktopChooser& chooser, const std::optional<ChosenFile>& answer,
                 const std::function<void(int)>& at) {
  for (int frame = 0; frame < 900 && !answer; ++frame) {
    chooser.pump();
    at(frame);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

TEST(FileChooserXvfb, TheDialogLoadsWhenAskedAndItsAnswerArrivesAtAFrame) {
  setenv("GSETTINGS_BACKEND", "memory", 0);
  EXPECT_FALSE(DesktopChooser::create("/nonexistent/kurupon_chooser.so")->available());
  const auto module = DesktopChooser::modulePath();
  ASSERT_FALSE(module.empty()) << "kurupon_chooser.so is not beside the test";
  auto chooser = DesktopChooser::create(module);
  ASSERT_TRUE(chooser->available());
  const Scope scope;
  std::optional<ChosenFile> answer;
  chooser->openFile(scope, [&](const ChosenFile& c) { answer = c; });
  EXPECT_TRUE(chooser->isOpen());
  EXPECT_FALSE(answer);  // never inside the call

  Keyboard keys;
  ASSERT_TRUE(keys.ok());
  framesUntil(*chooser, answer, [&](int frame) {
    if (frame == 120 || frame == 300) {
      keys.pointAtTheMiddle();
      keys.key(XK_Escape);
    }
  });
  ASSERT_TRUE(answer) << "the dialog did not answer";
  EXPECT_EQ(answer->outcome, ChosenFile::Outcome::cancelled);
  EXPECT_FALSE(chooser->isOpen());

  // A save typed into the dialog's name field lands there, whole.
  // Lower case and digits only: the keys are typed without shift.
  const auto dir = std::filesystem::path("/tmp") / ("kpchooser" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "carried.json";
  answer.reset();
  chooser->saveFile("kurupon-save.json", "{\"saved\":1}", scope,
                    [&](const ChosenFile& c) { answer = c; });
  framesUntil(*chooser, answer, [&](int frame) {
    if (frame == 120) {
      keys.pointAtTheMiddle();
      keys.key(XK_a, true);
      keys.type(path.string());
      keys.key(XK_Return);
    }
  });
  ASSERT_TRUE(answer) << "the dialog did not answer";
  EXPECT_EQ(answer->outcome, ChosenFile::Outcome::done) << answer->error;
  EXPECT_EQ(answer->where, path.string());
  EXPECT_EQ(readChosen(path).text, "{\"saved\":1}");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kp::platform
