/*
 * Carries a save to or from a file the player picks, without stopping the frames. A question
 * passes through three stages, moved on by pump: the dialog waits for an answer, a worker thread
 * reads or writes the file, and the result goes to the callback on the thread that pumps. So pump
 * must be called every frame while a question is open. Where there is no module file, a chooser
 * that does nothing stands in.
 */
#include "platform/desktop/desktop_chooser.h"

#include <future>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/desktop/chooser_module.h"
#include "platform/desktop/run_time_module.h"
#include "platform/log.h"

namespace kp::platform {

namespace {

class ModuleChooser final : public DesktopChooser {
 public:
  explicit ModuleChooser(std::filesystem::path module) : module_(std::move(module)) {}
  ~ModuleChooser() override {
    // The disk work of a question whose answer nobody waits for any more still finishes.
    if (work_.valid()) work_.wait();
  }
  ModuleChooser(const ModuleChooser&) = delete;
  ModuleChooser& operator=(const ModuleChooser&) = delete;

  // Asking this already loads the module and starts its toolkit, which is why the members behind
  // dialog() are mutable.
  bool available() const override { return dialog() != nullptr; }

  void saveFile(const std::string& name, std::string text, const Scope& scope,
                std::function<void(const ChosenFile&)> done) override {
    start(true, name, std::move(text), scope, std::move(done));
  }
  void openFile(const Scope& scope, std::function<void(const ChosenFile&)> done) override {
    start(false, {}, {}, scope, std::move(done));
  }
  // True from the question until the disk work has been collected; the future stops being valid at
  // get().
  bool isOpen() const override { return asking_ || work_.valid(); }

  void pump() override {
    if (dialog_ == nullptr) return;
    dialog_->pump();
    if (asking_) {
      if (auto answer = dialog_->takeAnswer()) {
        asking_ = false;
        if (answer->empty()) {
          // Cancelled: no disk work, and a default result goes to the callback in this same call.
          finished_ = ChosenFile{};
        } else {
          // The disk work goes on while the game plays its frames.
          work_ = std::async(
              std::launch::async,
              [save = save_, path = std::filesystem::path(*answer), text = std::move(text_)] {
                // Works on its own copies of the flag, path and text, so the thread touches no
                // member of this object.
                return save ? writeChosen(path, text) : readChosen(path);
              });
        }
      }
    }
    // A wait of zero seconds just polls, so a slow disk does not hold up the frame.
    if (work_.valid() && work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      finished_ = work_.get();
    if (finished_) {
      const ChosenFile chosen = std::move(*finished_);
      finished_.reset();
      // Result and callback are moved out and cleared before the call, since the callback may ask
      // the next question, which fills done_ again.
      auto done = std::move(done_);
      done_ = {};
      done(chosen);
    }
  }

 private:
  void start(bool save, const std::string& name, std::string text, const Scope& scope,
             std::function<void(const ChosenFile&)> done) {
    // The second request is dropped and its callback never runs.
    if (isOpen()) return;  // one dialog at a time
    ChooserDialog* d = dialog();
    done_ = {scope, std::move(done)};
    save_ = save;
    text_ = std::move(text);
    if (d == nullptr || !d->ask(save, name)) {
      ChosenFile failed;
      failed.outcome = ChosenFile::Outcome::failed;
      failed.error = "the file chooser cannot be shown";
      finished_ = failed;
      return;
    }
    asking_ = true;
  }

  // Loads the module the first time it is needed; kept loaded, as the toolkit it starts cannot
  // be unloaded.
  ChooserDialog* dialog() const {
    if (tried_) return dialog_.get();
    // Set before loading, so a failed attempt is not repeated: later calls get the same null.
    tried_ = true;
    // The cast is unchecked: the entry's signature must stay the one ChooserModuleCreate declares.
    auto create = reinterpret_cast<ChooserModuleCreate>(
        moduleEntry(module_, kChooserModuleEntry, "save file: the file chooser"));
    if (create == nullptr) return nullptr;
    ChooserModuleHost host;
    host.log = [](std::string_view line) { logLine(line); };
    dialog_.reset(create(host));
    return dialog_.get();
  }

  std::filesystem::path module_;
  mutable bool tried_ = false;
  mutable std::unique_ptr<ChooserDialog> dialog_;
  Scoped<std::function<void(const ChosenFile&)>> done_;
  bool save_ = false;
  bool asking_ = false;
  // The text to save, held until the player has chosen a path, then moved to the worker.
  std::string text_;
  std::future<ChosenFile> work_;
  std::optional<ChosenFile> finished_;
};

// Without the module: no chooser, which the settings page tells the player.
class NoChooser final : public DesktopChooser {
 public:
  bool available() const override { return false; }
  // The callback is dropped uncalled, so callers need to ask available() first.
  void saveFile(const std::string&, std::string, const Scope&,
                std::function<void(const ChosenFile&)>) override {}
  void openFile(const Scope&, std::function<void(const ChosenFile&)>) override {}
  bool isOpen() const override { return false; }
  void pump() override {}
};

}  // namespace

std::filesystem::path DesktopChooser::modulePath() {
#if defined(KP_CHOOSER_MODULE_FILE)
  return findModule(KP_CHOOSER_MODULE_FILE);
#else
  // An empty path makes create fall back to NoChooser.
  return {};
#endif
}

// Checks just that the file is there; whether it loads shows at the first use. The error code
// keeps a failing check from throwing.
std::unique_ptr<DesktopChooser> DesktopChooser::create(std::filesystem::path module) {
  std::error_code ec;
  if (module.empty() || !std::filesystem::is_regular_file(module, ec))
    return std::make_unique<NoChooser>();
  return std::make_unique<ModuleChooser>(std::move(module));
}

}  // namespace kp::platform
