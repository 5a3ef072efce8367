#pragma once
// What the desktop's notice module (kurupon_notices.so, loaded the first time a notice is shown)
// and the game hand each other. The module speaks to the desktop's notification service; it
// holds none of the game's code and sees only this header.
#include <functional>
#include <string>
#include <string_view>

namespace kp::platform {

struct NoticeModuleHost {
  // The player clicked the notice with that id.
  std::function<void(const std::string& id)> activated;
  std::function<void(std::string_view line)> log;
};

class NoticeService {
 public:
  virtual ~NoticeService() = default;
  // Whether the desktop's notification service could be reached at all.
  virtual bool connected() const = 0;
  // Shows a notice; a later one with the same id takes its place.
  virtual void show(const std::string& id, const std::string& title, const std::string& body) = 0;
  virtual void close(const std::string& id) = 0;
  // Delivers what the service said since the last call (answers, clicks), without waiting.
  virtual void pump() = 0;
};

// The module's one entry point, looked up by this name: a new service that reports through host,
// or null. The caller owns it.
using NoticeModuleCreate = NoticeService* (*)(const NoticeModuleHost& host);
inline constexpr const char* kNoticeModuleEntry = "kp_notice_module_create";

}  // namespace kp::platform
