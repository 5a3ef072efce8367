#pragma once
// The game host's backend in the SDL window: its pictures, sound and dialogs, and each frame shown
// at the display's pace.
#include <functional>
#include <string>

#include "app/game_host.h"
#include "platform/sdl/window.h"

namespace kp {

class WindowBackend : public HostBackend {
 public:
  explicit WindowBackend(platform::SdlWindow& window) : window_(window) {}
  platform::Textures& textures() override { return window_.textures(); }
  platform::Audio& audio() override { return window_.audio(); }
  platform::Alerts& alerts() override { return window_.alerts(); }
  platform::WebPopup& web() override { return window_.web(); }
  platform::StoreService& store() override { return window_.store(); }
  void present(const platform::Stage& stage) override {
    // A script plays without the player's input; only closing the window still counts.
    if (onClose && !window_.pollInput([](const platform::InputEvent&) {})) onClose();
    window_.present(stage);
    window_.waitForNextFrame();
  }
  std::function<void()> onClose;
  bool shot(const platform::Stage& stage, const std::string& path) override {
    return window_.shot(stage, path);
  }
  platform::MemoryReport memory() override { return window_.memory(); }

 private:
  platform::SdlWindow& window_;
};

}  // namespace kp
