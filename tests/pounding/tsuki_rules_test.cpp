/*
 * Checks the pounding's numbers, order checks, seed grants, random picks and touch box as plain
 * functions, with no scene running. A level gives the loop's period and the pound count; the
 * period gives the pounding's length and the pounds shown, and the count over the recipe's divisor
 * gives the seeds. planPounding joins these steps, checkOrder decides which order is pounded, and
 * grantSeeds books seeds into the map. Expected values are literals in tables, so a changed
 * formula fails a row instead of moving the expectation with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "pounding/tsuki_rules.h"

namespace kp {
namespace {

using tsuki::planPounding;

TEST(TsukiRules, PeriodCountTimeAndYieldPerLevel) {
  // level (deroze + bonus), P, tsukiNum, D, pounds shown, yield at divisor 3, 8, 10
  struct Row {
    int level, period, count, time, shown, y3, y8, y10;
  } rows[] = {
      {0, 600, 15, 3372, 5, 5, 1, 1},       {1, 588, 20, 3304, 5, 6, 2, 2},
      {5, 543, 40, 3051, 5, 13, 5, 4},      {10, 486, 65, 3217, 6, 21, 8, 6},
      {20, 372, 115, 3206, 8, 38, 14, 11},  {30, 258, 165, 2997, 11, 55, 20, 16},
      {40, 144, 215, 2969, 20, 71, 26, 21}, {50, 30, 265, 3018, 100, 88, 33, 26},
  };
  // At level 10 a loop lasts 486 ms, and the six pounds shown take 6.62 loops: 6.62 * 486 =
  // 3217.3, cut to 3217. The count of 65 is separate from those six and only feeds the yield: 65 /
  // 8 = 8.1 gives 8.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(tsuki::poundPeriod(r.level), r.period);
    EXPECT_EQ(tsuki::poundCount(r.level), r.count);
    EXPECT_EQ(tsuki::poundingTime(r.period), r.time);
    EXPECT_EQ(tsuki::poundsShown(r.period), r.shown);
    EXPECT_EQ(tsuki::poundYield(r.count, 3), r.y3);
    EXPECT_EQ(tsuki::poundYield(r.count, 8), r.y8);
    EXPECT_EQ(tsuki::poundYield(r.count, 10), r.y10);
  }
}

TEST(TsukiRules, EveryReachableLevelPoundsWithinTheSpan) {
  // Each whole loop shows its pound two thirds in; the partial last loop (0.62 P) never does.
  for (int level = 0; level <= 50; ++level) {
    const int p = tsuki::poundPeriod(level);
    ASSERT_GT(p, 0) << level;
    const int d = tsuki::poundingTime(p);
    const int shown = tsuki::poundsShown(p);
    // At level 0 the pound lands 400 ms into each 600 ms loop: the fifth at 2800, inside 3372,
    // while a sixth would land at 3400. Only 28 ms separate that from the end, so a slightly
    // longer tail would show one pound too many.
    const double landsAt = p * 6.0 / 9.0;
    EXPECT_LT((shown - 1) * p + landsAt, d) << level;
    EXPECT_GT(shown * p + landsAt, d) << level;
  }
}

TEST(TsukiRules, PlanTakesTheBonusAndKeepsTheLevelInRange) {
  // derozeLv, pestle, divisor, level used, yield
  struct Row {
    int lv;
    bool pestle;
    double dif;
    int level, yield;
  } rows[] = {
      {0, false, 3, 0, 5},    {0, false, 4.5, 0, 3},  {0, false, 8, 0, 1},  {0, true, 8, 10, 8},
      {40, true, 10, 50, 26}, {99, false, 3, 40, 71}, {-3, false, 3, 0, 5}, {0, false, 0, 0, 0},
  };
  // The level is held to 0..40 before the pestle adds 10: 99 alone becomes 40, yet 40 with the
  // pestle reaches 50. A divisor of 0 must yield 0 seeds.
  for (const auto& r : rows) {
    const auto plan = planPounding(r.lv, r.pestle, r.dif);
    EXPECT_EQ(plan.level, r.level) << r.lv << " " << r.pestle;
    EXPECT_EQ(plan.yield, r.yield) << r.lv << " " << r.dif;
    EXPECT_EQ(plan.period, tsuki::poundPeriod(r.level));
  }
}

TEST(TsukiRules, DamagedOrdersFallBackToTheFailedPounding) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // given order (or none), kind and divisor pounded, whether damage is reported
  struct Row {
    std::optional<TsukiOrder> given;
    int kind;
    double dif;
    bool damaged;
  } rows[] = {
      {std::nullopt, 1, 8, true},
      {TsukiOrder{{1, 4}, 7, 6, true, true}, 7, 6, false},
      {TsukiOrder{{}, 0, 3, true, false}, 0, 3, false},
      {TsukiOrder{{}, 12, 3, true, false}, 1, 8, true},
      {TsukiOrder{{}, -1, 3, true, false}, 1, 8, true},
      {TsukiOrder{{}, 23, 3, true, false}, 1, 8, true},
      {TsukiOrder{{}, 5, 0, true, false}, 1, 8, true},
      {TsukiOrder{{}, 5, -2, true, false}, 1, 8, true},
      {TsukiOrder{{}, 5, nan, true, false}, 1, 8, true},
      {TsukiOrder{{}, 5, inf, true, false}, 1, 8, true},
  };
  for (const auto& r : rows) {
    const auto c = tsuki::checkOrder(r.given);
    SCOPED_TRACE(c.damage);
    // A refused order becomes kind 1 at divisor 8 with success cleared, just as when none is
    // given. Kind 0 is valid, so the kind cannot be tested for being non-zero.
    EXPECT_EQ(c.order.type, r.kind);
    EXPECT_EQ(c.order.dif, r.dif);
    EXPECT_EQ(!c.damage.empty(), r.damaged);
    if (r.damaged) {
      EXPECT_FALSE(c.order.success);
    }
  }
  // The pestle was spent on this pounding whatever its recipe: the bonus stays.
  EXPECT_TRUE(tsuki::checkOrder(TsukiOrder{{}, 99, 3, true, true}).order.bonus);
  // Bad flavours, here 0 and 7, are dropped one by one and kind 4 is kept, but damage is still
  // reported. A damage text therefore does not prove that the failed recipe was pounded.
  const auto flavours = tsuki::checkOrder(TsukiOrder{{0, 2, 7}, 4, 4.5, true, false});
  EXPECT_EQ(flavours.order.aji, std::vector<int>{2});
  EXPECT_EQ(flavours.order.type, 4);
  EXPECT_FALSE(flavours.damage.empty());
}

TEST(TsukiRules, SeedsAreGrantedAndTheStartingSeedTakenBackOnTheFirstRun) {
  auto moto = data::defaultMoto();  // one seed of kind 1
  // The return value is the total now held, not the amount added: 1 - 1 + 5 = 5.
  EXPECT_EQ(tsuki::grantSeeds(moto, 1, 5, true), 5);
  EXPECT_EQ(moto.at(1), (data::MotoEntry{1, 5}));

  // A kind not held yet gets its entry; later runs take nothing back.
  EXPECT_EQ(tsuki::grantSeeds(moto, 8, 2, false), 2);
  EXPECT_EQ(moto.at(8), (data::MotoEntry{8, 2}));
  EXPECT_EQ(moto.at(1).num, 5);
  EXPECT_EQ(tsuki::grantSeeds(moto, 8, 3, false), 5);

  // A first run with no starting seed left takes nothing below 0.
  data::Moto empty;
  EXPECT_EQ(tsuki::grantSeeds(empty, 3, 3, true), 3);
  // Taking back must not create an entry for kind 1 on the way.
  EXPECT_FALSE(empty.contains(1));
  data::Moto spent{{1, {1, 0}}};
  // Subtracting without a floor would give 0 - 1 + 1 = 0 here.
  EXPECT_EQ(tsuki::grantSeeds(spent, 1, 1, true), 1);

  // A damaged entry: a negative count and a wrong kind number are mended.
  data::Moto damaged{{4, {9, -7}}};
  // The count of -7 is treated as 0, so 3 are held, and the map's key 4 replaces the stored 9.
  EXPECT_EQ(tsuki::grantSeeds(damaged, 4, 3, false), 3);
  EXPECT_EQ(damaged.at(4).type, 4);
}

TEST(TsukiRules, OnomatopoeiaFollowTheirChancesAndRanges) {
  platform::Random random(11);
  std::map<std::string, int> seen;
  // Each low starts above its range and each high below it, so the first draw replaces both.
  float scaleLo = 9, scaleHi = 0, dxLo = 9, dxHi = -9, dyLo = 9, dyHi = -9, rotLo = 99, rotHi = -99;
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    const auto g = tsuki::pickGion(random);
    ++seen[g.image];
    const bool heavy = g.image.ends_with("gion6.png") || g.image.ends_with("gion5.png");
    const char* sound = !heavy                           ? "sound/tsuki1.wav"
                        : g.image.ends_with("gion6.png") ? "sound/tsuki2.wav"
                                                         : "sound/tsuki3.wav";
    EXPECT_EQ(g.sound, sound);
    scaleLo = std::min(scaleLo, g.scale), scaleHi = std::max(scaleHi, g.scale);
    dxLo = std::min(dxLo, g.dx), dxHi = std::max(dxHi, g.dx);
    dyLo = std::min(dyLo, g.dy), dyHi = std::max(dyHi, g.dy);
    rotLo = std::min(rotLo, g.rotation), rotHi = std::max(rotHi, g.rotation);
  }
  // picture, chance in 100
  const std::pair<const char*, int> chances[] = {{"gion6.png", 3},  {"gion5.png", 10},
                                                 {"gion2.png", 17}, {"gion3.png", 20},
                                                 {"gion4.png", 20}, {"gion1.png", 30}};
  for (const auto& [image, chance] : chances) {
    // A picture never drawn counts as 0 here and fails its row. For the 30 in 100 picture the
    // standard deviation over 40000 draws is about 0.23 points, so 0.8 leaves room for chance.
    const double share = seen[std::string("image/mochitsuki/tsuki/") + image] * 100.0 / n;
    EXPECT_NEAR(share, chance, 0.8) << image;
  }
  // Both ends of each range must actually be drawn, not merely respected, so a range that became
  // narrower fails as well.
  EXPECT_FLOAT_EQ(scaleLo, 0.42f);
  EXPECT_FLOAT_EQ(scaleHi, 1.0f);
  EXPECT_FLOAT_EQ(dxLo, -0.40f);
  EXPECT_FLOAT_EQ(dxHi, 0.39f);
  EXPECT_FLOAT_EQ(dyLo, -0.30f);
  EXPECT_FLOAT_EQ(dyHi, 0.49f);
  EXPECT_EQ(rotLo, -45);
  EXPECT_EQ(rotHi, 45);
}

TEST(TsukiRules, ToGrillBoxExcludesItsEdges) {
  // x 9.5 .. 95.5, y 414 .. 458 on the 320 x 480 content area
  struct Row {
    float x, y;
    bool hit;
  } rows[] = {{52.5f, 436, true},  {9.6f, 414.1f, true}, {95.4f, 457.9f, true}, {9.5f, 436, false},
              {95.5f, 436, false}, {52.5f, 414, false},  {52.5f, 458, false},   {160, 436, false}};
  // The box is 86 x 44 around the first result button's centre, 52.5 and 436; the two checks after
  // the loop tie it to the button's position.
  for (const auto& r : rows) EXPECT_EQ(tsuki::toGrillBoxHit(r.x, r.y), r.hit) << r.x << "," << r.y;
  EXPECT_FLOAT_EQ(tsuki::resultButtonX(1), 52.5f);
  EXPECT_FLOAT_EQ(tsuki::resultButtonY(), 436);
}

}  // namespace
}  // namespace kp
