#include "app/window_session.h"

namespace kp {

std::optional<int> alertInput(platform::DrawnAlerts& alerts, const platform::InputEvent& event) {
  using T = platform::InputEvent::Type;
  switch (event.type) {
    case T::touch: {
      int chosen = 0;
      if (alerts.touch(event.touch, chosen)) return chosen;
      return std::nullopt;
    }
    case T::enterKey:
      if (const int first = alerts.firstButton()) return first;
      return std::nullopt;
    case T::backKey:
      if (const int last = alerts.lastButton()) return last;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void WindowSession::deliver(const platform::InputEvent& event) {
  using T = platform::InputEvent::Type;
  platform::DrawnAlerts& alerts = host_.backend().alerts();
  if (const std::optional<int> answer = alertInput(alerts, event)) {
    if (*answer > 0) {
      recorder_.alert(*answer);
      alerts.answer(*answer);
    }
    return;
  }
  switch (event.type) {
    case T::touch:
      recorder_.input(event);
      host_.queueTouch(event.touch);
      break;
    case T::suspend:
      recorder_.input(event);
      host_.system(platform::SystemEvent::suspend);
      break;
    case T::resume: {
      // The game comes back on today's calendar; the timer does not count the time away.
      const std::int64_t now = clock_.wallSeconds();
      recorder_.wall(now);
      host_.setWall(now);
      clock_.restart();
      recorder_.input(event);
      host_.system(platform::SystemEvent::resume);
      break;
    }
    case T::backKey:
      recorder_.input(event);
      host_.backKey();
      break;
    case T::enterKey:
      // Only a dialog answers to it.
      break;
    case T::quit:
      recorder_.input(event);
      quitting_ = true;
      break;
    case T::pageRequest:
      // The pop-up asked the game itself while it ran; only the recording needs it.
      recorder_.input(event);
      break;
  }
}

void WindowSession::frame() {
  const platform::ClockStep step = clock_.next();
  recorder_.step(step);
  host_.frame(step);
}

}  // namespace kp
