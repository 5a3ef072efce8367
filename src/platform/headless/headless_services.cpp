#include "platform/headless/headless_services.h"

namespace kp::platform {

void HeadlessWeb::open(const std::string& url, const Scope& scope,
                       std::function<bool(const std::string&)> shouldLoad) {
  // Set before load(), which does nothing unless the pop-up is open and its owner alive.
  shouldLoad_ = {scope, std::move(shouldLoad)};
  open_ = true;
  // If the check refuses the first page, url() is then empty and not the previous page's address.
  url_.clear();
  load(url);
}

void HeadlessWeb::load(const std::string& url) {
  if (!isOpen()) return;
  // A copy: the check may close the pop-up or open another page.
  auto check = shouldLoad_;
  if (check && !check.get()(url)) return;
  url_ = url;
  history_.push_back(url);
}

}  // namespace kp::platform
