#pragma once
// The pounding selection ("mochitsuki"): one base and up to two flavours, the pestle item, and
// the start that hands the pounding order to the pounding scene.
#include <memory>

#include "game/areas.h"

namespace kp {

// Made once per game scene; implements every operation the routing and the talks call.
std::unique_ptr<MochitsukiArea> makeMochitsukiScreen(GameStateManager& gsm);

}  // namespace kp
