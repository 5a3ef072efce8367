/*
 * Puts a module, loaded on demand, behind the timed notifier. Each poll pumps the service, if
 * there is one, before running tick, while show reaches it through service(), which does the
 * loading. The outcome is kept in service_ and failed_, so loading is tried once.
 */
#include "platform/desktop/desktop_notices.h"

#include <utility>

#include "platform/desktop/run_time_module.h"
#include "platform/log.h"

namespace kp::platform {

DesktopNotifier::DesktopNotifier(std::filesystem::path module, std::function<void()> raise)
    : module_(std::move(module)), raise_(std::move(raise)) {}

// The service goes before the module's code would (the module itself stays loaded: GLib's
// types cannot be unloaded).
DesktopNotifier::~DesktopNotifier() = default;

std::filesystem::path DesktopNotifier::modulePath() {
#if defined(KP_NOTICE_MODULE_FILE)
  return findModule(KP_NOTICE_MODULE_FILE);
#else
  return {};
#endif
}

void DesktopNotifier::poll(std::int64_t now, bool inFront) {
  if (service_) service_->pump();
  tick(now, inFront);
}

NoticeService* DesktopNotifier::service() {
  // failed_ is set before the attempt and cleared only at the end, so every early return below
  // leaves it set and later calls get null without a second load or log line.
  if (service_ || failed_) return service_.get();
  failed_ = true;
  if (module_.empty()) {
    logLine("notices: no notice module beside the game; notices are not shown");
    return nullptr;
  }
  auto create = reinterpret_cast<NoticeModuleCreate>(
      moduleEntry(module_, kNoticeModuleEntry, "notices: the notice module"));
  if (create == nullptr) return nullptr;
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
  // Asks service_ and not service(): taking a notice away must not load the module.
  if (service_) service_->close(notice.id);
}

}  // namespace kp::platform
