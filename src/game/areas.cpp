#include "game/areas.h"

#include "game/proc_game_yaki.h"

#include "game/proc_game_item.h"
#include "game/proc_game_shukka.h"
#include "game/proc_help_talk.h"
#include "pounding/proc_mochitsuki.h"
#include "stall/proc_yatai.h"

namespace kp {

// Each part of the game screen adds its factory here when it joins the game.
const AreaFactories& areaFactories() {
  static const AreaFactories factories = [] {
    AreaFactories f;
    f.grill = makeGrillScreen;
    f.stock = makeStockWindow;
    f.item = makeItemWindow;
    f.talk = makeHelpTalk;
    f.mochitsuki = makeMochitsukiScreen;
    f.stall = makeStallScreen;
    return f;
  }();
  return factories;
}

}  // namespace kp
