// The stock window: the tray and feeding rules, and the window driven by touches.
#include "grill/proc_game_shukka_rules.h"

#include <gtest/gtest.h>

#include "support/game_screen_fixture.h"

namespace kp {
namespace {

using data::StockEntry;
using platform::TouchPhase;

TEST(StockRules, DerozeThresholds) {
  // v, units eaten at which level v begins
  const std::pair<int, std::int64_t> cases[] = {
      {1, 2},  {2, 6},   {3, 13},   {4, 23},   {5, 35},    {6, 51},   {7, 70},
      {8, 92}, {9, 118}, {10, 148}, {20, 707}, {30, 1875}, {40, 3854}};
  for (const auto& [v, t] : cases) EXPECT_EQ(shukka::derozeThreshold(v), t) << "level " << v;
}

TEST(StockRules, TrayTakesOneEntryPerPlaceAndAtMostThree) {
  data::List1<StockEntry> tmp{{1, 2, 5}, {3, 1, 1}, {4, 2, 2}, {5, 1, 1}};
  shukka::Tray tray;
  EXPECT_EQ(shukka::trayPut(tray, tmp, 1), 1);
  EXPECT_EQ(shukka::trayPut(tray, tmp, 1), 1);  // the same entry stacks on its place
  EXPECT_EQ(shukka::trayPut(tray, tmp, 3), 2);
  EXPECT_EQ(shukka::trayPut(tray, tmp, 2), 3);
  EXPECT_EQ(shukka::trayPut(tray, tmp, 2), 0);  // entry 2 has no unit left
  EXPECT_EQ(shukka::trayPut(tray, tmp, 4), 0);  // a fourth entry finds no place
  EXPECT_EQ(tray, (shukka::Tray{{1, 2}, {3, 1}, {2, 1}}));
  EXPECT_EQ(tmp, (data::List1<StockEntry>{{1, 2, 3}, {3, 1, 0}, {4, 2, 1}, {5, 1, 1}}));

  // Back from the tray: a place left empty closes up.
  EXPECT_FALSE(shukka::trayTake(tray, tmp, 1));
  EXPECT_TRUE(shukka::trayTake(tray, tmp, 1));
  EXPECT_EQ(tray, (shukka::Tray{{3, 1}, {2, 1}}));
  EXPECT_EQ(tmp.at1(1).count, 5);
}

TEST(StockRules, FeedingLevelsAndRewards) {
  struct Case {
    int lv;
    std::int64_t eaten;
    int units;
    int wantLv;
    int wantKoban;
    data::Items wantItems;
  };
  // lv, eaten, units fed, level after, koban gained, items after
  const Case cases[] = {
      {0, 0, 1, 0, 0, {0, 0, 0, 0, 0}},       // one short of level 1
      {0, 0, 2, 1, 1, {0, 0, 0, 0, 0}},       // level 1 is odd: a koban
      {0, 0, 6, 2, 1, {1, 0, 0, 0, 0}},       // two levels at once; level 2 gives a fan
      {3, 22, 1, 4, 0, {0, 0, 1, 0, 0}},      // level 4 gives the booster
      {5, 50, 1, 6, 0, {0, 1, 0, 0, 0}},      // level 6 gives the sauce
      {40, 3854, 5, 40, 0, {0, 0, 0, 0, 0}},  // no level past 40
  };
  for (const Case& c : cases) {
    data::Player p;
    p.derozeLv = c.lv;
    p.derozeExp = c.eaten;
    p.stock = {{1, 2, 20}};
    data::Items items;
    const auto fed = shukka::feed(p, items, shukka::Tray{{1, c.units}});
    EXPECT_EQ(p.derozeLv, c.wantLv) << "from " << c.lv << " feeding " << c.units;
    EXPECT_EQ(p.derozeExp, c.eaten + c.units);
    EXPECT_EQ(p.koban, c.wantKoban);
    EXPECT_EQ(fed.koban, c.wantKoban);
    EXPECT_EQ(items, c.wantItems);
    EXPECT_EQ(p.stock.at1(1).count, 20 - c.units);
  }
}

// The window's places and areas, in content points.
constexpr float kPlaceX[3] = {67.2f, 160.f, 252.8f};
constexpr float kRowY[2] = {98.4f, 172.8f};
constexpr float kTrayX = 160, kTrayY = 374;
constexpr float kTray1X = 89.6f;
constexpr float kEatX = 224, kEatY = 427;
constexpr float kCloseX = 256, kCloseY = 43;
constexpr float kPageRightX = 224, kPageLeftX = 80, kPageY = 240;

struct StockWindowTest : ::testing::Test, test::ScreenFixture {
  void SetUp() override { data().flags.at1(1) = true; }
  void open() {
    windows().open(GrillWindow::stock);
    wait(320);
  }
  void toTray(int place) { drag(kPlaceX[(place - 1) % 3], kRowY[(place - 1) / 3], kTrayX, kTrayY); }
};

TEST_F(StockWindowTest, OverTheLimitShowsEveryEntryInRedAndLocksTheStall) {
  player().stock = {{1, 2, 3}, {3, 1, 4}, {4, 2, 20}, {5, 1, 1}};
  onGrill();
  open();
  EXPECT_EQ(windows().current(), GrillWindow::stock);
  EXPECT_EQ(shown("image/yaki/stock_window/tham.png"), 4 + 3);  // four places and the tray
  EXPECT_EQ(shown("image/ui/red_num/4.png"), 1);                // entries, over the limit of 3
  EXPECT_EQ(shown("image/ui/brown_num/3.png"), 1);
  EXPECT_EQ(shown("image/ui/red_num/2.png"), 1);  // the full entry's count of 20
  EXPECT_EQ(activeButtons("bt_urihe"), 0);
}

TEST_F(StockWindowTest, TouchesWaitForTheWindowToArrive) {
  player().stock = {{1, 2, 3}};
  onGrill();
  windows().open(GrillWindow::stock);
  EXPECT_TRUE(gsm->touchesHeld());
  toTray(1);
  wait(320);
  EXPECT_FALSE(gsm->touchesHeld());
  tap(kEatX, kEatY);  // nothing reached the tray
  EXPECT_EQ(player().derozeExp, 0);
}

TEST_F(StockWindowTest, FeedingTwoUnitsLevelsDerozeUpAndBlocksTouchesWhileSheEats) {
  player().stock = {{1, 2, 3}, {3, 1, 1}};
  onGrill();
  open();
  toTray(1);
  toTray(1);
  toTray(2);                                                // the last unit of entry 2 ...
  drag(kTray1X + 0.22f * W, kTrayY, kPlaceX[1], kRowY[0]);  // ... and back to the stock
  tap(kEatX, kEatY);

  EXPECT_EQ(player().stock, (data::List1<StockEntry>{{1, 2, 1}, {3, 1, 1}}));
  EXPECT_EQ(player().derozeExp, 2);
  EXPECT_EQ(player().derozeLv, 1);
  EXPECT_EQ(player().koban, 1);
  EXPECT_GE(files.count("player"), 1);
  EXPECT_EQ(files.count("item"), 0);
  EXPECT_TRUE(played("sound/oh-.wav"));
  EXPECT_TRUE(played("sound/lvup.wav"));
  EXPECT_TRUE(gsm->kobanRolling());
  EXPECT_EQ(windows().current(), GrillWindow::stock);  // rebuilt in place

  EXPECT_TRUE(gsm->touchesHeld());
  wait(250);
  EXPECT_TRUE(textShown("小判を入手！"));
  wait(1250);
  EXPECT_TRUE(gsm->touchesHeld());
  wait(150);
  EXPECT_FALSE(gsm->touchesHeld());
  EXPECT_EQ(shown("image/yaki/eat.png"), 0);
}

TEST_F(StockWindowTest, AFourthEntrySnapsNowhere) {
  player().stock = {{1, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}};
  player().stockNum = 4;
  onGrill();
  open();
  for (int place = 1; place <= 4; ++place) toTray(place);
  tap(kEatX, kEatY);
  // The three fed entries are gone; the fourth stays.
  EXPECT_EQ(player().stock, (data::List1<StockEntry>{{5, 2, 1}}));
  EXPECT_EQ(player().derozeExp, 3);
}

TEST_F(StockWindowTest, ClosingWithoutFeedingReturnsTheTrayUntouched) {
  player().stock = {{1, 2, 2}};
  onGrill();
  open();
  toTray(1);
  toTray(1);
  tap(kCloseX, kCloseY);
  EXPECT_EQ(windows().current(), GrillWindow::none);
  EXPECT_EQ(player().stock, (data::List1<StockEntry>{{1, 2, 2}}));
  EXPECT_EQ(shown("image/yaki/stock_window/window.png"), 0);
}

TEST_F(StockWindowTest, FeedingTheLastUnitsOfTheShownPageGoesBackToPageOne) {
  for (int k = 1; k <= 7; ++k) player().stock.push({k == 2 ? 0 : k, 1, 1});
  player().stockNum = 7;
  onGrill();
  open();
  tap(kPageRightX, kPageY);
  EXPECT_EQ(shown("image/note/7/bad.png"), 1);
  EXPECT_EQ(shown("image/yaki/stock_window/tham.png"), 1 + 3);  // one place on page 2
  toTray(1);
  tap(kEatX, kEatY);
  EXPECT_EQ(player().stock.size(), 6u);
  EXPECT_EQ(shown("image/note/1/bad.png"), 1);
  EXPECT_EQ(shown("image/yaki/stock_window/tham.png"), 6 + 3);
  tap(kPageLeftX, kPageY);  // already on the first page
  EXPECT_EQ(shown("image/note/1/bad.png"), 1);
}

// The page arrows show only where there is a page to turn to, and an entry whose every unit is
// in the tray fades.
TEST_F(StockWindowTest, PageArrowsFollowThePagesAndASpentEntryFades) {
  for (int k = 1; k <= 7; ++k) player().stock.push({k == 2 ? 0 : k, 1, 1});
  player().stockNum = 7;
  onGrill();
  open();
  const std::string left = "image/yaki/stock_window/left.png",
                    right = "image/yaki/stock_window/right.png";
  EXPECT_EQ(shown(left), 0);
  EXPECT_EQ(shown(right), 1);
  tap(kPageRightX, kPageY);
  EXPECT_EQ(shown(left), 1);
  EXPECT_EQ(shown(right), 0);  // the last page
  tap(kPageLeftX, kPageY);
  EXPECT_EQ(shown(left), 0);
  EXPECT_EQ(shown(right), 1);

  const auto alphaOf = [this](const std::string& asset) {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    for (const auto& item : items) {
      const auto* img = dynamic_cast<const platform::Image*>(item.object);
      if (img && img->asset() == asset) return item.alpha;
    }
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(alphaOf("image/note/1/bad.png"), 1);
  toTray(1);
  EXPECT_LT(alphaOf("image/note/1/bad.png"), 0.5f);
  EXPECT_FLOAT_EQ(alphaOf("image/note/3/bad.png"), 1);
}

TEST_F(StockWindowTest, DroppedElsewhereTheUnitSlidesHome) {
  player().stock = {{1, 2, 1}};
  onGrill();
  open();
  drag(kPlaceX[0], kRowY[0], 300, 250);
  EXPECT_FALSE(windows().stock().dragging());
  EXPECT_EQ(shown("image/note/1/normal.png"), 2);  // the entry and its sliding copy
  wait(320);
  EXPECT_EQ(shown("image/note/1/normal.png"), 1);
  tap(kEatX, kEatY);
  EXPECT_EQ(player().derozeExp, 0);
}

TEST_F(StockWindowTest, TheFirstOpeningStartsTheStockTalkOnceTheWindowHasArrived) {
  data().flags.at1(1) = false;
  player().stock = {{1, 2, 1}};
  onGrill();
  windows().open(GrillWindow::stock);
  EXPECT_TRUE(data().flags.at1(1));
  EXPECT_EQ(files.count("flags"), 1);
  EXPECT_EQ(gsm->talk()->helpNow().number, 3);
  EXPECT_EQ(gsm->talk()->input(), 0);
  wait(320);
  EXPECT_EQ(gsm->talk()->input(), 1);
  EXPECT_TRUE(gsm->speech()->group->isVisible);
  // Touches now go to the talk, not to the window.
  tap(kCloseX, kCloseY);
  EXPECT_EQ(windows().current(), GrillWindow::stock);
}

struct StockOverTest : StockWindowTest {};

TEST_F(StockOverTest, TheDialogOpensOnceAndItsYesOpensTheStockWindow) {
  player().stock = {{1, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}};
  onGrill();
  windows().stock().stockOver();
  windows().stock().stockOver();
  EXPECT_TRUE(windows().stock().dialogOpen());
  EXPECT_EQ(activeButtons("bt_stock_over1"), 1);
  EXPECT_TRUE(textShown("在庫が一杯です。\n整理してください！"));
  tap(W * 0.35f, H * 0.58f);
  EXPECT_FALSE(windows().stock().dialogOpen());
  EXPECT_EQ(activeButtons("bt_stock_over1"), 0);
  EXPECT_EQ(windows().current(), GrillWindow::stock);
}

TEST_F(StockOverTest, YesWithTheItemWindowOpenOnlyClosesTheDialog) {
  player().stock = {{1, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}};
  onGrill();
  windows().open(GrillWindow::items);
  wait(220);
  windows().stock().stockOver();
  tap(W * 0.35f, H * 0.58f);
  EXPECT_FALSE(windows().stock().dialogOpen());
  EXPECT_EQ(windows().current(), GrillWindow::items);
  EXPECT_FALSE(textShown("在庫が一杯です。\n整理してください！"));
}

TEST_F(StockOverTest, NoClosesTheDialog) {
  player().stock = {{1, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}};
  onGrill();
  windows().stock().stockOver();
  tap(W * 0.65f, H * 0.58f);
  EXPECT_FALSE(windows().stock().dialogOpen());
  EXPECT_EQ(windows().current(), GrillWindow::none);
}

}  // namespace
}  // namespace kp
