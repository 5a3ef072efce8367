#pragma once
// The grill: slots, seed window, placing and cooking, tapping and collecting, evolution.
#include <memory>

#include "game/areas.h"

namespace kp {

// Made once per game scene; implements every operation the routing and frame step call.
std::unique_ptr<GrillArea> makeGrillScreen(GameStateManager& gsm);

}  // namespace kp
