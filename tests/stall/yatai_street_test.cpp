#include <gtest/gtest.h>

#include "stall/stall_fixture.h"
#include "stall/yatai_street.h"

namespace kp {
namespace {

using data::StockEntry;
using stall::Customer;
using stall::Look;
using test::kNow;

class YataiStreet : public ::testing::Test, public test::StallFixture {
 protected:
  YataiStreet() {
    yatai.nTime = kNow + 100000;  // no arrivals unless a test asks for one
  }
  void step(std::int64_t now = kNow) { street.step(refs, flags, now, draws.fn(), frame); }
  // Steps until the customer in `slot` is gone; whether it ever stood at 600 deciding.
  bool walkOut(int slot) {
    bool decided = false;
    for (int i = 0; i < 2000 && street.at1(slot) != nullptr; ++i) {
      step();
      const Customer* c = street.at1(slot);
      if (c != nullptr && c->position == stall::kStallPosition) decided = decided || c->wait >= 0;
    }
    return decided;
  }
  Customer walker(int position, int speed, int wait = -1) {
    Customer c;
    c.position = position;
    c.speed = speed;
    c.wait = wait;
    return c;
  }

  stall::Street street;
  stall::StreetFrame frame;
  data::Flags flags;
  test::ScriptedDraw draws;
};

TEST_F(YataiStreet, ArrivalsTakeTheTableInTurnAndALeftoverMakesWay) {
  setSlots({});
  street.put(1, walker(300, 0));
  for (int n = 1; n <= 21; ++n) {
    yatai.nTime = kNow - 1;
    step();
    EXPECT_EQ(frame.arrived, (n - 1) % 20 + 1);
    EXPECT_FALSE(frame.catchUp.has_value());
    // Slot 1 still held the customer put there, and 20 arrivals later its own first arrival.
    EXPECT_EQ(frame.evicted, n == 1 || n == 21 ? 1 : 0) << n;
  }
  EXPECT_EQ(street.humanNum(), 2);
  EXPECT_EQ(street.count(), 20);
  const Customer* c = street.at1(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->position, 4);  // arrived at 0, walked one frame at 4
  EXPECT_EQ(c->wait, -1);
}

// An open stall counts every arrival, so its next one must survive a restart; a closed stall's
// arrivals are walkers only, and writing them cost two fsync calls each.
TEST_F(YataiStreet, AnArrivalAsksForTheStallRecordOnlyWhileTheStallIsOpen) {
  struct Case {
    std::initializer_list<std::optional<StockEntry>> slots;
    std::int64_t behind;  // nTime this far before now
    bool write;
  };
  const Case cases[] = {
      {{}, 1, false},                     // closed: a walker
      {{}, 3600, false},                  // closed, long away: no backlog to count
      {{StockEntry{1, 2, 1}}, 1, true},   // open: the arrival is counted
      {{StockEntry{1, 2, 1}}, 60, true},  // open, caught up: the backlog is counted
  };
  for (const Case& c : cases) {
    setSlots(c.slots);
    yatai.nTime = kNow - c.behind;
    step();
    EXPECT_NE(frame.arrived, 0);
    EXPECT_EQ(frame.saveYatai, c.write) << "open " << yatai.state << ", behind " << c.behind;
  }
}

TEST_F(YataiStreet, AWalkerDecidesOnlyIfItStandsExactlyAt600) {
  struct Case {
    int position, speed;
    bool decides;
  };
  const Case cases[] = {
      // resuming from the queue at 5, and arriving at 4 and 6
      {500, 0, true},   // 100 to go: 5 at a time lands on 600
      {452, 0, false},  // 148 to go: 597 then 602
      {504, 0, false},  // where a megaphone walker at 6 queues
      {400, 4, true},  {401, 6, false},
  };
  setSlots({StockEntry{1, 2, 10}});
  for (const auto& c : cases) {
    street.clear();
    street.put(3, walker(c.position, c.speed));
    EXPECT_EQ(walkOut(3), c.decides) << c.position;
  }
}

TEST_F(YataiStreet, QueueFormsBehindTheWaitingCustomerAndTheCrowdGathers) {
  setSlots({StockEntry{1, 2, 10}});
  street.put(1, walker(600, 0, 12));  // waiting at the stall; it will find nothing it wants
  street.put(2, walker(480, 4));
  street.put(3, walker(380, 4));
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(street.at1(2)->position, 500);
  EXPECT_EQ(street.at1(2)->speed, 0);
  EXPECT_EQ(street.at1(3)->position, 400);
  EXPECT_EQ(frame.queue, 3);
  EXPECT_NEAR(street.yataiAlpha, 6 * 0.04, 1e-9);  // since the line reached three, 6 frames ago

  // When the first leaves, the line moves up and the next walks up to 600 and decides there.
  for (int i = 0; i < 100 && street.at1(2)->position < 600; ++i) step();
  EXPECT_EQ(street.at1(2)->position, 600);
  EXPECT_GE(street.at1(2)->wait, 0);
  EXPECT_EQ(street.at1(1)->speed, -5);
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(street.yataiAlpha, 0.0);
  EXPECT_EQ(frame.queue, 2);
}

TEST_F(YataiStreet, DecisionAtTheStall) {
  struct Case {
    int draw;  // 1..100
    bool megaphone;
    int state;
    bool stops;
    int wait;
  };
  const Case cases[] = {
      // draw mega state -> stops wait
      {20, false, 1, false, -1},  {21, false, 1, true, 199 + 351},
      {100, false, 0, false, -1},  // a closed stall: everyone passes
      {10, true, 1, false, -1},   {11, true, 1, true, 10},
  };
  for (const auto& c : cases) {
    setSlots({StockEntry{1, 2, 10}});
    yatai.state = c.state;
    yobikomi = c.megaphone;
    street.clear();
    street.put(1, walker(596, 4));
    draws.queued.clear();
    draws.push(1, 100, {c.draw});
    step();
    const Customer* cu = street.at1(1);
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(cu->position, 600);
    EXPECT_EQ(cu->speed == 0, c.stops) << c.draw;
    EXPECT_EQ(cu->wait, c.wait) << c.draw;
  }
}

TEST_F(YataiStreet, SaleAtTheEndOfTheWait) {
  // A buyer stays for its hop and turns back when told; a customer who finds nothing, or a
  // stall that has closed meanwhile, turns back at once.
  setSlots({StockEntry{1, 2, 1}});
  street.put(1, walker(600, 0, 1));
  draws.push(1, 1000, {1});
  step();
  ASSERT_EQ(frame.sales.size(), 1u);
  EXPECT_TRUE(frame.sales[0].sold());
  EXPECT_EQ(player.money, 50);
  EXPECT_EQ(yatai.state, 0);
  const Customer* buyer = street.at1(1);
  EXPECT_EQ(buyer->speed, 0);
  EXPECT_EQ(buyer->wait, 0);
  EXPECT_FALSE(street.leave(1, buyer->serial + 1));
  EXPECT_TRUE(street.leave(1, frame.sales[0].serial));
  EXPECT_EQ(street.at1(1)->speed, -5);
  EXPECT_TRUE(street.at1(1)->facingLeft);

  street.put(2, walker(600, 0, 1));  // the stall is sold out now
  step();
  ASSERT_EQ(frame.sales.size(), 1u);
  EXPECT_FALSE(frame.sales[0].sale.has_value());
  EXPECT_EQ(street.at1(2)->speed, -5);

  setSlots({StockEntry{1, 2, 1}});
  street.put(3, walker(600, 0, 1));
  step();  // the draw is 1000: no sale
  EXPECT_FALSE(frame.sales[0].sold());
  EXPECT_TRUE(frame.sales[0].sale.has_value());
  EXPECT_EQ(street.at1(3)->speed, -5);
}

TEST_F(YataiStreet, WaitingCustomersCountInTheQueueUntilTheirCheck) {
  setSlots({StockEntry{1, 2, 1}});
  street.put(1, walker(600, 0, 3));
  step();
  EXPECT_EQ(frame.queue, 1);
  step();
  EXPECT_EQ(frame.queue, 1);
  step();  // wait 1: the check
  EXPECT_EQ(frame.queue, 0);
  EXPECT_EQ(frame.sales.size(), 1u);
}

TEST_F(YataiStreet, ALongBacklogIsCaughtUpBeforeTheNextWalker) {
  setSlots({StockEntry{1, 2, 3}});
  yatai.place = 3;
  draws.defaults[{1, 1000}] = 1;  // everything sells
  yatai.nTime = kNow - 6;         // six seconds behind: caught up
  step();
  ASSERT_TRUE(frame.catchUp.has_value());
  EXPECT_GE(frame.catchUp->arrivals, 1);
  EXPECT_NE(frame.arrived, 0);
  EXPECT_GT(yatai.nTime, kNow);
  street.clear();
  yatai.nTime = kNow - 5;  // five behind: just the walker
  step();
  EXPECT_FALSE(frame.catchUp.has_value());
  EXPECT_NE(frame.arrived, 0);
}

TEST_F(YataiStreet, CustomersLeaveAtEitherEnd) {
  street.put(1, walker(1298, 4));
  street.put(2, walker(3, -5));
  street.put(3, walker(1300, 0));
  step();
  EXPECT_EQ(frame.removed, (std::vector<int>{1, 2}));
  EXPECT_NE(street.at1(3), nullptr);
}

TEST_F(YataiStreet, LooksByDrawAndStoryFlags) {
  struct Case {
    int d;
    bool flagsOn;
    Look look;
  };
  const Case cases[] = {
      {1, false, Look::folk1},     {200, true, Look::folk1},   {201, true, Look::folk2},
      {600, true, Look::folk3},    {601, false, Look::folk4},  {601, true, Look::shokunin},
      {630, true, Look::shokunin}, {631, true, Look::folk4},   {801, true, Look::onesan},
      {1000, true, Look::folk5},   {1030, true, Look::gari},   {1031, true, Look::folk6},
      {1201, true, Look::dancer},  {1230, false, Look::folk7}, {1400, true, Look::folk7},
  };
  for (const auto& c : cases) {
    data::Flags f;
    for (std::size_t i = 21; i <= 24; ++i) f.at1(i) = c.flagsOn;
    EXPECT_EQ(stall::customerLook(c.d, f), c.look) << c.d;
  }
  EXPECT_EQ(stall::lookDrawTop(1), 1000);
  EXPECT_EQ(stall::lookDrawTop(2), 1400);
  EXPECT_STREQ(stall::lookSheet(Look::dancer), "image/onegai/dancer.png");
  EXPECT_STREQ(stall::lookSheet(Look::folk7), "image/yatai/customer/7_ss.png");
}

TEST_F(YataiStreet, WalkersBobWithTheirX) {
  EXPECT_FLOAT_EQ(stall::customerY(0, 100), 100);
  EXPECT_FLOAT_EQ(stall::customerY(10, 100), 97.5f);
  EXPECT_FLOAT_EQ(stall::customerY(20, 100), 95);
  EXPECT_FLOAT_EQ(stall::customerY(30, 100), 97.5f);
  EXPECT_FLOAT_EQ(stall::customerY(-10, 100), 97.5f);
  // Off the left edge at 0, before the counter (the right half of the street, beyond its left
  // post) at 600, off the right edge at 1300.
  EXPECT_LE(stall::customerX(0, 85, 320) + 42.5f, 0);
  EXPECT_GT(stall::customerX(600, 85, 320) - 42.5f, 150);
  EXPECT_LT(stall::customerX(600, 85, 320), 240);
  EXPECT_GE(stall::customerX(1300, 85, 320) - 42.5f, 320);
}

}  // namespace
}  // namespace kp
