// The grill items' effects on the slots' times, the item dialog, and the bubbles' list and
// rotation.
#include "grill/proc_game_item_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/game_screen_fixture.h"

namespace kp {
namespace {

constexpr std::int64_t kNow = 1800000000;

data::GrillSlot slotIn(int state, bool occupied = true) {
  data::GrillSlot slot;
  slot.flg = occupied;
  slot.type = 1;
  slot.state = state;
  for (int k = 0; k <= 6; ++k) slot.time[k] = static_cast<double>(kNow - 100 + 9 * k);
  return slot;
}

TEST(ItemRules, TheFanBringsEveryYoungCreatureToItsBestMoment) {
  // state, occupied, changed by the fan
  const std::tuple<int, bool, bool> cases[] = {
      {0, true, true},  {1, true, true},  {2, true, true},  {3, true, true},   {4, true, true},
      {5, true, false}, {6, true, false}, {7, true, false}, {10, true, false}, {2, false, false},
  };
  for (const auto& [state, occupied, changed] : cases) {
    data::Grill grill;
    grill.at1(6) = slotIn(state, occupied);
    const data::GrillSlot before = grill.at1(6);
    EXPECT_EQ(item::applyFan(grill, kNow), changed) << "state " << state;
    const auto& slot = grill.at1(6);
    if (!changed) {
      EXPECT_EQ(slot, before) << "state " << state;
      continue;
    }
    EXPECT_EQ(slot.state, 3);
    EXPECT_EQ(slot.time.at(4), kNow - 5);
    EXPECT_EQ(slot.time.at(5), kNow + 300);
    EXPECT_EQ(slot.time.at(6), kNow + 600);
    EXPECT_EQ(slot.time.at(1), before.time.at(1));  // the early moments are left alone
  }
}

TEST(ItemRules, SaucesPutEveryBurstOffByThreeHoursEach) {
  data::Grill grill;
  grill.at1(1) = slotIn(5);
  grill.at1(2) = slotIn(10);
  grill.at1(2).time[7] = kNow + 300;
  grill.at1(3) = slotIn(2, false);
  const data::Grill before = grill;
  item::applySauce(grill);
  item::applySauce(grill);
  EXPECT_EQ(grill.at1(1).time.at(6), before.at1(1).time.at(6) + 21600);
  EXPECT_EQ(grill.at1(1).time.at(5), before.at1(1).time.at(5));  // still overheats on time
  EXPECT_EQ(grill.at1(2).time.at(7), kNow + 300 + 21600);
  EXPECT_EQ(grill.at1(2).time.at(6), before.at1(2).time.at(6));
  EXPECT_EQ(grill.at1(3), before.at1(3));
}

TEST(ItemRules, TheDialogAsksOnlyWhatCanBeDone) {
  // item, creature on the grill, booster ends at, question
  const std::tuple<int, bool, std::int64_t, item::Ask> cases[] = {
      {1, false, 0, item::Ask::noCreature}, {1, true, 0, item::Ask::use},
      {2, false, 0, item::Ask::use},        {3, false, kNow + 1, item::Ask::inUse},
      {3, false, kNow, item::Ask::use},  // the booster's last second has passed
  };
  for (const auto& [n, creature, vTime, want] : cases)
    EXPECT_EQ(item::ask(n, creature, kNow, vTime), want) << "item " << n;
}

TEST(BubbleList, AGrillDrawingListsTheStallThenTheGrill) {
  using V = item::GrillView;
  // stall seen, stall units, anything cooking, seeds, stock empty -> list
  const std::pair<V, std::vector<int>> cases[] = {
      {{false, 0, false, 0, true}, {3}},   {{true, 0, false, 0, true}, {1, 3}},
      {{true, 3, false, 2, true}, {2, 4}}, {{true, 4, false, 2, false}, {}},
      {{true, 1, true, 0, true}, {2, 5}},  {{false, 0, false, 5, false}, {}},
  };
  for (const auto& [view, want] : cases) {
    item::FukiList fuki;
    fuki.add(9);
    item::build(fuki, view);
    EXPECT_EQ(fuki.list().items(), want);
    EXPECT_EQ(fuki.now(), 1);
  }
}

TEST(BubbleList, DrawingMovesOnAndWrapsAndTakingOffTheShownOneShowsTheNext) {
  item::FukiList fuki;
  for (int n : {1, 3, 5}) fuki.add(n);
  // The first draw after building shows the second bubble.
  EXPECT_EQ(fuki.draw(0).show, 3);
  EXPECT_EQ(fuki.draw(0).show, 5);
  const auto wrap = fuki.draw(0);
  EXPECT_EQ(wrap.hide, 5);
  EXPECT_EQ(wrap.show, 1);
  EXPECT_EQ(fuki.draw(0).show, 3);
  // Taking off the shown bubble shows the one after it.
  EXPECT_EQ(fuki.draw(3).show, 5);
  EXPECT_EQ(fuki.list().items(), (std::vector<int>{1, 5}));
  // Taking off one before the shown one keeps the rotation's place.
  fuki.add(4);  // [1, 5, 4], 5 shown
  EXPECT_EQ(fuki.draw(1).show, 4);
  // A number listed twice loses its last occurrence.
  fuki.add(5);  // [5, 4, 5], 4 shown
  EXPECT_EQ(fuki.draw(5).show, 5);
  EXPECT_EQ(fuki.list().items(), (std::vector<int>{5, 4}));
  // Emptied, nothing shows.
  fuki.draw(5);
  EXPECT_EQ(fuki.draw(4).show, 0);
  EXPECT_TRUE(fuki.list().empty());
}

struct ItemWindowTest : ::testing::Test, test::ScreenFixture {
  void open() {
    windows().open(GrillWindow::items);
    wait(220);
    windows().settle();  // the frame step's lag
  }
  std::int64_t now() const { return t.clock.wallSeconds(); }
};

TEST_F(ItemWindowTest, WithoutTheItemItsButtonDoesNothing) {
  onGrill();
  open();
  EXPECT_EQ(windows().current(), GrillWindow::items);
  ASSERT_TRUE(press("bt_w3_2"));
  EXPECT_FALSE(windows().item().dialogOpen());
  EXPECT_EQ(activeButtons("bt_shophe"), 0);  // the shop is not in the game yet
}

TEST_F(ItemWindowTest, TheBoosterGivesFullExperienceForHalfAnHourAndCannotBeUsedTwice) {
  data().item.at1(3) = 2;
  onGrill();
  open();
  ASSERT_TRUE(press("bt_w3_3"));
  EXPECT_TRUE(windows().item().dialogOpen());
  EXPECT_TRUE(textShown("アイテムを使用しますか？"));
  ASSERT_TRUE(press("bt_item_use1"));
  EXPECT_FALSE(windows().item().dialogOpen());
  EXPECT_EQ(gsm->expMag(), 1);
  EXPECT_EQ(player().vTime, now() + 1800);
  EXPECT_EQ(data().item.at1(3), 1);
  EXPECT_EQ(files.count("player"), 1);
  EXPECT_EQ(files.count("item"), 1);

  ASSERT_TRUE(press("bt_w3_3"));
  EXPECT_TRUE(textShown("このアイテムを使用中です"));
  EXPECT_EQ(activeButtons("bt_item_use1"), 0);
  ASSERT_TRUE(press("bt_item_use2"));
  EXPECT_FALSE(windows().item().dialogOpen());
  EXPECT_EQ(data().item.at1(3), 1);
}

// A timer is never further ahead of the clock than one use, whichever way the clock moved
// since it was set: putting the clock back must not keep an item in force for the whole shift.
TEST_F(ItemWindowTest, MovingTheClockNeverLeavesAnItemInForceLongerThanOneUse) {
  onGrill();
  const std::int64_t start = now();
  const std::int64_t day = 86400;
  const std::int64_t shifts[] = {-3600, -day, -3650 * day, 0, 600, day, 3650 * day};
  for (const std::int64_t shift : shifts) {
    t.clock.setWall(start);
    player().vTime = start + 1800;
    player().yTime = start + 180;
    t.clock.setWall(start + shift);
    frame();
    EXPECT_LE(player().vTime - now(), 1800) << shift;
    EXPECT_LE(player().yTime - now(), 180) << shift;
    if (shift >= 0) {
      EXPECT_EQ(player().vTime, start + 1800) << shift;  // forward: untouched
    }
    t.clock.setWall(now() + 1801);
    frame();
    EXPECT_EQ(item::ask(item::kBooster, false, now(), player().vTime), item::Ask::use) << shift;
  }
}

TEST(ItemTimers, AreBoundedAtTheEndsOfTheClock) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // now, vTime before, vTime after, yTime after (yTime starts equal to vTime)
  const std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t> cases[] = {
      {kNow, kNow + 1800, kNow + 1800, kNow + 180}, {kNow, kNow - 5, kNow - 5, kNow - 5},
      {kNow, kMax, kNow + 1800, kNow + 180},        {kMax - 10, kMax, kMax, kMax},
      {kMin, kMax, kMin + 1800, kMin + 180},        {-kNow, kNow, -kNow + 1800, -kNow + 180},
  };
  for (const auto& [clock, before, vAfter, yAfter] : cases) {
    data::Player p;
    p.vTime = p.yTime = before;
    data::boundItemTimers(p, clock);
    EXPECT_EQ(p.vTime, vAfter) << clock;
    EXPECT_EQ(p.yTime, yAfter) << clock;
  }
}

// The fan is paid for and works in one unit at its use, so a kill during the slide loses neither.
TEST_F(ItemWindowTest, TheFanWorksAndIsWrittenAtItsUseAndItsPictureOnlyAnimates) {
  data().item.at1(1) = 1;
  data().kurupon.at1(6) = slotIn(0);
  data().kurupon.at1(6).time[0] = static_cast<double>(now());
  onGrill();
  open();
  press("bt_w3_1");
  press("bt_item_use1");
  EXPECT_EQ(data().item.at1(1), 0);
  EXPECT_EQ(data().kurupon.at1(6).state, 3);
  EXPECT_EQ(data().kurupon.at1(6).time.at(4), now() - 5);
  EXPECT_EQ(files.count("kurupon"), 1);
  wait(700);
  EXPECT_FALSE(played("sound/oh-.wav"));
  wait(70);
  EXPECT_TRUE(played("sound/oh-.wav"));
  wait(1300);
  EXPECT_EQ(shown("image/yaki/item1.png"), 0);
  EXPECT_EQ(files.count("kurupon"), 1);
}

TEST_F(ItemWindowTest, TheFanOnlyBurntCreaturesStillAsksAndChangesNothing) {
  data().item.at1(1) = 1;
  data().kurupon.at1(3) = slotIn(7);
  const data::Grill before = data().kurupon;
  onGrill();
  open();
  press("bt_w3_1");
  EXPECT_EQ(activeButtons("bt_item_use1"), 1);
  EXPECT_EQ(activeButtons("bt_item_use2"), 1);
  press("bt_item_use1");
  wait(800);
  EXPECT_EQ(data().kurupon, before);
}

TEST_F(ItemWindowTest, TheFanWithNothingOnTheGrillOnlyTellsSo) {
  data().item.at1(1) = 1;
  onGrill();
  open();
  press("bt_w3_1");
  EXPECT_TRUE(textShown("焼いているくるぽんが\nありません！"));
  EXPECT_EQ(activeButtons("bt_item_use1"), 0);
  press("bt_item_use2");
  EXPECT_EQ(data().item.at1(1), 1);
}

TEST_F(ItemWindowTest, AFanStillSlidingInWhenTheGrillIsLeftHasWorkedOnce) {
  data().item.at1(1) = 1;
  data().kurupon.at1(6) = slotIn(1);
  onGrill();
  open();
  press("bt_w3_1");
  press("bt_item_use1");
  wait(300);
  EXPECT_EQ(data().kurupon.at1(6).state, 3);
  EXPECT_EQ(files.count("kurupon"), 1);
  gsm->stateLayer()->removeSelf();
  wait(800);
  EXPECT_EQ(data().kurupon.at1(6).state, 3);  // applied once only
  EXPECT_EQ(files.count("kurupon"), 1);
}

TEST_F(ItemWindowTest, AnEmptyStallAndNoSeedsAlternateEveryEightSeconds) {
  data().flags.at1(2) = true;
  data().moto.at(1).num = 0;
  onGrill();
  auto& item = windows().item();
  item.drawBubbles(*gsm->stateLayer());
  item.yakiFukiListBuild();
  EXPECT_EQ(data().yatai.state, 0);
  auto shownBubble = [this] {
    for (int n = 1; n <= 5; ++n) {
      if (shown("image/yaki/fuki" + std::to_string(n) + ".png") == 1) return n;
    }
    return 0;
  };
  wait(120);
  EXPECT_EQ(shownBubble(), 3);
  // The first rotation can come on the first frame: the clock of the last one is kept.
  item.yakiFukiPlay();
  wait(120);
  EXPECT_EQ(shownBubble(), 1);
  std::vector<int> seen;
  for (int second = 1; second <= 24; ++second) {
    t.clock.setWall(t.clock.wallSeconds() + 1);
    item.yakiFukiPlay();
    wait(120);
    seen.push_back(shownBubble());
  }
  const std::vector<int> want{1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3,
                              3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 3};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace kp
