// Tapping and collecting: outcomes by state, the hit test, the stock, the notebook and the
// gifts of a discovery, experience and levels.
#include "grill/collect_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/data_kurupon.h"

namespace kp {
namespace {

using grill::Flight;
using grill::NoteForm;
using K = grill::TapOutcome::Kind;

// Grade and quality are separate results: quality goes into the stock entry, while grade picks the
// price that gainExpStep pays. Hence a burnt creature in state 7 has quality 0 but grade 3, kind 0
// at state 4 is stocked as quality 1 yet graded 2, and an evolved one in state 10 is stocked as
// quality 2 but graded 1.
TEST(CollectTapTest, TheStateDecidesTheOutcome) {
  struct Case {
    int kind, state;
    K outcome;
    int quality, grade;
    NoteForm form;
    const char* sheet;
    Flight flight;
  };
  // kind, state, outcome, stock quality, grade, notebook form, get sheet, flight
  const Case cases[] = {
      {1, 0, K::seedReaction, 0, 0, NoteForm::none, nullptr, Flight::none},
      {1, 1, K::tapReaction, 0, 0, NoteForm::none, nullptr, Flight::none},
      {1, 2, K::tapReaction, 0, 0, NoteForm::none, nullptr, Flight::none},
      {1, 3, K::collect, 1, 1, NoteForm::ordinary, "get.png", Flight::plain},
      {1, 4, K::collect, 2, 2, NoteForm::fine, "get.png", Flight::peak},
      {0, 4, K::collect, 1, 2, NoteForm::fine, "get.png", Flight::peak},
      {1, 5, K::collect, 1, 1, NoteForm::ordinary, "nobose_get.png", Flight::plain},
      {1, 6, K::none, 0, 0, NoteForm::none, nullptr, Flight::none},
      {1, 7, K::clearBurnt, 0, 3, NoteForm::none, nullptr, Flight::none},
      {1, 9, K::none, 0, 0, NoteForm::none, nullptr, Flight::none},
      {21, 10, K::collect, 2, 1, NoteForm::evolved, "get.png", Flight::evolved},
      {21, 11, K::none, 0, 0, NoteForm::none, nullptr, Flight::none},
  };
  for (const Case& c : cases) {
    const grill::TapOutcome o = grill::tapOutcome(c.kind, c.state);
    EXPECT_EQ(o.kind, c.outcome) << c.state;
    EXPECT_EQ(o.quality, c.quality) << c.state;
    EXPECT_EQ(o.grade, c.grade) << c.state;
    EXPECT_EQ(o.form, c.form) << c.state;
    EXPECT_EQ(o.flight, c.flight) << c.state;
    // The sheet is a C string, so its text has to be compared with EXPECT_STREQ; EXPECT_EQ would
    // compare addresses. Outcomes that collect nothing must leave the pointer null.
    if (c.sheet)
      EXPECT_STREQ(o.getSheet, c.sheet);
    else
      EXPECT_EQ(o.getSheet, nullptr);
  }
}

// The anchor is the middle of the bottom edge, so the picture spans y 140 to 200, both ends
// excluded. Across, the reach is 0.33 of the width to each side: 60 * 0.33 = 19.8, which gives
// 80.2 to 119.8. In state 0 the upper half is dead too, so y must be beyond 170: 171 hits and 169
// misses.
TEST(CollectTapTest, HitsStrictlyInsideTheMiddleAndOnlyTheSeedsLowerHalf) {
  // Anchored at (100, 200), drawn 60 x 60: x strictly within 80.2..119.8.
  struct Case {
    int state;
    float x, y;
    bool hit;
  };
  // state, touch x, touch y, hit
  const Case cases[] = {
      {1, 100, 199, true},    {1, 80.3f, 150, true}, {1, 80.2f, 150, false},
      {1, 119.7f, 150, true}, {1, 100, 200, false},  {1, 100, 140, false},
      {1, 100, 141, true},    {0, 100, 171, true},   {0, 100, 169, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grill::touchHitsSlot(100, 200, 60, 60, c.state, c.x, c.y), c.hit)
        << c.state << " at " << c.x << "," << c.y;
  }
}

TEST(CollectTapTest, TouchSoundOnTheFirstThenEveryTwentiethTouch) {
  // The caller owns the counter and must keep it between touches; starting from 0 makes the very
  // first touch sound.
  int countdown = 0;
  std::vector<int> sounded;
  for (int touch = 1; touch <= 41; ++touch) {
    if (grill::touchSoundTick(countdown)) sounded.push_back(touch);
  }
  EXPECT_EQ(sounded, (std::vector<int>{1, 21, 41}));
}

// An entry reads kind, quality, count. Both kind and quality must match for a unit to join, and
// the search runs from the front: with counts 3 and 5 the first becomes 4, although the second is
// fuller. A full entry is passed over, so one kind and quality may fill several entries.
TEST(CollectStockTest, AUnitJoinsTheFirstEntryBelow20ElseStartsOne) {
  using Stock = data::List1<data::StockEntry>;
  struct Case {
    Stock before;
    int kind, quality;
    Stock after;
  };
  // stock before, kind and quality collected, stock after
  const Case cases[] = {
      {{}, 1, 2, {{1, 2, 1}}},
      {{{1, 2, 19}}, 1, 2, {{1, 2, 20}}},
      {{{1, 2, 20}}, 1, 2, {{1, 2, 20}, {1, 2, 1}}},
      {{{1, 2, 20}, {3, 1, 4}, {1, 2, 7}}, 1, 2, {{1, 2, 20}, {3, 1, 4}, {1, 2, 8}}},
      {{{1, 1, 3}}, 1, 2, {{1, 1, 3}, {1, 2, 1}}},
      {{{1, 2, 3}, {1, 2, 5}}, 1, 2, {{1, 2, 4}, {1, 2, 5}}},
  };
  for (const Case& c : cases) {
    Stock s = c.before;
    grill::addToStock(s, c.kind, c.quality);
    EXPECT_EQ(s, c.after);
  }
}

// An entry holds two counts, fine then ordinary, and a state that works as a bit mask: 1 for fine
// seen, 2 for ordinary seen, 3 for both. Ordinary on top of {3, 0} with state 1 gives {3, 1} with
// state 3, a discovery because bit 2 is new. Evolved forms count in the first place, like fine
// ones.
TEST(CollectNoteTest, NewKindsAndNewFormsAreDiscoveries) {
  using E = data::NoteEntry;
  struct Case {
    std::optional<E> before;
    int kind;
    NoteForm form;
    E after;
    bool discovery, markCleared;
  };
  // record before, kind, form collected, record after, discovery, "new" mark cleared
  const Case cases[] = {
      {std::nullopt, 4, NoteForm::ordinary, {{0, 1}, 2}, true, true},
      {E{{3, 0}, 1}, 4, NoteForm::ordinary, {{3, 1}, 3}, true, true},
      {E{{0, 5}, 2}, 4, NoteForm::ordinary, {{0, 6}, 2}, false, false},
      {E{{2, 2}, 3}, 4, NoteForm::ordinary, {{2, 3}, 3}, false, false},
      {std::nullopt, 4, NoteForm::fine, {{1, 0}, 1}, true, true},
      {E{{0, 5}, 2}, 4, NoteForm::fine, {{1, 5}, 3}, true, true},
      {E{{4, 0}, 1}, 4, NoteForm::fine, {{5, 0}, 1}, false, false},
      {std::nullopt, 0, NoteForm::fine, {{1, 0}, 1}, true, true},
      {std::nullopt, 23, NoteForm::evolved, {{1, 0}, 1}, true, false},
      {E{{1, 0}, 1}, 23, NoteForm::evolved, {{2, 0}, 1}, false, false},
  };
  for (const Case& c : cases) {
    data::Note note = data::defaultNote();
    // Without a prior record the kind is left out of the map altogether, which is a different
    // start from an entry with zero counts.
    if (c.before) note[c.kind] = *c.before;
    data::Flags flags;
    // Flag 60 + k is the mark of kind k. Raising them all first lets the loop below catch a call
    // that clears a neighbour's mark as well as one that misses its own.
    for (std::size_t i = 60; i <= 90; ++i) flags.at1(i) = true;
    EXPECT_EQ(grill::recordCollection(note, flags, c.kind, c.form), c.discovery) << c.kind;
    EXPECT_EQ(note.at(c.kind), c.after) << c.kind;
    for (int k = 0; k <= 30; ++k) {
      const bool cleared = !flags.at1(static_cast<std::size_t>(60 + k));
      EXPECT_EQ(cleared, c.markCleared && k == c.kind) << "mark of " << k;
    }
  }
}

// The kind that burnt is not passed in, because kind 2 stands for all of them. One call on a
// default notebook must end at a count of 2, with no entry made for another kind.
TEST(CollectNoteTest, BurntCreaturesCountOnTheBurntKind) {
  data::Note note = data::defaultNote();
  grill::recordBurnt(note);
  EXPECT_EQ(note.at(2), (data::NoteEntry{{2, 0}, 1}));
  EXPECT_EQ(note.size(), 1u);
}

// Each call hands out at most one gift and raises its flags, which stop the same gift from coming
// again. The notebook stays unchanged here, so the flags alone move the sequence on until nothing
// is due.
TEST(CollectNoteTest, OneGiftPerDiscoveryInOrder) {
  data::Note note = data::defaultNote();
  for (int k : {4, 5, 8, 10}) note[k] = {{1, 0}, 1};
  data::Flags flags;
  data::Zairyo zairyo;
  EXPECT_EQ(grill::discoveryGift(note, flags, zairyo), grill::DiscoveryGift::riceFlour);
  EXPECT_TRUE(flags.at1(47));
  EXPECT_EQ(zairyo.base.at(2), 1);
  // The goods are already due at this point, but they must wait for the next call.
  EXPECT_FALSE(flags.at1(32));
  EXPECT_EQ(grill::discoveryGift(note, flags, zairyo), grill::DiscoveryGift::newGoods);
  EXPECT_TRUE(flags.at1(32) && flags.at1(37) && flags.at1(42));
  EXPECT_FALSE(flags.at1(55));
  EXPECT_EQ(grill::discoveryGift(note, flags, zairyo), grill::DiscoveryGift::newGoods);
  EXPECT_TRUE(flags.at1(55));
  EXPECT_EQ(grill::discoveryGift(note, flags, zairyo), grill::DiscoveryGift::none);

  // Kind 4 alone gives no rice flour.
  data::Note onlyKusa = data::defaultNote();
  onlyKusa[4] = {{1, 0}, 1};
  data::Flags fresh;
  data::Zairyo z2;
  EXPECT_EQ(grill::discoveryGift(onlyKusa, fresh, z2), grill::DiscoveryGift::none);
  // Counting the key also proves that no empty entry for the material was created along the way.
  EXPECT_EQ(z2.base.count(2), 0u);
}

// Thresholds are running totals from level 0, not the cost of one level. The gauge measures
// progress between two of them: 180 at level 2 is (180 - 96) / (264 - 96) = 84 / 168 = 0.5. An
// empty gauge reads 0.0001 instead of 0, and experience beyond the next threshold is capped at 1.
TEST(CollectExpTest, LevelThresholds) {
  const std::int64_t expected[] = {0, 24, 96, 264, 600, 1200, 2184, 3696, 5904, 9000, 13200};
  for (int l = 0; l <= 10; ++l) EXPECT_EQ(grill::levelExp(l), expected[l]) << l;
  EXPECT_DOUBLE_EQ(grill::gaugeFraction(0, 0), 0.0001);
  EXPECT_DOUBLE_EQ(grill::gaugeFraction(96, 2), 0.0001);
  EXPECT_DOUBLE_EQ(grill::gaugeFraction(12, 0), 0.5);
  EXPECT_DOUBLE_EQ(grill::gaugeFraction(180, 2), 0.5);
  EXPECT_DOUBLE_EQ(grill::gaugeFraction(155, 1), 1.0);  // a level still to come
}

// The highest level a save may hold and the levels past the last threshold that fits in 64
// bits: no overflow, a gauge inside 0..1, and no level-up that cannot be computed.
TEST(CollectExpTest, TheLevelRulesStaySafeAtTheEdges) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(grill::levelExp(-3), 0);
  EXPECT_LT(grill::levelExp(data::kLvMax), grill::levelExp(data::kLvMax + 1));
  EXPECT_LT(grill::levelExp(55106), grill::levelExp(55107));
  // From here the threshold is pinned to the largest 64-bit value, so no higher one can follow it.
  // The gauge therefore has to cope with a level that has no span above it.
  EXPECT_EQ(grill::levelExp(55108), kMax);
  // exp, lv
  const std::pair<std::int64_t, int> gauges[] = {
      {0, data::kLvMax}, {kMax, data::kLvMax}, {kMax, 55107},
      {0, 55108},        {kMax, 1'000'000},    {-5, 0},
  };
  for (const auto& [exp, lv] : gauges) {
    const double f = grill::gaugeFraction(exp, lv);
    // A NaN from dividing zero by zero would fail both comparisons, so these bounds catch that as
    // well.
    EXPECT_GT(f, 0) << lv;
    EXPECT_LE(f, 1) << lv;
  }
  const data::KpData kp = data::buildKpData();
  data::Player p;
  data::Items items;
  p.lv = 55107;
  p.exp = kMax - 1;
  // This gain is worth 205, far more than the 1 left before the maximum, so the sum has to
  // saturate instead of wrapping. Experience then equals the pinned threshold of level 55108, and
  // reaching a threshold normally levels up; here it must not.
  const grill::ExpGain g = grill::gainExpStep(p, items, kp, 10, 3, 1);
  EXPECT_FALSE(g.levelUp);
  EXPECT_EQ(p.lv, 55107);
  EXPECT_EQ(p.exp, kMax);
}

TEST(CollectExpTest, ThePriceOfTheGradeTimesTheMultiplierFloored) {
  const data::KpData kp = data::buildKpData();
  struct Case {
    int kind, grade;
    double mag;
    std::int64_t gained;
  };
  // kind, grade, multiplier, experience gained
  const Case cases[] = {
      {1, 2, 0.1, 5},  {1, 2, 1, 50},    {1, 3, 0.1, 1},   {1, 1, 0.1, 3},
      {10, 3, 1, 205}, {10, 3, 0.1, 20}, {23, 1, 0.1, 23}, {2, 3, 1, 0},
  };
  // A new player for each case makes the total equal the gain. It also shows that levelling up
  // spends nothing: the case that gains 50 passes the 24 of level 1 and still ends at 50. Flooring
  // shows at 205 * 0.1 = 20.5, which gives 20.
  for (const Case& c : cases) {
    data::Player p;
    data::Items items;
    EXPECT_EQ(grill::gainExpStep(p, items, kp, c.kind, c.grade, c.mag).gained, c.gained);
    EXPECT_EQ(p.exp, c.gained);
  }
}

// The level check runs on every call, even when nothing is gained, so surplus experience is worked
// off one level per call. Level 1 pays a koban, and the even levels below pay an item and no
// koban.
TEST(CollectExpTest, AtMostOneLevelPerCollectionWithItsReward) {
  const data::KpData kp = data::buildKpData();
  data::Player p;
  data::Items items;
  // Kind 24 at its fine price gives 2771: enough for level 5 at once, but only one level comes.
  grill::ExpGain g = grill::gainExpStep(p, items, kp, 24, 2, 1);
  EXPECT_TRUE(g.levelUp);
  EXPECT_EQ(p.lv, 1);
  EXPECT_EQ(g.koban, 1);
  EXPECT_EQ(p.koban, 1);
  g = grill::gainExpStep(p, items, kp, 2, 3, 1);  // no experience, still the next level
  EXPECT_EQ(p.lv, 2);
  EXPECT_EQ(g.item, 4);

  struct Case {
    int newLevel, item;
  };
  // even level reached, item given
  const Case cases[] = {{2, 4}, {4, 1}, {6, 5}, {8, 3}, {10, 2}, {12, 4}, {20, 2}};
  // Starting one point short, the single point from a burnt kind 1 lands exactly on the threshold,
  // which must be enough. The items repeat every ten levels: 12 gives the same as 2, and 20 the
  // same as 10.
  for (const Case& c : cases) {
    data::Player q;
    q.lv = c.newLevel - 1;
    q.exp = grill::levelExp(c.newLevel) - 1;
    data::Items it;
    const grill::ExpGain r = grill::gainExpStep(q, it, kp, 1, 3, 0.1);
    EXPECT_TRUE(r.levelUp);
    EXPECT_EQ(q.lv, c.newLevel);
    EXPECT_EQ(r.item, c.item);
    EXPECT_EQ(it.at1(static_cast<std::size_t>(c.item)), 1);
    EXPECT_EQ(q.koban, 0);
  }
  // The other side of that boundary: 22 + 1 = 23 stays below the 24 of level 1, yet the point is
  // kept.
  data::Player below;
  below.exp = 22;
  EXPECT_FALSE(grill::gainExpStep(below, items, kp, 1, 3, 0.1).levelUp);
  EXPECT_EQ(below.exp, 23);
}

}  // namespace
}  // namespace kp
