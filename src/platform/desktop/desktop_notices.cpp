#include "platform/desktop/desktop_notices.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

#include "platform/log.h"

namespace kp::platform {

DesktopNotifier::DesktopNotifier(std::filesystem::path module, std::function<void()> raise)
    : module_(std::move(module)), raise_(std::move(raise)) {}

// The service goes before the module's code would (the module itself stays loaded: GLib's
// types cannot be unloaded).
DesktopNotifier::~DesktopNotifier() = default;

std::filesystem::path DesktopNotifier::modulePath() {
#if defined(KP_NOTICE_MODULE_FILE) && defined(KP_NOTICE_MODULE_FROM_BIN)
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path bin = self.parent_path();
  for (const auto& dir : {bin, bin / KP_NOTICE_MODULE_FROM_BIN}) {
    const auto file = dir / KP_NOTICE_MODULE_FILE;
    if (std::filesystem::is_regular_file(file, ec)) return file.lexically_normal();
  }
#endif
  return {};
}

void DesktopNotifier::poll(std::int64_t now, bool inFront) {
  if (service_) service_->pump();
  tick(now, inFront);
}

NoticeService* DesktopNotifier::service() {
  if (service_ || failed_) return service_.get();
  failed_ = true;
  if (module_.empty()) {
    logLine("notices: no notice module beside the game; notices are not shown");
    return nullptr;
  }
  void* handle = dlopen(module_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    logLine("notices: the notice module does not load (" +
            std::string(why != nullptr ? why : module_.string()) + ")");
    return nullptr;
  }
  auto create = reinterpret_cast<NoticeModuleCreate>(dlsym(handle, kNoticeModuleEntry));
  if (create == nullptr) {
    logLine("notices: " + module_.string() + " is no notice module");
    return nullptr;
  }
  NoticeModuleHost host;
  host.activated = [this](const std::string& id) {
    if (raise_) raise_();
    clicked(id);
  };
  host.log = [](std::string_view line) { logLine(line); };
  service_.reset(create(host));
  if (!service_ || !service_->connected()) {
    service_.reset();
    return nullptr;
  }
  failed_ = false;
  return service_.get();
}

void DesktopNotifier::show(const Notice& notice) {
  if (NoticeService* s = service()) s->show(notice.id, notice.title, notice.body);
}

void DesktopNotifier::hide(const Notice& notice) {
  if (service_) service_->close(notice.id);
}

}  // namespace kp::platform
