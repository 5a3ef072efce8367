#pragma once
// The desktop's web pop-up: a real web view in a borderless window of its own, laid over the
// game window's content area and kept there frame by frame.
//
// The web view and the toolkit under it live in a module of our own (web_module.h), loaded the
// first time a page opens: a game that never opens one never loads them.
//
// The game window and the web view share the one event thread. The game window's loop calls
// pump() once a frame, which runs the web view's pending work without waiting, and asks where()
// (given by the game window) for the content area's place on the screen each time the pop-up
// moves, so the pop-up follows the window when it is moved or resized. No SDL or GTK type
// crosses this interface.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kp::platform {

// Where the content area lies on the screen.
struct ContentOnScreen {
  int x = 0, y = 0;          // top left corner, screen pixels
  float scale = 1;           // screen pixels per content point
  unsigned long parent = 0;  // the game's X11 window, which the pop-up stays over (0: none)
  bool hidden = false;       // the game window is minimised or away: the pop-up hides too
};

class EmbeddedWeb : public WebPopup {
 public:
  // Null when this build or install has no web view module, so that the system browser stands
  // in. Nothing of the web view is loaded yet: that waits for the first open, and should the
  // module not load then, every page goes to `browser` as in a build without one.
  static std::unique_ptr<EmbeddedWeb> create(std::function<ContentOnScreen()> where,
                                             std::function<void(const std::string&)> browser);
  // The same with the module's file given (tests).
  static std::unique_ptr<EmbeddedWeb> create(const std::filesystem::path& module,
                                             std::function<ContentOnScreen()> where,
                                             std::function<void(const std::string&)> browser);
  // Where this program finds its web view module (beside the program in the build folder, or in
  // the installed library folder); empty when there is none.
  static std::filesystem::path modulePath();

  // Runs the web view's pending events and work without waiting, and follows the game window.
  virtual void pump() = 0;
  // Whether the back key (Escape) went down while the pop-up had the keyboard, once per press.
  virtual bool takeBackKey() = 0;
  // Whether the shown page has finished loading.
  virtual bool loaded() const = 0;
  // The addresses the page itself asked for since the last call (each already put to the
  // pop-up's check), in order.
  virtual std::vector<std::string> takePageRequests() = 0;
};

}  // namespace kp::platform
