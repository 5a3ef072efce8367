#pragma once
// The guided tutorial's mechanism: plays deroze's talk numbered `helpNow` in the speech window,
// step by step, and performs each step's action in the game.
#include <memory>

#include "game/areas.h"

namespace kp {

std::unique_ptr<TalkArea> makeHelpTalk(GameContext& ctx);

}  // namespace kp
