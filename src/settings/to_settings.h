#pragma once
// What the title and the home page hand the settings page as they open it: where to go back to.
#include <optional>

#include "frame/scene_names.h"
#include "game/game_state.h"

namespace kp {

struct ToSettings {
  static constexpr SceneName kScene = scene::settings;
  // The game screen's state the home page lay over; none: the title.
  std::optional<GameState> back;
};

}  // namespace kp
