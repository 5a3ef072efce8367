#pragma once
// The desktop's file chooser: GTK's dialog from a module loaded the first time the player asks
// for a file (chooser_module.h). The dialog stands beside the game window, whose frames go on and
// run the dialog's events (pump); the file is read or written on a thread of its own, and the
// answer reaches the game at a frame after that. Where the module or a display is missing,
// `available` says so and the settings page tells the player.
#include <filesystem>
#include <memory>

#include "platform/file_chooser.h"

namespace kp::platform {

class DesktopChooser : public FileChooser {
 public:
  // The module beside the program (the build folder) or in the library folder it is installed to.
  static std::filesystem::path modulePath();
  static std::unique_ptr<DesktopChooser> create(std::filesystem::path module = modulePath());

  // Once a frame: the dialog's events, and an answer whose disk work has finished.
  virtual void pump() = 0;
};

}  // namespace kp::platform
