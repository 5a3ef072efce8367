#pragma once
// The story scene: plays the prologue, or the opening or closing scene of a main request, as
// `onegaiNum` selects, and then returns to the game scene.
#include <cstdint>
#include <memory>

#include "frame/extension_game_master.h"
#include "story/proc_mission.h"

namespace kp {

class ModeMission : public Scene {
 public:
  explicit ModeMission(GameMaster& gm) : Scene(gm, "mode_mission") {}
  // The argument may carry a story::StoryScene to play instead of the one onegaiNum names.
  void init(const std::any& argument) override;
  void touch(const platform::TouchEvent& event) override;
  void play() override;
  void final() override;

  // The controller of the current visit if it is the one of that generation, else null.
  MissionStateManager* missionFor(std::uint64_t generation) const;

  platform::GroupPtr missionGroup;
  std::unique_ptr<MissionStateManager> mission;

 private:
  std::uint64_t generation_ = 0;
};

}  // namespace kp
