#pragma once
// Time that went backwards never gives or withholds anything. The game remembers the latest wall
// clock it has seen (`Player::seenTime`); whenever the clock reads earlier, every moment still to
// come in the records moves back by the difference, so each timer keeps what was left of it: a
// creature cooks on, an expired item stays expired, the stall's next walker and the next random
// request come when they would have.
#include <cstdint>

#include "data/keys.h"
#include "data/save_data.h"

namespace kp::data {

// The longest wait for a random request; the requests' own waits are no longer.
inline constexpr std::int64_t kRequestWaitLongest = 3600;

// Moves every moment of the records back by `seconds`: the times of the grill's occupied slots,
// the booster, the megaphone, the random-request timer and the stall's next arrival.
void shiftBack(SaveData& d, std::int64_t seconds);

// A random-request timer set while the clock ran ahead, further than the longest wait from now,
// comes after that wait instead. Returns whether it moved.
bool boundRequestTimer(Player& p, std::int64_t now);

// The clock reads `now`: behind the latest seen, the records are shifted back by the difference;
// the latest seen becomes `now` whenever that is later, or was not known. Returns the keys to
// write as one unit: "player", "yatai" and "kurupon" after a shift, "player" when only the
// request timer was bounded, none while the clock goes on.
KeySet followClock(SaveData& d, std::int64_t now);

}  // namespace kp::data
