#pragma once
// The system's file chooser, as the settings page asks it to keep the save file somewhere or to
// pick one to read. The chooser does the reading and writing itself, since in the browser there
// is no path: a download and a file picker stand in for it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/scope.h"

namespace kp::platform {

// What came of asking the player for a file.
struct ChosenFile {
  enum class Outcome { done, cancelled, failed };
  Outcome outcome = Outcome::cancelled;
  std::string text;   // an opened file's whole text
  std::string where;  // the file's path or name, for the log
  std::string error;  // why it failed, for the log
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // False where this system offers no chooser at all (the page then says so).
  virtual bool available() const = 0;
  // Asks the player where to keep `text`, offering `name`, and writes it there atomically.
  // `done` hears once what came of it, on the event thread and never inside this call, while
  // `scope` lives.
  virtual void saveFile(const std::string& name, std::string text, const Scope& scope,
                        std::function<void(const ChosenFile&)> done) = 0;
  // Asks the player for a file and reads it whole; answers as saveFile does.
  virtual void openFile(const Scope& scope, std::function<void(const ChosenFile&)> done) = 0;
  // Whether a question is waiting for the player.
  virtual bool isOpen() const = 0;
};

// Far above any save file: a bigger choice is some other file, refused before it is read.
inline constexpr std::uintmax_t kChosenFileMaxBytes = 64u << 20;

// The chooser's own disk work on the path the player chose: the text written beside it and
// renamed over it, or the file read whole.
ChosenFile writeChosen(const std::filesystem::path& path, const std::string& text);
ChosenFile readChosen(const std::filesystem::path& path);

}  // namespace kp::platform
