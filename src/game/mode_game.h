#pragma once
// The game scene: hosts the game screen controller, routes its touches and runs its frames.
#include <memory>

#include "frame/extension_game_master.h"
#include "game/proc_game.h"
#include "game/to_game.h"

namespace kp {

class ModeGame : public SceneOf<ToGame> {
 public:
  explicit ModeGame(GameMaster& master) : SceneOf(master, scene::game) {}
  void start(const ToGame& entry) override;
  void touch(const platform::TouchEvent& event) override;
  void play() override;
  void final() override;
  void system(platform::SystemEvent event) override;
  void commitUnit(data::KeySet keys) override;
  std::optional<std::pair<std::string, int>> gameStateForDump() const override;

  platform::GroupPtr group;
  std::unique_ptr<GameStateManager> controller;
};

}  // namespace kp
