// Builds without a web view: the system browser shows the pages.
#include "platform/desktop/webkit_popup.h"

namespace kp::platform {

std::unique_ptr<EmbeddedWeb> EmbeddedWeb::create(std::function<ContentOnScreen()>) {
  return nullptr;
}

}  // namespace kp::platform
