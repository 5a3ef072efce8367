#include "platform/desktop/desktop_services.h"

namespace kp::platform {

void DesktopWeb::open(const std::string& url, const Scope& scope,
                      std::function<bool(const std::string&)> shouldLoad) {
  shouldLoad_ = {scope, std::move(shouldLoad)};
  load(url);
}

void DesktopWeb::load(const std::string& url) {
  // A page whose opener has gone is not shown any more.
  if (!shouldLoad_.ownerAlive()) return;
  auto check = shouldLoad_;
  if (check && !check.get()(url)) return;
  url_ = url;
  if (openInBrowser_) openInBrowser_(url);
}

}  // namespace kp::platform
