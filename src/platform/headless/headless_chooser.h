#pragma once
// The file chooser without a screen: it keeps the question the game asked until the automation
// answers for the player with a path (or cancels), does the reading or writing then, and delivers
// the answer at the next frame, as a real chooser answers on the event thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_chooser.h"

namespace kp::platform {

class HeadlessChooser : public FileChooser {
 public:
  enum class Kind { save, open };
  struct Question {
    Kind kind = Kind::open;
    std::string name;  // the file name offered (save)
    std::string text;  // what is to be kept (save)
    Scoped<std::function<void(const ChosenFile&)>> done;
  };

  bool available() const override { return true; }
  void saveFile(const std::string& name, std::string text, const Scope& scope,
                std::function<void(const ChosenFile&)> done) override;
  void openFile(const Scope& scope, std::function<void(const ChosenFile&)> done) override;
  bool isOpen() const override { return open() != nullptr; }

  // The question the player sees, or null (also once its owner has gone).
  const Question* open() const;
  // The player chose `path`: the file is written or read now, the answer goes at deliver().
  // False when no question is open.
  bool choose(const std::filesystem::path& path);
  bool cancel();
  // Hands the game the answer given since the last frame.
  void deliver();

 private:
  bool answer(ChosenFile chosen);
  std::optional<Question> question_;
  std::optional<std::pair<Question, ChosenFile>> answered_;
};

}  // namespace kp::platform
