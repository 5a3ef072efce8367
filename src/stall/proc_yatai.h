#pragma once
// The stall: stocking, customers and sales, location and megaphone.
#include <memory>

#include "game/areas.h"

namespace kp {

// Made once per game scene; implements every operation the routing and frame step call.
std::unique_ptr<StallArea> makeStallScreen(GameStateManager& gsm);

}  // namespace kp
