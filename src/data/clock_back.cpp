#include "data/clock_back.h"

#include <limits>

namespace kp::data {

namespace {

// Saturates instead of overflowing for a clock near the end of the range.
std::int64_t minus(std::int64_t t, std::int64_t seconds) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  return t < lowest + seconds ? lowest : t - seconds;
}

}  // namespace

void shiftBack(SaveData& d, std::int64_t seconds) {
  if (seconds <= 0) return;
  Player& p = d.player;
  p.vTime = minus(p.vTime, seconds);
  p.yTime = minus(p.yTime, seconds);
  if (p.rndOnegai) p.rndOnegai->time = minus(p.rndOnegai->time, seconds);
  d.yatai.nTime = minus(d.yatai.nTime, seconds);
  for (GrillSlot& slot : d.kurupon) {
    if (!slot.flg) continue;
    for (auto& [step, t] : slot.time) t -= static_cast<double>(seconds);
  }
}

bool boundRequestTimer(Player& p, std::int64_t now) {
  if (!p.rndOnegai) return false;
  const std::int64_t latest = now > std::numeric_limits<std::int64_t>::max() - kRequestWaitLongest
                                  ? std::numeric_limits<std::int64_t>::max()
                                  : now + kRequestWaitLongest;
  if (p.rndOnegai->time <= latest) return false;
  p.rndOnegai->time = latest;
  return true;
}

KeySet followClock(SaveData& d, std::int64_t now) {
  KeySet keys;
  Player& p = d.player;
  if (!p.seenTime) {
    // A save from before the time seen was kept: its timer may have been set while the clock
    // ran ahead. Later, the timer is written with the time seen, so the shift keeps it in step.
    if (boundRequestTimer(p, now)) keys.add(Key::player);
  } else if (now < *p.seenTime) {
    shiftBack(d, *p.seenTime - now);
    keys = {Key::player, Key::yatai, Key::kurupon};
  }
  p.seenTime = now;
  return keys;
}

}  // namespace kp::data
