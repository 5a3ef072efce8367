#pragma once
// The story scene: plays the prologue, or the opening or closing scene of a main request, as
// `onegaiNum` selects, and then returns to the game scene.
#include <memory>

#include "frame/extension_game_master.h"
#include "story/proc_mission.h"

namespace kp {

class ModeMission : public Scene {
 public:
  explicit ModeMission(GameMaster& master) : Scene(master, "mode_mission") {}
  // The argument may carry a story::StoryScene to play instead of the one onegaiNum names.
  void init(const std::any& argument) override;
  void touch(const platform::TouchEvent& event) override;
  void play() override;
  void final() override;

  platform::GroupPtr missionGroup;
  std::unique_ptr<MissionStateManager> mission;
};

}  // namespace kp
