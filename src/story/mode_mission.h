#pragma once
// The story scene: plays the prologue, or the opening or closing scene of a main request, as
// the entry's `onegaiNum` selects, and then returns to the game scene.
#include <memory>

#include "frame/extension_game_master.h"
#include "story/proc_mission.h"
#include "story/to_mission.h"

namespace kp {

class ModeMission : public SceneOf<ToMission> {
 public:
  explicit ModeMission(GameMaster& master) : SceneOf(master, scene::mission) {}
  void start(const ToMission& entry) override;
  void touch(const platform::TouchEvent& event) override;
  void play() override;
  void final() override;

  platform::GroupPtr missionGroup;
  std::unique_ptr<MissionStateManager> mission;
};

}  // namespace kp
