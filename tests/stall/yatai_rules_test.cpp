/*
 * Checks the stall's rules by calling them directly, without a screen, on one record, one player
 * and one megaphone flag that the tests set and the functions change through refs. nTime holds
 * when the next customer is due: yataiNextTime moves it on, and yataiSellCheck decides what a
 * customer at the stall buys. catchUpArrivals and settleGrillArrival join those two steps, the
 * first for a whole backlog and the second for one arrival per call. Moving units, repairing a
 * record and using the megaphone change the same state, so later steps in a test often depend on
 * earlier ones. Chance comes in as a function argument, which lets a test fix each outcome.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "stall/stall_fixture.h"
#include "stall/yatai_rules.h"

namespace kp {
namespace {

using data::StockEntry;
using stall::SellMode;
using test::kNow;

class YataiRules : public ::testing::Test, public test::StallFixture {
 protected:
  // Values are queued per range, so interval draws (1 to 3) and chance draws (1 to 1000) do not
  // mix. Within one range they are handed out in the order pushed, so a test must queue them in
  // the order the rules ask.
  test::ScriptedDraw draws;
};

// Times are offsets from kNow, to keep the rows readable.
TEST_F(YataiRules, NextTimeByPlaceStateAndMegaphone) {
  struct Case {
    int place, state;
    bool megaphone;
    std::int64_t yTimeFromNow, nTimeFromNow;
    // Added to a base that depends on the place: 6 at place 1, 4 at place 2 and 2 at place 3, so
    // the intervals are 7 to 9, 5 to 7 and 3 to 5 seconds.
    int r;  // the interval draw, 1..3
    std::int64_t expectFromNow;
    bool expectMegaphone;
  };
  // An open stall steps from the old nTime: 100 seconds behind at place 1 with draw 1 gives -100 +
  // 7 = -93, still overdue, so the next call counts another arrival. A closed stall jumps past now
  // instead: at place 2 with draw 2 the interval is 6, and 100 mod 6 + 1 = 5 seconds ahead.
  const Case cases[] = {
      // place state mega  yTime  nTime  r   -> nTime   mega
      {1, 1, false, -5, -100, 1, -93, false},  // open: every missed arrival counts
      {2, 1, false, -5, -100, 2, -94, false}, {3, 1, false, -5, -100, 3, -95, false},
      {3, 1, false, -5, 0, 1, 3, false},     // due this very second
      {1, 1, false, -5, 4, 1, 4, false},     // not due yet: unchanged
      {2, 0, false, -5, -100, 2, 5, false},  // closed: now + 100 mod 6 + 1
      {1, 0, false, -5, -3, 1, 4, false},    // closed, less than an interval behind
      {1, 1, true, 10, -1, 3, 1, true},      // megaphone: 2 seconds whatever the place
      {1, 1, true, 0, -1, 3, 1, true},       // still on at its last second
      {1, 1, true, -1, -1, 3, 8, false},     // ran out: cleared, the place's interval
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.place << " state " << c.state << " nTime "
                                    << c.nTimeFromNow << " mega " << c.megaphone);
    yatai.place = c.place;
    yatai.state = c.state;
    yatai.nTime = kNow + c.nTimeFromNow;
    yobikomi = c.megaphone;
    player.yTime = kNow + c.yTimeFromNow;
    draws.push(1, 3, {c.r});
    const auto r = stall::yataiNextTime(refs, kNow, draws.fn());
    EXPECT_EQ(yatai.nTime - kNow, c.expectFromNow);
    EXPECT_EQ(yobikomi, c.expectMegaphone);
    // The end is reported only by the call that clears the flag, not by later calls with the
    // megaphone already off.
    EXPECT_EQ(r.megaphoneEnded, c.megaphone && !c.expectMegaphone);
    // A row that is not yet due may leave its draw unused, and the next row would then get it.
    draws.queued.clear();
  }
}

TEST_F(YataiRules, ClosedStallBuildsNoBacklogOpenStallCountsEveryArrival) {
  platform::Random rng(3);
  stall::Draw draw = [&](int lo, int hi) { return rng.range(lo, hi); };
  yatai.place = 1;
  yatai.state = 0;
  // Far behind on purpose: an open stall would need hundreds of steps to get from here to now.
  yatai.nTime = kNow - 5000;
  for (std::int64_t now = kNow; now < kNow + 600; ++now) {
    while (yatai.nTime < now) stall::yataiNextTime(refs, now, draw);
    EXPECT_GE(yatai.nTime, now - 9);
  }
  // A closed stall's catch-up makes no sale check at all.
  yatai.nTime = kNow - 3600;
  const auto closed = stall::catchUpArrivals(refs, kNow, draw);
  // One step is enough, because a closed stall's next time always lands at least a second after
  // now.
  EXPECT_EQ(closed.arrivals, 1);
  EXPECT_EQ(closed.checks, 0);

  // Filling a slot also opens the stall, which was closed until here; otherwise the ten checks
  // below could not happen.
  setSlots({StockEntry{1, 2, 1}});
  yatai.place = 3;
  yatai.nTime = kNow - 40;
  // Place 3 adds 2 to the draw, so 40 / 4 = 10 steps bring nTime exactly to kNow, where the
  // catch-up stops. The single unit has to last until the tenth customer, since a stall that sold
  // out earlier would make fewer checks.
  draws.defaults[{1, 3}] = 2;  // 4-second intervals: 10 missed arrivals
  const auto open = stall::catchUpArrivals(refs, kNow, draws.fn());
  EXPECT_EQ(open.arrivals, 10);
  EXPECT_EQ(open.checks, 10);
  EXPECT_EQ(yatai.raikyaku, 10);
  EXPECT_EQ(yatai.nTime, kNow);
}

TEST_F(YataiRules, SaleCheckSellsOneUnitPerSlotAndClosesOnTheLastSale) {
  struct Case {
    const char* what;
    std::vector<std::optional<StockEntry>> slots;
    bool megaphone;
    // Empty slots take no draw, so a row with gaps lists fewer values than it has slots.
    std::vector<int> draws;  // one per slot holding units
    int units;
    std::int64_t money;
    std::vector<std::optional<StockEntry>> after;
    int state;
  };
  // Without the megaphone a draw of 149 sells and 150 does not; with it the limit moves to between
  // 299 and 300. Each slot is decided by its own draw, so one customer can buy from several: kind
  // 1 at 50 and kind 10 at 1024 make 1074. Gaps close up only when something was sold.
  const Case cases[] = {
      {"149 sells", {StockEntry{1, 2, 1}}, false, {149}, 1, 50, {}, 0},
      {"150 does not", {StockEntry{1, 2, 1}}, false, {150}, 0, 0, {StockEntry{1, 2, 1}}, 1},
      {"megaphone 299 sells",
       {StockEntry{10, 1, 2}},
       true,
       {299},
       1,
       717,
       {StockEntry{10, 1, 1}},
       1},
      {"megaphone 300 does not",
       {StockEntry{10, 1, 2}},
       true,
       {300},
       0,
       0,
       {StockEntry{10, 1, 2}},
       1},
      {"one unit from each slot",
       {StockEntry{1, 2, 3}, StockEntry{10, 2, 1}},
       false,
       {1, 1},
       2,
       1074,
       {StockEntry{1, 2, 2}},
       1},
      {"a sale closes up the empty slots",
       {std::nullopt, StockEntry{4, 1, 2}, std::nullopt, StockEntry{5, 2, 1}},
       false,
       {1, 999},
       1,
       140,
       {StockEntry{4, 1, 1}, StockEntry{5, 2, 1}},
       1},
      {"no sale leaves the gaps",
       {std::nullopt, StockEntry{4, 1, 2}},
       false,
       {999},
       0,
       0,
       {std::nullopt, StockEntry{4, 1, 2}},
       1},
      {"the last units of two slots",
       {StockEntry{21, 2, 1}, StockEntry{29, 1, 1}},
       false,
       {10, 20},
       2,
       250 + 1154,
       {},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    yatai = {};
    // Starting over for each row makes money equal to that row's takings and puts the request
    // countdown back to 150.
    player = data::defaultPlayer(kNow);
    for (const auto& s : c.slots) yatai.kurupon.push(s);
    yatai.state = 1;
    yobikomi = c.megaphone;
    draws.queued.clear();
    for (int d : c.draws) draws.push(1, 1000, {d});
    const auto sale = stall::yataiSellCheck(refs, SellMode::catchUp, draws.fn());
    ASSERT_TRUE(sale.has_value());
    EXPECT_EQ(sale->sold, c.units > 0);
    EXPECT_EQ(sale->units, c.units);
    EXPECT_EQ(player.money, c.money);
    // The countdown falls by one per unit sold, not per customer: a sale from two slots takes it
    // to 148.
    EXPECT_EQ(player.rndOnegai->countdown, 150 - c.units);
    EXPECT_EQ(yatai.kurupon.items(), c.after);
    EXPECT_EQ(yatai.state, c.state);
    EXPECT_EQ(sale->closed, c.state == 0);
    // The visitor count rises once per check, whether the customer bought nothing or from two
    // slots.
    EXPECT_EQ(yatai.raikyaku, 1);
  }
}

// The closed stall is turned away before anything happens: no visitor is counted and no draw is
// used up, so later draws keep their order.
TEST_F(YataiRules, SaleCheckOnAClosedStallReturnsNothing) {
  setSlots({});
  EXPECT_FALSE(stall::yataiSellCheck(refs, SellMode::atStall, draws.fn()).has_value());
  EXPECT_EQ(yatai.raikyaku, 0);
  EXPECT_EQ(draws.calls, 0);
}

TEST_F(YataiRules, AtTheStallAnEmptiedSlotIsReportedForTheCounter) {
  setSlots({StockEntry{1, 2, 1}, StockEntry{3, 2, 2}});
  // Both slots sell one unit. Slot 1 is emptied and reported by its number before the row closed
  // up; slot 2 still holds one unit and is not reported.
  draws.push(1, 1000, {1, 1});
  auto sale = stall::yataiSellCheck(refs, SellMode::atStall, draws.fn());
  EXPECT_EQ(sale->emptied, std::vector<int>{1});
  EXPECT_TRUE(sale->closedUp);
  setSlots({StockEntry{1, 2, 1}});
  draws.push(1, 1000, {1});
  // During a catch-up the same sale leaves the list empty, as the counter is not being watched.
  EXPECT_TRUE(stall::yataiSellCheck(refs, SellMode::catchUp, draws.fn())->emptied.empty());
}

// Both ways must end with the same stock and money, though they reach it through different
// arrivals.
TEST_F(YataiRules, StallCatchUpSettlesEverythingAtOnceGrillSettlesOnePerFrameFiltered) {
  // The same hour away, from the same record, on the stall screen and on the grill.
  auto start = [&] {
    yatai = {};
    player = data::defaultPlayer(kNow);
    setSlots({StockEntry{1, 2, 10}});
    yatai.place = 3;
    yatai.nTime = kNow - 3600;
  };
  platform::Random rng(11);
  stall::Draw draw = [&](int lo, int hi) { return rng.range(lo, hi); };

  start();
  const auto c = stall::catchUpArrivals(refs, kNow, draw);
  EXPECT_GE(yatai.nTime, kNow);
  // Ten units at 50 each give the 500 checked below, and selling the last one closes the stall.
  EXPECT_EQ(c.units, 10);
  EXPECT_EQ(yatai.state, 0);
  EXPECT_EQ(player.money, 500);
  // Every arrival while the stall was open was a check; the rest came to a closed stall.
  EXPECT_EQ(c.checks, yatai.raikyaku);
  // At least one customer came after the sell-out; that arrival moves nTime but makes no check.
  EXPECT_GT(c.arrivals, c.checks);

  start();
  int frames = 0, checks = 0, filtered = 0;
  // The loop ends when the call returns nothing, either because nTime has reached now or because
  // the stall has closed. Here it is the sell-out that ends it.
  while (auto a = stall::settleGrillArrival(refs, kNow, draw)) {
    ++frames;
    if (a->outcome == stall::GrillArrival::Outcome::checked)
      ++checks;
    else
      ++filtered;
    // unitsLeft is taken after the arrival's own sale, so it already matches the changed record.
    EXPECT_EQ(a->unitsLeft, stall::unitsOnStall(yatai));
  }
  EXPECT_EQ(yatai.state, 0);
  EXPECT_EQ(player.money, 500);
  // Customers filtered out before reaching the stall are not added to the visitor count.
  EXPECT_EQ(checks, yatai.raikyaku);
  EXPECT_GT(filtered, 0);
  EXPECT_EQ(frames, checks + filtered);  // exactly one arrival per frame
}

TEST_F(YataiRules, GrillArrivalFilters) {
  struct Case {
    int stop, buy;
    bool megaphone;
    stall::GrillArrival::Outcome outcome;
  };
  using O = stall::GrillArrival::Outcome;
  // Two draws come before the sale check. A stop draw above 850 turns the customer back; then a
  // buy draw above 800 lets them pass by, or above 900 with the megaphone on. The values sit on
  // both sides of each limit.
  const Case cases[] = {
      // stop draw, buy draw, megaphone -> outcome
      {851, 1, false, O::turnedBack}, {850, 800, false, O::checked}, {850, 801, false, O::passedBy},
      {850, 900, true, O::checked},   {1, 901, true, O::passedBy},
  };
  for (const auto& c : cases) {
    setSlots({StockEntry{1, 2, 5}});
    yatai.nTime = kNow - 1;
    yobikomi = c.megaphone;
    // Must lie ahead of now, or the megaphone rows would find it run out.
    player.yTime = kNow + 100;
    draws.queued.clear();
    // All three draws share one range, so the order matters: stop, buy, then the sale check for
    // the one filled slot. A customer turned back leaves the rest in the queue, which is why it is
    // cleared for each row.
    draws.push(1, 1000, {c.stop, c.buy, 1});
    const auto a = stall::settleGrillArrival(refs, kNow, draws.fn());
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->outcome, c.outcome) << c.stop << " " << c.buy;
    EXPECT_EQ(a->sale.has_value(), c.outcome == O::checked);
  }
  // Due means strictly before now here, while yataiNextTime itself also moves on an nTime equal to
  // now. Callers therefore test the time before they step it.
  yatai.nTime = kNow;  // not yet due
  EXPECT_FALSE(stall::settleGrillArrival(refs, kNow, draws.fn()).has_value());
  setSlots({});
  yatai.nTime = kNow - 100;  // a closed stall: nothing on the grill
  EXPECT_FALSE(stall::settleGrillArrival(refs, kNow, draws.fn()).has_value());
}

TEST_F(YataiRules, StockingOneUnitPerDrag) {
  struct Case {
    const char* what;
    std::vector<std::optional<StockEntry>> slots;
    StockEntry dragged;
    bool moved;
    std::vector<std::optional<StockEntry>> after;
  };
  // Slots are tried from the first on, and the first that is empty or holds the same kind and
  // quality with fewer than ten units takes the unit. That is why an emptied slot 1 wins over a
  // match in slot 2. The stall has two slots here, so two unsuitable ones leave the unit in the
  // stock.
  const Case cases[] = {
      {"first unit opens slot 1", {}, {1, 2, 5}, true, {StockEntry{1, 2, 1}}},
      {"same kind merges", {StockEntry{1, 2, 4}}, {1, 2, 5}, true, {StockEntry{1, 2, 5}}},
      {"other quality takes the next slot",
       {StockEntry{1, 2, 4}},
       {1, 1, 5},
       true,
       {StockEntry{1, 2, 4}, StockEntry{1, 1, 1}}},
      {"eleventh unit to an empty slot",
       {StockEntry{1, 2, 10}},
       {1, 2, 5},
       true,
       {StockEntry{1, 2, 10}, StockEntry{1, 2, 1}}},
      {"eleventh unit with no empty slot stays",
       {StockEntry{1, 2, 10}, StockEntry{3, 2, 1}},
       {1, 2, 5},
       false,
       {StockEntry{1, 2, 10}, StockEntry{3, 2, 1}}},
      {"full stall of other kinds",
       {StockEntry{3, 2, 1}, StockEntry{4, 2, 1}},
       {1, 2, 5},
       false,
       {StockEntry{3, 2, 1}, StockEntry{4, 2, 1}}},
      {"an emptied first slot wins over a later match",
       {std::nullopt, StockEntry{1, 2, 3}},
       {1, 2, 5},
       true,
       {StockEntry{1, 2, 1}, StockEntry{1, 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    yatai = {};
    for (const auto& s : c.slots) yatai.kurupon.push(s);
    // Derived from the slots, so the rows cover both adding to an open stall and opening a closed
    // one.
    yatai.state = stall::unitsOnStall(yatai) > 0 ? 1 : 0;
    const bool wasClosed = yatai.state == 0;
    yatai.nTime = 0;
    player.stock = {c.dragged};
    const int units = allUnits();
    const auto m = stall::moveToStall(yatai, player, 1, kNow);
    EXPECT_EQ(m.moved, c.moved);
    EXPECT_EQ(yatai.kurupon.items(), c.after);
    EXPECT_EQ(player.stock.at1(1).count, c.dragged.count - (c.moved ? 1 : 0));
    // A move may neither create nor lose a unit, including when it is refused.
    EXPECT_EQ(allUnits(), units);
    EXPECT_EQ(m.opened, wasClosed && c.moved);
    if (m.opened) {
      // Opening sets the first customer three seconds ahead; an old nTime left in place would
      // count as a backlog from the time the stall was closed.
      EXPECT_EQ(yatai.nTime, kNow + 3);
    }
  }
}

TEST_F(YataiRules, TakingBackLeavesTheSlotInPlaceAndClosesAnEmptiedStall) {
  setSlots({StockEntry{1, 2, 1}, StockEntry{3, 1, 2}});
  // One entry is full at 20 and one is used up but still listed with count 0, to show which of
  // them a returned unit can join.
  player.stock = {StockEntry{3, 1, 20}, StockEntry{1, 2, 0}};
  // Slot 1's last unit joins the count-0 entry of its kind; the slot stays empty in place.
  auto m = stall::moveToStock(yatai, player, 1);
  EXPECT_TRUE(m.moved);
  EXPECT_EQ(yatai.kurupon.items(),
            (std::vector<std::optional<StockEntry>>{std::nullopt, StockEntry{3, 1, 2}}));
  EXPECT_EQ(player.stock.at1(2), (StockEntry{1, 2, 1}));
  // Slot 2 still holds two units, so emptying slot 1 does not close the stall.
  EXPECT_EQ(yatai.state, 1);
  // The full entry of kind 3 takes no more: a new entry at the end.
  m = stall::moveToStock(yatai, player, 2);
  EXPECT_TRUE(m.newEntry);
  EXPECT_EQ(player.stock.size(), 3u);
  EXPECT_EQ(player.stock.at1(3), (StockEntry{3, 1, 1}));
  // The second unit joins the entry the first one started, giving 2, and the stall closes as its
  // last slot empties.
  m = stall::moveToStock(yatai, player, 2);
  EXPECT_TRUE(m.closed);
  EXPECT_EQ(yatai.state, 0);
  EXPECT_EQ(player.stock.at1(3).count, 2);
  // Nothing left to lift.
  EXPECT_FALSE(stall::moveToStock(yatai, player, 2).moved);
  // A slot number beyond the row is refused in the same way as an empty slot.
  EXPECT_FALSE(stall::moveToStock(yatai, player, 9).moved);
  // A count-0 entry cannot be lifted onto the stall.
  player.stock = {StockEntry{1, 2, 0}};
  EXPECT_FALSE(stall::moveToStall(yatai, player, 1, kNow).moved);
  // Into an empty stock.
  setSlots({StockEntry{5, 2, 1}});
  player.stock.clear();
  EXPECT_TRUE(stall::moveToStock(yatai, player, 1).newEntry);
  EXPECT_EQ(player.stock.at1(1), (StockEntry{5, 2, 1}));
}

TEST_F(YataiRules, ALiftedUnitIsFoundWhereTheRowHasMovedIt) {
  struct Case {
    std::initializer_list<std::optional<StockEntry>> slots;
    std::size_t liftedFrom;
    std::optional<std::size_t> found;
  };
  const StockEntry a{1, 2, 3}, b{3, 2, 3}, b1{3, 1, 3};
  // Kind 3 of quality 2 is looked for each time, first in the slot it was lifted from and then
  // from the start of the row. With the same creature in slots 1 and 3 and the lift from 3, the
  // answer is 3, not 1.
  const Case cases[] = {
      {{a, b}, 2, 2},                // still where it was
      {{b, a}, 2, 1},                // an earlier slot sold out: the row closed up
      {{a, b1}, 2, std::nullopt},    // the other quality is another creature
      {{a}, 2, std::nullopt},        // sold out
      {{b, std::nullopt, b}, 3, 3},  // its own slot wins over an earlier one alike
      {{std::nullopt, a, b}, 1, 3},  // an emptied slot holds nothing to take
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    setSlots(c.slots);
    EXPECT_EQ(stall::findStallUnit(yatai, c.liftedFrom, 3, 2), c.found) << "case " << i + 1;
  }
}

TEST_F(YataiRules, MegaphoneBringsCustomersEveryTwoSecondsUntilItsEnd) {
  data::Items items;
  setSlots({});  // closed: customers still come
  yatai.nTime = kNow + 6;
  // With no megaphone in hand the call is refused and must leave the time and the flag as they
  // were.
  EXPECT_FALSE(stall::useMegaphone(refs, items, kNow, draws.fn()));
  EXPECT_EQ(yatai.nTime, kNow + 6);
  EXPECT_FALSE(yobikomi);

  items.at1(4) = 2;
  ASSERT_TRUE(stall::useMegaphone(refs, items, kNow, draws.fn()));
  EXPECT_EQ(items.at1(4), 1);
  EXPECT_EQ(player.yTime, kNow + 180);
  EXPECT_TRUE(yobikomi);
  // The first customer is pulled forward from six seconds away to one.
  EXPECT_EQ(yatai.nTime, kNow + 1);
  // Driven the way the stall screen drives it, second by second.
  std::int64_t endedAt = 0;
  std::int64_t last = yatai.nTime;
  for (std::int64_t now = kNow + 1; now < kNow + 200 && endedAt == 0; ++now) {
    // nTime runs through kNow + 1, + 3, + 5 and so on, each step made one second after it falls
    // due. At + 180 the megaphone still counts as on and nTime goes to + 181; the step at + 182
    // finds it over.
    while (yatai.nTime < now) {
      const auto r = stall::yataiNextTime(refs, now, draws.fn());
      if (r.megaphoneEnded) {
        endedAt = now;
        // The ending step already uses the place's own interval, so it must not reach the
        // two-second check.
        break;
      }
      EXPECT_EQ(yatai.nTime - last, 2) << now;
      last = yatai.nTime;
    }
  }
  // Ended by the first run after yTime (arrivals fall due on odd seconds here).
  EXPECT_GT(endedAt, kNow + 180);
  EXPECT_LE(endedAt, kNow + 182);
  EXPECT_FALSE(yobikomi);
}

TEST_F(YataiRules, NormalizeBringsADamagedRecordIntoRangeKeepingEveryUnit) {
  struct Case {
    const char* what;
    std::vector<std::optional<StockEntry>> slots;
    int state, place;
    std::int64_t nTimeFromNow;
    std::vector<std::optional<StockEntry>> after;
    int stockBack;  // units that went back to the stock
    int stateAfter, placeAfter;
    std::int64_t nTimeAfter;
  };
  const std::int64_t days30 = stall::kLongestBacklogSeconds;
  // Surplus units return to the stock: 15 in a slot leaves 10 and sends back 5, and slots past the
  // second are cut off, giving 7 + 30 = 37. An unknown kind just becomes an empty slot. nTime is
  // held between the longest backlog behind and 9 seconds ahead. The state follows the units, and
  // a stall opened this way gets its first customer in 3 seconds.
  const Case cases[] = {
      {"count above ten", {StockEntry{1, 2, 15}}, 1, 1, -3, {StockEntry{1, 2, 10}}, 5, 1, 1, -3},
      {"more slots than the stall has",
       {StockEntry{1, 2, 3}, std::nullopt, StockEntry{4, 1, 7}, StockEntry{4, 1, 30}},
       1,
       2,
       0,
       {StockEntry{1, 2, 3}, std::nullopt},
       37,
       1,
       2,
       0},
      {"unknown kind",
       {StockEntry{15, 2, 3}, StockEntry{1, 2, 1}},
       1,
       1,
       0,
       {std::nullopt, StockEntry{1, 2, 1}},
       0,
       1,
       1,
       0},
      {"place above three", {}, 0, 7, 0, {}, 0, 0, 3, 0},
      {"next customer far ahead",
       {StockEntry{1, 2, 1}},
       1,
       3,
       1'000'000'000,
       {StockEntry{1, 2, 1}},
       0,
       1,
       3,
       9},
      {"open stall far behind",
       {StockEntry{1, 2, 1}},
       1,
       3,
       -5'000'000'000LL,
       {StockEntry{1, 2, 1}},
       0,
       1,
       3,
       -days30},
      {"open with nothing", {std::nullopt}, 1, 1, -50, {std::nullopt}, 0, 0, 1, -50},
      {"closed with units", {StockEntry{1, 2, 2}}, 0, 1, -50, {StockEntry{1, 2, 2}}, 0, 1, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    yatai = {};
    for (const auto& s : c.slots) yatai.kurupon.push(s);
    yatai.state = c.state;
    yatai.place = c.place;
    yatai.nTime = kNow + c.nTimeFromNow;
    // An almost full entry, so that returned units of the same kind have to spill over: 19 + 37 =
    // 56 needs at least three entries of 20.
    player.stock = {StockEntry{4, 1, 19}};
    const auto r = stall::normalizeYatai(yatai, player, kp, kNow);
    EXPECT_TRUE(r.yatai);
    // The player is reported as changed only when units went back to the stock.
    EXPECT_EQ(r.player, c.stockBack > 0);
    EXPECT_EQ(yatai.kurupon.items(), c.after);
    EXPECT_EQ(stockUnits(), 19 + c.stockBack);
    for (const auto& e : player.stock) EXPECT_LE(e.count, 20);
    EXPECT_EQ(yatai.state, c.stateAfter);
    EXPECT_EQ(yatai.place, c.placeAfter);
    EXPECT_EQ(yatai.nTime - kNow, c.nTimeAfter);
  }
  // A sound record is left alone.
  setSlots({std::nullopt, StockEntry{1, 2, 10}});
  yatai.nTime = kNow - 3600;
  const auto before = yatai;
  EXPECT_FALSE(stall::normalizeYatai(yatai, player, kp, kNow).any());
  EXPECT_EQ(yatai, before);
}

TEST_F(YataiRules, CatchUpAfterADamagedNTimeEnds) {
  // Nothing ever sells: the longest backlog an open stall can have is walked in one call.
  setSlots({StockEntry{1, 2, 1}});
  yatai.place = 1;
  yatai.nTime = -4'000'000'000LL;
  // The highest draw refuses every sale, so the stall never closes and the walk cannot end early.
  draws.defaults[{1, 1000}] = 1000;
  const auto c = stall::catchUpArrivals(refs, kNow, draws.fn());
  EXPECT_GE(yatai.nTime, kNow);
  // Place 1 has no interval shorter than 7 seconds, which bounds the number of steps. The catch-up
  // has to limit the backlog itself, as the record is not normalized first.
  EXPECT_LE(c.arrivals, stall::kLongestBacklogSeconds / 7 + 1);
}

TEST_F(YataiRules, PlaceIsLoweredToTheStallLevel) {
  yatai.place = 3;
  player.equ.at1(1) = 1;
  EXPECT_TRUE(stall::lowerPlaceToLevel(yatai, player));
  EXPECT_EQ(yatai.place, 1);
  player.equ.at1(1) = 3;
  // A higher level does not move the stall back up: place 1 stays, and no change is reported.
  EXPECT_FALSE(stall::lowerPlaceToLevel(yatai, player));
}

}  // namespace
}  // namespace kp
