/*
 * Lets a driver click a notice still on screen, counting the raise before the listener hears it.
 */
#include "platform/headless/headless_notices.h"

#include <algorithm>

namespace kp::platform {

bool HeadlessNotifier::click(const std::string& id) {
  const auto& on = shown();
  if (std::none_of(on.begin(), on.end(), [&](const Notice& n) { return n.id == id; })) return false;
  ++raised_;
  clicked(id);
  return true;
}

}  // namespace kp::platform
