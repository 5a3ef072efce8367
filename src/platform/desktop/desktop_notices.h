#pragma once
// The desktop's notices: shown by the desktop's notification service through a module of our
// own that the game loads the first time a notice is due, so a session that never shows one
// loads nothing of it. Without the module, or without a service to reach, notices are dropped
// with one line in the log.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/notice_module.h"
#include "platform/notices.h"

namespace kp::platform {

class DesktopNotifier final : public TimedNotifier {
 public:
  // module: the module's file (modulePath() for the installed or built game); raise brings the
  // game's window to the front when a notice is clicked.
  DesktopNotifier(std::filesystem::path module, std::function<void()> raise);
  ~DesktopNotifier() override;
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // Beside the program in the build folder, or in the library folder it is installed to; empty
  // when neither holds it.
  static std::filesystem::path modulePath();

  // Hears the service (clicks) and then shows what is due: the window's loop calls it, frames
  // running or not.
  void poll(std::int64_t now, bool inFront);
  // Whether the module has been loaded (it is not before the first notice).
  bool loaded() const { return service_ != nullptr; }

 protected:
  void show(const Notice& notice) override;
  void hide(const Notice& notice) override;

 private:
  NoticeService* service();

  std::filesystem::path module_;
  std::function<void()> raise_;
  std::unique_ptr<NoticeService> service_;
  bool failed_ = false;
};

}  // namespace kp::platform
