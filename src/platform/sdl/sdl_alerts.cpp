#include "platform/sdl/sdl_alerts.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"

namespace kp::platform {

void SdlAlerts::show(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, const Scope& scope,
                     std::function<void(int)> onClose) {
  queue_.push_back({title, message, buttons, {scope, std::move(onClose)}});
}

bool SdlAlerts::isOpen() const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [](const Pending& a) { return a.onClose.ownerAlive(); });
}

bool SdlAlerts::deliver() {
  bool any = false;
  // Only the alerts waiting now: one shown from a callback waits for the next frame.
  for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
    if (!queue_.front().onClose.ownerAlive()) {
      queue_.pop_front();
      continue;
    }
    any = true;
    const Pending& a = queue_.front();
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
      SDL_MessageBoxButtonData b{};
      b.buttonid = static_cast<int>(i) + 1;
      b.text = a.buttons[i].c_str();
      // Enter picks the first button, Escape the last, as the dialog's default and cancel.
      if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      if (i + 1 == a.buttons.size()) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      buttons.push_back(b);
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parent_;
    box.title = a.title.c_str();
    box.message = a.message.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
      logLine(std::string("alert: cannot show \"") + a.title + "\": " + SDL_GetError());
      chosen = 0;
    }
    // Closed before the callback, so the callback may show the next alert.
    auto onClose = std::move(queue_.front().onClose);
    queue_.pop_front();
    onClose(chosen < 0 ? 0 : chosen);
  }
  return any;
}

}  // namespace kp::platform
