/*
 * Binds each scene name to a factory that builds that scene for the master it is given. GameEntry
 * calls this before its first setView, which can open only a registered name.
 */
#include "app/main_entry.h"
#include "frame/mode_demo.h"
#include "frame/mode_logo.h"
#include "frame/mode_top.h"
#include "game/mode_game.h"
#include "pounding/tsuki_order.h"
#include "settings/mode_settings.h"
#include "story/mode_mission.h"

namespace kp {

void registerScenes(GameMaster& gm) {
  gm.registerScene(scene::logo, [](GameMaster& m) { return std::make_unique<ModeLogo>(m); });
  gm.registerScene(scene::game, [](GameMaster& m) { return std::make_unique<ModeGame>(m); });
  gm.registerScene(scene::top, [](GameMaster& m) { return std::make_unique<ModeTop>(m); });
  gm.registerScene(scene::mission, [](GameMaster& m) { return std::make_unique<ModeMission>(m); });
  gm.registerScene(scene::demo, [](GameMaster& m) { return std::make_unique<ModeDemo>(m); });
  // newModeTsuki is passed by name because it already is a factory taking the master.
  gm.registerScene(scene::tsuki, newModeTsuki);
  gm.registerScene(scene::settings,
                   [](GameMaster& m) { return std::make_unique<ModeSettings>(m); });
}

}  // namespace kp
