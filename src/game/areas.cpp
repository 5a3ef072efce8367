#include "game/areas.h"

namespace kp {

// Each part of the game screen adds its factory here when it joins the game.
const AreaFactories& areaFactories() {
  static const AreaFactories factories = [] {
    AreaFactories f;
    return f;
  }();
  return factories;
}

}  // namespace kp
