/*
 * Ties each scene name to a function that builds the scene, so registering constructs none of
 * them. Names are matched as text: "mode_logo" is also the default first scene in Options and
 * GameEntry, and must change there too.
 */
#include "app/main_entry.h"
#include "frame/mode_demo.h"
#include "frame/mode_logo.h"
#include "frame/mode_top.h"
#include "game/mode_game.h"
#include "story/mode_mission.h"

namespace kp {

void registerScenes(GameMaster& gm) {
  gm.registerScene("mode_logo", [](GameMaster& m) { return std::make_unique<ModeLogo>(m); });
  gm.registerScene("mode_game", [](GameMaster& m) { return std::make_unique<ModeGame>(m); });
  gm.registerScene("mode_top", [](GameMaster& m) { return std::make_unique<ModeTop>(m); });
  gm.registerScene("mode_mission", [](GameMaster& m) { return std::make_unique<ModeMission>(m); });
  gm.registerScene("mode_demo", [](GameMaster& m) { return std::make_unique<ModeDemo>(m); });
  gm.registerScene("mode_tsuki", newModeTsuki);
}

}  // namespace kp
