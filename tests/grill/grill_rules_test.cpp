// The grill's layout, placing and cooking clock, and the catch-up after an absence.
#include "grill/grill_rules.h"

#include <gtest/gtest.h>

#include "data/data_kurupon.h"
#include "grill/scripted_draw.h"

namespace kp {
namespace {

using grill::advanceSlot;
using grill::catchUp;
using test::ScriptedGrillDraw;

constexpr std::int64_t kT0 = 1800000000;

// A slot of kind 1 placed at `placed` with the catalogue's times and no jitter.
data::GrillSlot placedSlot(std::int64_t placed, int state, int kind = 1) {
  data::GrillSlot s;
  s.flg = true;
  s.type = kind;
  s.name = data::SlotName::folder("kurupon");
  s.state = state;
  s.time[0] = static_cast<double>(placed);
  for (int k = 1; k <= 6; ++k) s.time[k] = static_cast<double>(placed) + 9 * k;
  return s;
}

TEST(GrillLayoutTest, PlacingTakesTheMiddleRowFromItsCentreThenBackThenFront) {
  data::Grill g;
  std::vector<int> order;
  while (auto slot = grill::firstFreeSlot(g, nullptr)) {
    order.push_back(*slot);
    g.at1(static_cast<std::size_t>(*slot)).flg = true;
  }
  EXPECT_EQ(order, (std::vector<int>{6, 7, 5, 8, 1, 2, 3, 4, 9, 10, 11, 12}));
}

TEST(GrillLayoutTest, ASlotWhoseFlightStillRunsIsNotFree) {
  data::Grill g;
  EXPECT_EQ(grill::firstFreeSlot(g, [](int slot) { return slot == 6; }), 7);
  for (int s = 1; s <= 11; ++s) g.at1(static_cast<std::size_t>(s)).flg = true;
  EXPECT_EQ(grill::firstFreeSlot(g, nullptr), 12);
  EXPECT_EQ(grill::firstFreeSlot(g, [](int slot) { return slot == 12; }), std::nullopt);
}

TEST(GrillLayoutTest, NeighboursStayWithinTheRow) {
  struct Case {
    int slot;
    std::optional<int> left, right;
  };
  // slot, left, right
  const Case cases[] = {
      {1, std::nullopt, 2}, {4, 3, std::nullopt},  {5, std::nullopt, 6},   {6, 5, 7},
      {8, 7, std::nullopt}, {9, std::nullopt, 10}, {12, 11, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grill::leftNeighbour(c.slot), c.left) << c.slot;
    EXPECT_EQ(grill::rightNeighbour(c.slot), c.right) << c.slot;
  }
}

TEST(GrillLayoutTest, MiddleRowSitsHalfASlotRightAndRowsStepTowardTheFront) {
  const float W = 320, gy = 300, gh = 280, w = W / 4.5f;
  // slot, x before the rows are drawn in toward the middle, bottom
  const std::tuple<int, float, float> cases[] = {
      {1, w / 2, gy - 0.37f * gh}, {4, 3 * w + w / 2, gy - 0.37f * gh},
      {5, w, gy - 0.27f * gh},     {8, 4 * w, gy - 0.27f * gh},
      {9, w / 2, gy - 0.17f * gh}, {12, 3 * w + w / 2, gy - 0.17f * gh},
  };
  for (const auto& [slot, x, bottom] : cases) {
    const grill::SlotPlace p = grill::slotPlace(slot, W, gy, gh);
    EXPECT_FLOAT_EQ(p.x, W / 2 + (x - W / 2) * 0.9f) << slot;
    EXPECT_FLOAT_EQ(p.bottom, bottom) << slot;
    EXPECT_FLOAT_EQ(p.width, w);
  }
  // Every slot stands on the net, which leaves about 10 points of the grill's edges bare.
  for (int slot = 1; slot <= 12; ++slot) {
    const grill::SlotPlace p = grill::slotPlace(slot, W, gy, gh);
    EXPECT_GE(p.x - p.width / 2, 10) << slot;
    EXPECT_LE(p.x + p.width / 2, W - 10) << slot;
  }
}

TEST(GrillCookingTest, PlacingJittersEachMomentFromMinus150ToPlus149Hundredths) {
  const data::KpData kp = data::buildKpData();
  for (const auto& [r, offset] :
       {std::pair{1, -1.50}, std::pair{150, -0.01}, std::pair{151, 0.0}, std::pair{300, 1.49}}) {
    ScriptedGrillDraw rng(r);
    data::GrillSlot s;
    s.time[7] = 1;  // a leftover burst time from an evolved creature
    grill::placeSeed(s, 1, *data::kindRecord(kp, 1), kT0, rng.draw());
    EXPECT_TRUE(s.flg);
    EXPECT_EQ(s.state, 0);
    EXPECT_EQ(s.name, data::SlotName::folder("kurupon"));
    EXPECT_EQ(s.time.count(7), 0u);
    EXPECT_EQ(s.time[0], kT0);
    ASSERT_EQ(rng.asked.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(rng.asked[static_cast<std::size_t>(k - 1)], (std::pair{1, 300}));
      EXPECT_NEAR(s.time[k], kT0 + 9.0 * k + offset, 1e-9) << "r " << r << " state " << k;
    }
  }
}

TEST(GrillCookingTest, AStateBeginsOnlyOnceItsMomentIsBeforeNow) {
  struct Case {
    int state;
    double due;  // the moment the next state begins
    std::int64_t now;
    int after;
  };
  // state, moment of the next state, now, state after the step
  const Case cases[] = {
      {0, kT0 + 9.49, kT0 + 9, 0},  {0, kT0 + 9.49, kT0 + 10, 1}, {0, kT0 + 9.0, kT0 + 9, 0},
      {3, kT0 + 36.0, kT0 + 36, 3}, {3, kT0 + 36.0, kT0 + 37, 4}, {4, kT0 + 44.99, kT0 + 45, 5},
      {5, kT0 + 54.0, kT0 + 55, 6}, {6, kT0, kT0 + 999, 6},       {7, kT0, kT0 + 999, 7},
  };
  const data::Flags flags;
  for (const Case& c : cases) {
    data::Grill g;
    g.at1(6) = placedSlot(kT0, c.state);
    if (c.state < 6) g.at1(6).time[c.state + 1] = c.due;
    ScriptedGrillDraw rng;
    const grill::Transition t = advanceSlot(g, 6, c.now, flags, rng.draw());
    EXPECT_EQ(g.at1(6).state, c.after) << "state " << c.state << " now +" << c.now - kT0;
    EXPECT_EQ(t.to, c.after);
    EXPECT_EQ(t.from, c.state);
  }
}

TEST(GrillCookingTest, OneStateAFrameThenTheBurstEndsBurnt) {
  data::Grill g;
  g.at1(1) = placedSlot(kT0 - 3600, 0);
  const data::Flags flags;
  ScriptedGrillDraw rng;
  std::vector<int> states;
  for (int frame = 0; frame < 8; ++frame) {
    advanceSlot(g, 1, kT0, flags, rng.draw());
    states.push_back(g.at1(1).state);
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));
  grill::finishBurst(g.at1(1));
  EXPECT_EQ(g.at1(1).state, 7);
  EXPECT_FALSE(advanceSlot(g, 1, kT0, flags, rng.draw()).moved());
}

TEST(GrillCookingTest, AnEvolvedCreatureBurstsWhenItsTimeHasPassed) {
  data::Grill g;
  g.at1(3) = placedSlot(kT0, 10, 21);
  g.at1(3).time[7] = kT0 + 300;
  ScriptedGrillDraw rng;
  EXPECT_FALSE(advanceSlot(g, 3, kT0 + 300, {}, rng.draw()).moved());
  const grill::Transition t = advanceSlot(g, 3, kT0 + 301, {}, rng.draw());
  EXPECT_EQ(t.to, 11);
  EXPECT_TRUE(rng.asked.empty());
}

TEST(GrillCookingTest, IdleAnimationsDrawOnlyForEligibleSlots) {
  ScriptedGrillDraw rng(29);
  for (int state : {0, 3, 5, 6, 7, 10}) EXPECT_FALSE(grill::idleStarts(state, true, rng.draw()));
  EXPECT_FALSE(grill::idleStarts(1, false, rng.draw()));
  EXPECT_TRUE(rng.asked.empty());
  for (int state : {1, 2, 4}) EXPECT_TRUE(grill::idleStarts(state, true, rng.draw()));
  rng.fallback = 30;
  EXPECT_FALSE(grill::idleStarts(4, true, rng.draw()));
  EXPECT_EQ(rng.asked.back(), (std::pair{1, 10000}));
}

TEST(GrillCatchUpTest, MovesEachSlotOneStateOnly) {
  struct Case {
    int state;
    std::int64_t away;  // seconds since placing
    int after;
    bool changed;
  };
  // state at leaving, seconds since placing, state after the catch-up, changed
  const Case cases[] = {
      {0, 5, 0, false},   {0, 20, 1, true},    {0, 3600, 1, true},
      {1, 3600, 2, true}, {3, 3600, 4, true},  {5, 3600, 6, true},
      {6, 3600, 7, true}, {7, 3600, 7, false}, {11, 3600, 7, true},
  };
  for (const Case& c : cases) {
    data::GrillSlot s = placedSlot(kT0, c.state);
    EXPECT_EQ(catchUp(s, kT0 + c.away), c.changed) << c.state << " after " << c.away;
    EXPECT_EQ(s.state, c.after) << c.state << " after " << c.away;
  }
  data::GrillSlot evolved = placedSlot(kT0, 10, 23);
  evolved.time[7] = kT0 + 300;
  EXPECT_FALSE(catchUp(evolved, kT0 + 300));
  EXPECT_TRUE(catchUp(evolved, kT0 + 301));
  EXPECT_EQ(evolved.state, 7);
  data::GrillSlot empty;
  EXPECT_FALSE(catchUp(empty, kT0 + 3600));
}

TEST(GrillCatchUpTest, AnHourAwayEndsBurntOrEvolvedWithinAFewFrames) {
  // Two kind-1 creatures side by side, left raw an hour ago. The catch-up moves each one state;
  // the frame loop then gives them their evolution tries on the way to the burst.
  for (const bool unlocked : {false, true}) {
    data::Grill g;
    g.at1(6) = placedSlot(kT0 - 3600, 1);
    g.at1(7) = placedSlot(kT0 - 3600, 1);
    data::Flags flags;
    flags.at1(10) = unlocked;
    for (int s : {6, 7}) catchUp(g.at1(static_cast<std::size_t>(s)), kT0);
    EXPECT_EQ(g.at1(6).state, 2);
    EXPECT_EQ(g.at1(7).state, 2);
    ScriptedGrillDraw rng;
    // Frame 1: slot 6 moves 2 -> 3 beside slot 7 still in state 2 (no draw); slot 7 moves 2 -> 3
    // beside slot 6 in state 3 and draws 50 (fails). Frame 2: slot 6 moves 3 -> 4 and draws 49.
    rng.answers = {50, 49};
    for (int frame = 0; frame < 10; ++frame) {
      for (int s : {6, 7}) advanceSlot(g, s, kT0, flags, rng.draw());
    }
    if (!unlocked) {
      EXPECT_TRUE(rng.asked.empty());
      EXPECT_EQ(g.at1(6).state, 6);
      EXPECT_EQ(g.at1(7).state, 6);
      continue;
    }
    EXPECT_EQ(rng.asked.size(), 2u);
    EXPECT_EQ(g.at1(6).type, 21);
    EXPECT_EQ(g.at1(6).state, 10);
    EXPECT_EQ(g.at1(6).name, data::SlotName::kind(21));
    EXPECT_EQ(g.at1(6).time[7], kT0 + 300);
    EXPECT_FALSE(g.at1(7).flg);
  }
}

}  // namespace
}  // namespace kp
