#pragma once
// What a scene hands the game scene as it asks for it.
#include "frame/scene_names.h"
#include "game/game_state.h"

namespace kp {

struct ToGame {
  static constexpr SceneName kScene = scene::game;
  GameState first = GameState::yaki;  // the state the game screen opens on
  // The item tutorial runs: it came from the request tutorial through the pounding scene, and
  // the grill's item talk is still to come.
  bool itemTutorial = false;
};

}  // namespace kp
