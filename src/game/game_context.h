#pragma once
// What a state's factory is handed: the facilities and every facet of the controller. The
// factory unpacks what its screen uses into the screen's constructor; no screen keeps the bundle.
#include "frame/facilities.h"
#include "game/facets.h"
#include "game/screen_layout.h"
#include "game/screen_state.h"

namespace kp {

struct GameContext {
  Facilities fx;
  SaveUnits& saves;
  Wallet& wallet;
  Levels& levels;
  Talks& talks;
  StateSwitch& states;
  StateLayers& layers;
};

}  // namespace kp
