/*
 * Stands in for native alerts and the web pop-up by keeping their state in memory until a caller
 * answers or navigates. Alerts wait in a queue whose front is the open one, and the front is
 * pruned of dead owners before it is shown or answered.
 */
#include "platform/headless/headless_services.h"

#include <algorithm>

namespace kp::platform {

void HeadlessAlerts::show(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, const Scope& scope,
                          std::function<void(int)> onClose) {
  queue_.push_back({title, message, buttons, {scope, std::move(onClose)}});
}

// Stops at the first live owner; a dead one behind it is removed when it reaches the front.
void HeadlessAlerts::prune() const {
  while (!queue_.empty() && !queue_.front().onClose.ownerAlive()) queue_.pop_front();
}

const HeadlessAlerts::OpenAlert* HeadlessAlerts::open() const {
  prune();
  return queue_.empty() ? nullptr : &queue_.front();
}

bool HeadlessAlerts::answer(int button) {
  prune();
  if (queue_.empty()) return false;
  // With two buttons, 0, 1 and 2 are accepted and 3 is refused with the alert still open.
  if (button < 0 || button > static_cast<int>(queue_.front().buttons.size())) return false;
  // Closed before the callback runs, so the callback may show the next alert.
  auto onClose = std::move(queue_.front().onClose);
  queue_.pop_front();
  onClose(button);
  return true;
}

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
