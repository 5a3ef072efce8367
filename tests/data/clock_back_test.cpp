// The records follow a clock that went back: what is pending keeps what was left of it, whatever
// the move, and a clock going on changes nothing but the time last seen.
#include "data/clock_back.h"

#include <gtest/gtest.h>

namespace kp::data {
namespace {

constexpr std::int64_t kSeen = 1'800'000'000;

// A game seen last at kSeen: the booster with 100 s left, the megaphone out 10 s before, the next
// random request in 600 s, the next walker in 5 s, a creature whose next state comes in 7.5 s.
SaveData atSeen() {
  SaveData d;
  d.player.seenTime = kSeen;
  d.player.vTime = kSeen + 100;
  d.player.yTime = kSeen - 10;
  d.player.rndOnegai = RndOnegai{kSeen + 600, 150};
  d.yatai.state = 1;
  d.yatai.nTime = kSeen + 5;
  GrillSlot& slot = d.kurupon.at1(6);
  slot.flg = true;
  slot.type = 1;
  slot.state = 1;
  slot.time = {{0, kSeen - 20.5}, {1, kSeen - 19.5}, {2, kSeen + 7.5},
               {3, kSeen + 30.0}, {4, kSeen + 40.0}, {5, kSeen + 60.0}};
  return d;
}

TEST(ClockBackTest, WhatIsPendingKeepsWhatWasLeftOfIt) {
  const struct {
    const char* name;
    std::int64_t now;
  } moves[] = {
      {"a second back", kSeen - 1},
      {"an hour back", kSeen - 3600},
      {"ten years back", kSeen - 10LL * 365 * 86400},
      {"before 1970", -1'000'000'000},
  };
  const KeySet shifted{Key::player, Key::yatai, Key::kurupon};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.name);
    SaveData d = atSeen();
    EXPECT_EQ(followClock(d, m.now), shifted);
    EXPECT_EQ(d.player.seenTime, m.now);
    EXPECT_EQ(d.player.vTime - m.now, 100);  // the booster's 100 s, no more
    EXPECT_LT(d.player.yTime, m.now);        // the megaphone stays out
    EXPECT_EQ(d.player.rndOnegai->time - m.now, 600);
    EXPECT_EQ(d.yatai.nTime - m.now, 5);
    const GrillSlot& slot = d.kurupon.at1(6);
    EXPECT_DOUBLE_EQ(slot.time.at(2) - static_cast<double>(m.now), 7.5);
    EXPECT_DOUBLE_EQ(slot.time.at(5) - slot.time.at(0), 80.5);
    // Followed once, the same clock shifts nothing more.
    EXPECT_TRUE(followClock(d, m.now).empty());
    EXPECT_EQ(d.player.vTime - m.now, 100);
  }
}

TEST(ClockBackTest, AClockGoingOnOrNotKnownYetShiftsNothing) {
  const struct {
    const char* name;
    std::optional<std::int64_t> seen;
    std::int64_t now;
  } cases[] = {
      {"the same second", kSeen, kSeen},
      {"an hour on", kSeen, kSeen + 3600},
      {"a save older than the time seen, a minute back", std::nullopt, kSeen - 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData d = atSeen();
    d.player.seenTime = c.seen;
    SaveData expected = d;
    expected.player.seenTime = c.now;
    EXPECT_TRUE(followClock(d, c.now).empty());
    EXPECT_EQ(d, expected);
  }
}

// A save from before the time seen was kept cannot tell how far its clock ran ahead.
TEST(ClockBackTest, AnOldSavesRandomRequestTimerComesAfterTheLongestWaitAtMost) {
  SaveData d = atSeen();
  d.player.seenTime.reset();
  d.player.rndOnegai->time = kSeen + 10LL * 365 * 86400;  // set while the clock ran ten years on
  EXPECT_EQ(followClock(d, kSeen), KeySet{Key::player});
  EXPECT_EQ(d.player.seenTime, kSeen);
  EXPECT_EQ(d.player.rndOnegai->time, kSeen + kRequestWaitLongest);
  EXPECT_EQ(d.player.rndOnegai->countdown, 150);
  EXPECT_FALSE(boundRequestTimer(d.player, kSeen));
}

}  // namespace
}  // namespace kp::data
