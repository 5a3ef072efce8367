#pragma once
// Native message boxes. show() only queues: the box appears at the start of the next frame,
// after the current one has been drawn behind it, and its answer is delivered then, never
// from inside show().
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

struct SDL_Window;

namespace kp::platform {

class SdlAlerts : public Alerts {
 public:
  explicit SdlAlerts(SDL_Window* parent) : parent_(parent) {}

  void show(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons, const Scope& scope,
            std::function<void(int)> onClose) override;
  bool isOpen() const override;

  // Shows the waiting alerts one after another and calls their callbacks; the window loop
  // calls it once per frame, before the frame's input. An alert whose owner has gone meanwhile
  // is never shown. Returns whether a box was shown.
  bool deliver();

 private:
  struct Pending {
    std::string title, message;
    std::vector<std::string> buttons;
    Scoped<std::function<void(int)>> onClose;
  };
  SDL_Window* parent_;
  std::deque<Pending> queue_;
};

}  // namespace kp::platform
