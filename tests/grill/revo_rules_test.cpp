// Evolution: the rule table, neighbours within a row, the draws and the lock.
#include "grill/revo_rules.h"

#include <gtest/gtest.h>

#include "grill/scripted_draw.h"

namespace kp {
namespace {

using grill::revo;
using test::ScriptedGrillDraw;

data::GrillSlot creature(int kind, int state) {
  data::GrillSlot s;
  s.flg = true;
  s.type = kind;
  s.state = state;
  return s;
}

data::Flags unlocked() {
  data::Flags f;
  f.at1(10) = true;
  return f;
}

TEST(RevoTest, EveryPairOfTheTableFiresOnEitherSideWithItsLabel) {
  struct Case {
    int moving, neighbour, neighbourState, becomes;
    const char *left, *right;
  };
  // moving kind, neighbour kind, neighbour state, new kind, label with the left / right neighbour
  const Case cases[] = {
      {1, 1, 3, 21, "revo susuri 1", "revo susuri 1"},
      {3, 3, 4, 23, "revo ohagi 1", "revo ohagi 2"},
      {3, 6, 3, 25, "revo anmitsu 1", "revo anmitsu 2"},
      {3, 21, 10, 28, "revo shiruko 1", "revo shiruko 2"},
      {4, 7, 4, 27, "revo iyashi 1", "revo iyashi 2"},
      {5, 6, 3, 26, "revo kibidan 1", "revo kibidan 2"},
      {6, 6, 4, 22, "revo three 1", "revo three 2"},
      {6, 3, 3, 25, "revo anmitsu 3", "revo anmitsu 4"},
      {6, 5, 4, 26, "revo kibidan 3", "revo kibidan 4"},
      {7, 4, 3, 27, "revo iyashi 3", "revo iyashi 4"},
      {8, 21, 10, 29, "revo zouni 1", "revo zouni 2"},
      {9, 21, 10, 29, "revo zouni 3", "revo zouni 4"},
      {10, 10, 4, 24, "revo sakihoko 1", "revo sakihoko 1"},
      {11, 21, 10, 28, "revo shiruko 3", "revo shiruko 4"},
  };
  for (const Case& c : cases) {
    for (const int side : {-1, +1}) {
      data::Grill g;
      g.at1(6) = creature(c.moving, 2);
      g.at1(static_cast<std::size_t>(6 + side)) = creature(c.neighbour, c.neighbourState);
      ScriptedGrillDraw rng(49);
      const grill::RevoResult r = revo(g, 6, unlocked(), rng.draw());
      ASSERT_TRUE(r.happens) << c.moving << " beside " << c.neighbour;
      EXPECT_EQ(r.partner, 6 + side);
      EXPECT_EQ(r.newKind, c.becomes);
      EXPECT_STREQ(r.label, side < 0 ? c.left : c.right);
      EXPECT_EQ(rng.asked, (std::vector<std::pair<int, int>>{{1, 100}}));
      EXPECT_EQ(g.at1(6).type, c.moving);  // revo itself changes nothing
    }
  }
}

TEST(RevoTest, NoDrawWithoutAnEligibleNeighbour) {
  struct Case {
    int slot, neighbourSlot, kind, neighbourKind, neighbourState;
    bool occupied;
  };
  // moving slot, neighbour slot, kinds, neighbour state, neighbour occupied
  const Case cases[] = {
      {4, 5, 1, 1, 3, true},   // different rows
      {5, 4, 1, 1, 4, true},   // different rows
      {8, 9, 1, 1, 3, true},   // different rows
      {6, 7, 1, 1, 2, true},   // neighbour not yet nearly best
      {6, 7, 1, 1, 5, true},   // neighbour overheated
      {6, 7, 1, 1, 3, false},  // neighbour collected
      {6, 7, 3, 21, 3, true},  // an evolved 21 counts only while it waits in state 10
      {6, 7, 21, 1, 3, true},  // evolved kinds never evolve again
      {6, 7, 0, 0, 4, true},   // plain rice cake never evolves
      {6, 7, 1, 3, 4, true},   // not a pair of the table
  };
  for (const Case& c : cases) {
    data::Grill g;
    g.at1(static_cast<std::size_t>(c.slot)) = creature(c.kind, 2);
    g.at1(static_cast<std::size_t>(c.neighbourSlot)) = creature(c.neighbourKind, c.neighbourState);
    g.at1(static_cast<std::size_t>(c.neighbourSlot)).flg = c.occupied;
    ScriptedGrillDraw rng;
    EXPECT_FALSE(revo(g, c.slot, unlocked(), rng.draw()).happens) << c.slot << " " << c.kind;
    EXPECT_TRUE(rng.asked.empty()) << c.slot << " " << c.kind;
  }
}

TEST(RevoTest, LockedUntilFlag10) {
  data::Grill g;
  g.at1(5) = creature(1, 2);
  g.at1(6) = creature(1, 3);
  ScriptedGrillDraw rng;
  EXPECT_FALSE(revo(g, 5, data::Flags{}, rng.draw()).happens);
  EXPECT_TRUE(rng.asked.empty());
}

TEST(RevoTest, EachEligibleTestDrawsOnceBelow50Firing) {
  // A kind-3 creature between a nearly best kind 3 on the left and an evolved 21 on the right.
  struct Case {
    std::vector<int> draws;
    bool happens;
    int partner, newKind, drawsMade;
  };
  // draws given, fires, partner, new kind, draws made
  const Case cases[] = {
      {{49}, true, 6, 23, 1},
      {{50, 49}, true, 8, 28, 2},
      {{50, 50}, false, 0, 0, 2},
      {{1}, true, 6, 23, 1},
  };
  for (const Case& c : cases) {
    data::Grill g;
    g.at1(6) = creature(3, 3);
    g.at1(7) = creature(3, 2);
    g.at1(8) = creature(21, 10);
    ScriptedGrillDraw rng;
    rng.answers = {c.draws.begin(), c.draws.end()};
    const grill::RevoResult r = revo(g, 7, unlocked(), rng.draw());
    EXPECT_EQ(r.happens, c.happens);
    EXPECT_EQ(r.partner, c.partner);
    EXPECT_EQ(r.newKind, c.newKind);
    EXPECT_EQ(static_cast<int>(rng.asked.size()), c.drawsMade);
  }
}

TEST(RevoTest, TheMoveThatEvolvesTakesTheNewKindAndUsesUpThePartner) {
  for (const int leaving : {2, 3}) {
    data::Grill g;
    g.at1(5) = creature(6, leaving);
    g.at1(5).time = {{0, 0}, {1, 9}, {2, 18}, {3, 27}, {4, 36}, {5, 45}, {6, 54}};
    g.at1(6) = creature(5, 4);
    ScriptedGrillDraw rng(0);
    const grill::Transition t = grill::advanceSlot(g, 5, 1000, unlocked(), rng.draw());
    EXPECT_TRUE(t.evolved);
    EXPECT_EQ(t.from, leaving);
    EXPECT_EQ(t.to, 10);
    EXPECT_EQ(t.partner, 6);
    EXPECT_STREQ(t.label, "revo kibidan 4");
    const data::GrillSlot& s = g.at1(5);
    EXPECT_EQ(s.type, 26);
    EXPECT_EQ(s.name, data::SlotName::kind(26));
    EXPECT_EQ(s.state, 10);
    EXPECT_EQ(s.time.at(7), 1300);
    EXPECT_FALSE(g.at1(6).flg);
    // The used-up partner is free for placing at once.
    EXPECT_EQ(grill::firstFreeSlot(g, nullptr), 6);
  }
}

TEST(RevoTest, OtherMovesNeverTry) {
  for (const int leaving : {0, 1, 4, 5}) {
    data::Grill g;
    g.at1(5) = creature(1, leaving);
    g.at1(5).time = {{0, 0}, {1, 9}, {2, 18}, {3, 27}, {4, 36}, {5, 45}, {6, 54}};
    g.at1(6) = creature(1, 3);
    ScriptedGrillDraw rng(0);
    EXPECT_FALSE(grill::advanceSlot(g, 5, 1000, unlocked(), rng.draw()).evolved);
    EXPECT_TRUE(rng.asked.empty());
    EXPECT_EQ(g.at1(5).state, leaving + 1);
  }
}

}  // namespace
}  // namespace kp
