#include "story/mode_mission.h"

#include <string>
#include <vector>

#include "platform/log.h"

namespace kp {

void ModeMission::start(const ToMission& entry) {
  missionGroup = gm.stage().newGroup(&camera());
  gm.font = gm.pf.agent == "Android" ? "TanukiMagic" : "Tanuki Permanent Marker";
  story::StoryScene scene;
  if (entry.scene) {
    scene = *entry.scene;
  } else if (const auto* found = story::findStoryScene(entry.onegaiNum)) {
    scene = *found;
  } else {
    // A scene that is not in the game yet plays as an empty one: straight back to the grill.
    platform::logLine("story: no scene [" + std::to_string(entry.onegaiNum[0]) + ", " +
                      std::to_string(entry.onegaiNum[1]) + "]");
    scene.onegaiNum = entry.onegaiNum;
    scene.music = false;
  }
  mission = std::make_unique<MissionStateManager>(*this, *missionGroup, std::move(scene));
  mission->initDraw();
}

void ModeMission::touch(const platform::TouchEvent& event) {
  if (event.phase == platform::TouchPhase::began && mission) mission->touch();
}

void ModeMission::play() {
  if (mission) mission->play();
}

void ModeMission::final() {
  // Removing the group first stops every tween and delayed call of the scene.
  if (missionGroup) missionGroup->removeSelf();
  std::vector<std::string> sheets;
  if (mission) sheets = mission->loadedSheets();
  mission.reset();
  missionGroup.reset();
  for (const auto& file : sheets) sprite().deleteSheet(file);
}

}  // namespace kp
