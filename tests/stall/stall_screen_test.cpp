// The stall screen on the test platform: a drag from the stall row while customers buy.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>

#include "stall/proc_yatai.h"
#include "stall/yatai_layout.h"
#include "stall/yatai_rules.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

using data::StockEntry;
using platform::TouchPhase;

// The drag carries the creature it lifted: a sale that empties and closes up the row under the
// finger changes where that creature lies, not which one the drop moves.
TEST(StallScreen, ADragFromTheStallRowCarriesTheCreatureItLifted) {
  const StockEntry a{1, 2, 1}, b{3, 2, 5}, c{4, 2, 5}, lastB{3, 2, 1}, moreA{1, 2, 5};
  struct Case {
    const char* what;
    std::initializer_list<StockEntry> slots;
    int soldOut;  // the slot a customer empties while the finger is down, 0 none
    std::optional<StockEntry> dropped;
    std::initializer_list<std::optional<StockEntry>> left;
  };
  const Case cases[] = {
      {"nothing sold", {a, b, c}, 0, StockEntry{3, 2, 1}, {a, StockEntry{3, 2, 4}, c}},
      {"an earlier slot sold out", {a, b, c}, 1, StockEntry{3, 2, 1}, {StockEntry{3, 2, 4}, c}},
      {"the lifted slot sold out", {moreA, lastB, c}, 2, std::nullopt, {moreA, c}},
  };
  const stall::Layout lay;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::GameScreenFixture f;
    f.data().flags.at1(2) = true;
    f.player().yataiNum = 3;
    for (const StockEntry& e : k.slots) f.data().yatai.kurupon.push(e);
    f.data().yatai.state = 1;
    f.data().yatai.nTime = f.t.clock.wallSeconds() + 9;
    f.make().initDraw(GameState::yatai);

    f.touch(TouchPhase::began, lay.thumbX(2), lay.stallRowY());
    if (k.soldOut != 0) {
      // A customer at the stall buys one unit of that slot and of no other.
      std::deque<int> draws;
      for (int i = 1; i <= static_cast<int>(k.slots.size()); ++i)
        draws.push_back(i == k.soldOut ? 1 : 1000);
      stall::StallRefs refs = f.controller().screenAs<StallScreen>(GameState::yatai)->refs();
      const auto sale = stall::yataiSellCheck(refs, stall::SellMode::atStall, [&](int, int) {
        const int v = draws.front();
        draws.pop_front();
        return v;
      });
      ASSERT_TRUE(sale && sale->closedUp);
    }
    f.touch(TouchPhase::moved, 160, lay.stockRowY());
    f.touch(TouchPhase::ended, 160, lay.stockRowY());

    if (k.dropped)
      EXPECT_EQ(f.player().stock, (data::List1<StockEntry>{*k.dropped}));
    else
      EXPECT_TRUE(f.player().stock.empty());
    EXPECT_EQ(f.data().yatai.kurupon, (data::List1<std::optional<StockEntry>>{k.left}));
  }
}

// Coming back to the grill after a while away, the backlog of customers settles one a frame; the
// coins must not ring on every frame of it.
TEST(StallScreen, ABacklogSoldOnTheGrillRingsTheCoinsAFewTimesASecond) {
  test::GameScreenFixture f;
  f.data().flags.at1(2) = true;
  f.player().yataiNum = 4;
  for (int kind : {1, 3, 4, 5}) f.data().yatai.kurupon.push(StockEntry{kind, 2, 10});
  f.data().yatai.state = 1;
  f.data().yatai.nTime = f.t.clock.wallSeconds() - 1800;
  f.make().initDraw(GameState::yaki);
  int sales = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const std::int64_t money = f.player().money;
    f.frame();
    sales += f.player().money != money;
  }
  const auto buys = std::count(f.t.audio.played.begin(), f.t.audio.played.end(), "sound/buy.wav");
  EXPECT_GT(sales, 10);
  EXPECT_GE(buys, 1);
  EXPECT_LE(buys, 9);  // two seconds at four a second, and the first
}

// The clock set back a day while the player watches the stall: the next customer comes within the
// longest interval, and that is saved, instead of the street staying empty for the day.
TEST(StallScreen, AClockSetBackOnTheStallKeepsCustomersComing) {
  test::GameScreenFixture f;
  f.data().flags.at1(2) = true;
  f.player().yataiNum = 1;
  f.data().yatai.kurupon.push(StockEntry{1, 2, 10});
  f.data().yatai.state = 1;
  f.data().yatai.nTime = f.t.clock.wallSeconds() + 5;
  f.make().initDraw(GameState::yatai);
  for (int frame = 0; frame < 30; ++frame) f.frame();
  const std::int64_t now = f.t.clock.wallSeconds() - 86400;
  f.t.clock.setWall(now);
  for (int frame = 0; frame < 30; ++frame) f.frame();
  EXPECT_LE(f.data().yatai.nTime, now + stall::kLongestInterval);
  const auto saved = nlohmann::json::parse(f.files.docs.at("yatai"));
  EXPECT_EQ(saved["nTime"].get<std::int64_t>(), f.data().yatai.nTime);
}

}  // namespace
}  // namespace kp
