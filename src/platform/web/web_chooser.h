#pragma once
// The browser's stand-ins for a file chooser: keeping a file is a download (the page makes a Blob
// and follows a link to it), opening one is the page's file picker (<input type=file>), whose
// choice the page reads and hands back (kp_web_chosen). Either answer reaches the game at the
// next frame, as on the desktop.
#include <functional>
#include <optional>
#include <string>

#include "platform/file_chooser.h"

namespace kp::platform {

class WebChooser : public FileChooser {
 public:
  bool available() const override { return true; }
  void saveFile(const std::string& name, std::string text, const Scope& scope,
                std::function<void(const ChosenFile&)> done) override;
  void openFile(const Scope& scope, std::function<void(const ChosenFile&)> done) override;
  bool isOpen() const override { return picking_ && done_.ownerAlive(); }

  // The page's answer to the picker: the file's bytes and name, or nothing when the player
  // cancelled.
  void picked(std::optional<std::string> text, const std::string& name);
  // Hands the game the answer that came since the last frame.
  void deliver();

 private:
  Scoped<std::function<void(const ChosenFile&)>> done_;
  bool picking_ = false;
  std::optional<ChosenFile> answer_;
};

}  // namespace kp::platform
