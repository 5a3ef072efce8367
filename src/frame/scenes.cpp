/*
 * Hands the game master a factory that builds the demo scene.
 */
#include "frame/main_entry.h"
#include "frame/mode_demo.h"

namespace kp {

void registerScenes(GameMaster& gm) {
  gm.registerScene("mode_demo", [](GameMaster& m) { return std::make_unique<ModeDemo>(m); });
}

}  // namespace kp
