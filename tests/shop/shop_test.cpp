// The shop: its rules on plain save records, the screen through the game screen's own touch
// routing, a purchase cut short by a kill at every write step, and a visit through the headless
// driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../data/disk_fakes.h"
#include "data/save_store.h"
#include "platform/headless/headless_services.h"
#include "services/store_settings.h"
#include "shop/proc_shop.h"
#include "shop/shop_rules.h"
#include "support/game_screen_fixture.h"
#include "support/run_driver.h"
#include "support/store_fixture.h"

namespace kp {
namespace {

using shop::Offer;

// Every test builds its own save, sets the few records its case depends on, acts, and reads the
// records back, so no state passes from one test to the next. The rule tests stay in memory and
// ask answerFor what a good would say and buy what it would change. The screen tests press buttons
// by identifier or tap at a position, then compare live records, shown pictures and the JSON the
// store wrote. The order matters there: records must be in place before the shop is entered or a
// good is tapped, since that is when the screen works out what to show and offer.
constexpr std::int64_t kNow = 1'800'000'000;

// A fresh save as the first run writes it, with its catalogues.
data::SaveData freshSave() {
  platform::MemFiles files;
  data::SaveStore store(files, [](std::string_view) {});
  store.traceSaves = false;
  store.startUp(kNow);
  // Returning by value copies the records out of the store, which dies with its files here, so a
  // caller can change its save without touching a store.
  return store.data;
}

// --- Rules.

TEST(ShopRules, ANewGameCanBuyFlavoursOneToThreeAndLevelOneEquipmentOnly) {
  data::SaveData d = freshSave();
  // Plenty of money, so that a refusal below can come only from the lock and not from the price.
  d.player.money = 10'000'000;
  for (int category = 1; category <= 3; ++category) {
    EXPECT_TRUE(shop::owned(d, category, 1));
    EXPECT_TRUE(shop::inUse(d, category, 1));
    for (int level = 2; level <= 3; ++level) {
      EXPECT_TRUE(shop::locked(d, category, level)) << category << " " << level;
      EXPECT_EQ(shop::answerFor(d, category, level).text, "まだ買えません。");
      EXPECT_EQ(shop::answerFor(d, category, level).offer, Offer::none);
    }
  }
  for (int flavour = 1; flavour <= 6; ++flavour) {
    const shop::Answer a = shop::answerFor(d, shop::kFlavours, flavour);
    // Both sides are bools, so one line checks both directions: flavour 3 must be offered for sale
    // and flavour 4 must not.
    EXPECT_EQ(a.offer == Offer::buy, flavour <= 3) << flavour;
    EXPECT_EQ(shop::locked(d, shop::kFlavours, flavour), flavour > 3) << flavour;
    if (flavour > 3) {
      EXPECT_EQ(a.text, "まだ買えません。");
    }
  }
}

TEST(ShopRules, DerozeAnswersEveryCaseOfEveryCategory) {
  struct Case {
    const char* what;
    std::function<void(data::SaveData&)> setup;
    int category, good;
    std::string text;
    Offer offer;
  };
  // The returned lambda holds its own copy of the amount, so it stays valid inside the table's
  // std::function.
  const auto money = [](std::int64_t m) { return [m](data::SaveData& d) { d.player.money = m; }; };
  const Case cases[] = {
      {"equipment locked", money(1'000'000), 2, 2, "まだ買えません。", Offer::none},
      {"equipment affordable",
       [](data::SaveData& d) {
         d.player.money = 15000;
         // Flag 37 opens this good. The row above has far more money but not the flag, and is told
         // that the good is locked.
         d.flags.at1(37) = true;
       },
       2, 2, "しちりんを購入しますか？", Offer::buy},
      {"equipment too dear",
       [](data::SaveData& d) {
         d.player.money = 14999;
         // The flag takes the lock away, so the refusal must come from the money.
         d.flags.at1(42) = true;
       },
       3, 2, "お金が足りません。", Offer::none},
      {"equipment in use", money(0), 1, 1, "この屋台を設置中です。", Offer::none},
      {"equipment owned, not in use",
       [](data::SaveData& d) {
         // The yaki record is indexed by category, then level, and equ holds the level in use per
         // category. With level 2 in use, level 1, which a fresh save already owns, is no longer
         // in use and becomes an offer to change.
         d.yaki[3][2] = true;
         d.player.equ.at1(3) = 2;
       },
       3, 1, "箱セットを変更しますか？", Offer::change},
      {"flavour locked", money(1'000'000), 4, 6, "まだ買えません。", Offer::none},
      {"flavour affordable", money(150), 4, 1, "小豆餡", Offer::buy},
      {"flavour too dear", money(299), 4, 2, "香りが強い\nお金が足りません。", Offer::none},
      {"item affordable", [](data::SaveData& d) { d.player.koban = 1; }, 5, 4,
       "来客が増え、\n売れ行きも増える", Offer::buy},
      {"item with no koban", [](data::SaveData& d) { d.player.koban = 0; }, 5, 1,
       "くるぽんがすべて\nベストタイミングになる\n小判が足りません。", Offer::none},
      {"slot too dear", [](data::SaveData& d) { d.player.koban = 4; }, 6, 2,
       "売り場の枠を増やす\n小判が足りません。", Offer::none},
      {"exchange affordable", [](data::SaveData& d) { d.player.koban = 25; }, 7, 3,
       "小判と\n所持金180000を\n交換します", Offer::buy},
  };
  for (const Case& c : cases) {
    // A fresh save per row keeps one row's money and flags out of the next.
    data::SaveData d = freshSave();
    c.setup(d);
    const shop::Answer a = shop::answerFor(d, c.category, c.good);
    EXPECT_EQ(a.text, c.text) << c.what;
    EXPECT_EQ(a.offer, c.offer) << c.what;
    // pleased() must agree with the offer: true for buy and for change, false for none.
    EXPECT_EQ(a.pleased(), c.offer != Offer::none) << c.what;
  }
}

TEST(ShopRules, EachPurchaseChangesItsRecordsAndNamesTheirKeys) {
  using data::Key;
  struct Case {
    int category, good;
    std::function<bool(const data::SaveData&)> changed;
    // The records the purchase touched. The set is compared whole, so a key too many fails as well
    // as one too few; flags belongs only to the row that sets a flag.
    data::KeySet keys;
  };
  const Case cases[] = {
      {1,
       3,
       [](const data::SaveData& d) { return d.flags.at1(9) && d.player.money == 800'000; },
       {Key::player, Key::yaki, Key::flags}},
      {2,
       2,
       [](const data::SaveData& d) { return d.yaki.at(2).at(2) && d.player.equ.at1(2) == 2; },
       {Key::player, Key::yaki}},
      {4,
       5,
       [](const data::SaveData& d) { return d.zairyo.aji.at(5) == 1; },
       {Key::player, Key::zairyo}},
      {5,
       2,
       [](const data::SaveData& d) { return d.item.at1(2) == 1 && d.player.koban == 99; },
       {Key::player, Key::item}},
      {6, 1, [](const data::SaveData& d) { return d.player.stockNum == 4; }, {Key::player}},
      {6, 2, [](const data::SaveData& d) { return d.player.yataiNum == 3; }, {Key::player}},
      {7,
       2,
       [](const data::SaveData& d) { return d.player.money == 1'030'000 && d.player.koban == 95; },
       {Key::player}},
  };
  for (const Case& c : cases) {
    data::SaveData d = freshSave();
    // Round amounts make the price readable from what is left: 1'000'000 down to 800'000 is a
    // price of 200'000, and exchange 2 turns 5 koban into 30'000, leaving 95 and 1'030'000.
    d.player.money = 1'000'000;
    d.player.koban = 100;
    // buy does not look at the lock: level 3 of category 1 and flavour 5 are locked in a fresh
    // save, yet both rows must succeed. The lock shows in answerFor, so a caller has to ask there
    // first.
    const auto bought = shop::buy(d, c.category, c.good);
    ASSERT_TRUE(bought) << c.category << " " << c.good;
    EXPECT_TRUE(c.changed(d)) << c.category << " " << c.good;
    EXPECT_EQ(bought->keys, c.keys) << c.category << " " << c.good;
  }
  data::SaveData d = freshSave();
  // Packs are paid for through the purchase service, not from the save's money or koban, so buy
  // returns nothing for them.
  EXPECT_FALSE(shop::buy(d, shop::kPacks, 1));
}

// --- The screen.

struct ShopFixture : test::StoreFixture {
  explicit ShopFixture(const std::function<void(data::SaveData&)>& setup = {},
                       const StateEntry& mode = {}) {
    for (int pack = 1; pack <= 3; ++pack)
      t.textures.sizes["image/shop/8/" + std::to_string(pack) + ".png"] = {180, 180};
    // Flag 4 records that the first-visit talk has been shown; without it the talk would come up
    // over the shop. It is set before setup runs so that a test can clear it again.
    data().flags.at1(4) = true;
    if (setup) setup(data());
    make().initDraw(GameState::shop, mode);
    // Forget the writes made while starting and entering, leaving only those that a test's own
    // touches cause.
    files.writes.clear();
  }
  nlohmann::json disk(const std::string& key) {
    // The last argument keeps the parser from throwing: text that is not JSON comes back as a
    // discarded value.
    return nlohmann::json::parse(files.docs[key], nullptr, false);
  }
  ShopScreen& screen() { return *controller().screenAs<ShopScreen>(GameState::shop); }
  bool tapGood(int category, int good) {
    return press("bt_shop_sale_" + std::to_string(category) + "_" + std::to_string(good));
  }
  // The centre of the first active button with that identifier, even one out of sight.
  const Button* button(const std::string& id) {
    // The stack keeps ownership of the button, so use the pointer only while the button is still
    // there. The result is null when no such button is left.
    for (const auto& b : gm->bt->stack())
      if (b->id == id && !b->removed()) return b.get();
    return nullptr;
  }
};

TEST(ShopScreen, BuyingStallLevelTwoEquipsItAtOnceAndMovesTheMarkAndTheFrame) {
  ShopFixture f([](data::SaveData& d) {
    d.player.money = 30000;
    d.flags.at1(32) = true;
  });
  EXPECT_EQ(f.shown("image/shop/sumi.png"), 0);
  EXPECT_EQ(f.shown("image/shop/lock.png"), 1);  // level 3
  ASSERT_TRUE(f.tapGood(1, 2));
  EXPECT_EQ(f.screen().balloonText(), "屋台を購入しますか？");
  ASSERT_TRUE(f.screen().buyOffered());
  // Copy the position now: the purchase removes this button, and the later tap needs the place
  // where it stood.
  const float buyX = f.button("bt_buy")->x, buyY = f.button("bt_buy")->y;
  ASSERT_TRUE(f.press("bt_buy"));

  // A reference to the live records, so the checks after the later change of stall see the new
  // values too.
  const auto& d = f.data();
  EXPECT_EQ(d.player.money, 0);
  EXPECT_EQ(d.player.equ.at1(1), 2);
  EXPECT_TRUE(d.yaki.at(1).at(2));
  EXPECT_TRUE(d.flags.at1(8));
  EXPECT_TRUE(f.played("sound/buy.wav"));
  EXPECT_EQ(f.screen().balloonText(), "購入しました");
  // On disk together.
  EXPECT_EQ(f.disk("player")["equ"][0], 2);
  EXPECT_EQ(f.disk("yaki")["1"]["2"], true);
  // at1 counts from one and the JSON array from zero: index 7 is flag 8, just as equ[0] is at1(1).
  EXPECT_EQ(f.disk("flags")[7], true);
  const std::size_t writes = f.files.writes.size();
  // The owned mark on level 1, the frame on level 2.
  EXPECT_EQ(f.shown("image/shop/sumi.png"), 1);
  const Button* level2 = f.button("bt_shop_sale_1_2");
  bool framed = false;
  std::vector<platform::DrawItem> items;
  // Look for the frame among the items the stage draws. It is on level 2 when that button's x lies
  // between the picture's left and right edges.
  f.t.stage.collect(items);
  for (const auto& item : items)
    if (const auto* img = dynamic_cast<const platform::Image*>(item.object);
        img && img->asset() == "image/mochitsuki/select/select.png")
      framed = img->contentBounds().xMin < level2->x && img->contentBounds().xMax > level2->x;
  EXPECT_TRUE(framed);

  // The buy button is gone: the same place answers nothing, and buying again needs a tap.
  EXPECT_FALSE(f.screen().buyOffered());
  // Tapped by position, because there is no longer a button to press by identifier.
  f.tap(buyX, buyY);
  EXPECT_EQ(f.files.writes.size(), writes);
  EXPECT_EQ(f.data().player.money, 0);
  EXPECT_EQ(f.screen().balloonText(), "購入しました");

  ASSERT_TRUE(f.tapGood(1, 1));
  EXPECT_EQ(f.screen().balloonText(), "屋台を変更しますか？");
  ASSERT_TRUE(f.press("bt_yes"));
  EXPECT_EQ(d.player.equ.at1(1), 1);
  EXPECT_EQ(f.screen().balloonText(), "この屋台を設置中です。");
  EXPECT_FALSE(f.screen().changeOffered());
  EXPECT_EQ(f.disk("player")["equ"][0], 1);
}

TEST(ShopScreen, ExchangingTwentyFiveKobanAddsOneHundredEightyThousand) {
  ShopFixture f([](data::SaveData& d) { d.player.koban = 25; }, ShopEntry::exchange);
  EXPECT_EQ(f.screen().shopTab(), shop::kExchange);
  const std::int64_t before = f.data().player.money;
  ASSERT_TRUE(f.tapGood(7, 3));
  ASSERT_TRUE(f.press("bt_buy"));
  EXPECT_EQ(f.data().player.money, before + 180000);
  EXPECT_EQ(f.data().player.koban, 0);
  EXPECT_TRUE(f.controller().kobanRolling());
  // The records changed at once, as checked above; what still runs is the rolling koban, which
  // must come to rest within 200 frames.
  for (int i = 0; i < 200; ++i) f.frame();
  EXPECT_FALSE(f.controller().kobanRolling());
  EXPECT_EQ(f.disk("player")["money"], before + 180000);
}

TEST(ShopScreen, TouchesDuringTheTabSlideDoNothing) {
  ShopFixture f;
  ASSERT_TRUE(f.press("bt_bigtab_4"));
  EXPECT_EQ(f.screen().shopTab(), shop::kSlots);
  // At 450 the slide is still running, so the next two presses must change nothing although press
  // itself returns true. After 100 more the same small tab answers.
  f.wait(450);
  ASSERT_TRUE(f.press("bt_smalltab_5"));
  ASSERT_TRUE(f.press("bt_yakihe"));
  EXPECT_EQ(f.screen().shopTab(), shop::kSlots);
  EXPECT_EQ(f.controller().state(), GameState::shop);
  f.wait(100);
  ASSERT_TRUE(f.press("bt_smalltab_5"));
  EXPECT_EQ(f.screen().shopTab(), shop::kExchange);
  // Big tabs 2 and 3 have no small tabs to slide and hold nothing.
  f.wait(600);
  ASSERT_TRUE(f.press("bt_bigtab_2"));
  ASSERT_TRUE(f.press("bt_bigtab_3"));
  EXPECT_EQ(f.screen().shopTab(), shop::kItems);
}

TEST(ShopScreen, EntryModesAndPagesShowTheirGoods) {
  struct Case {
    StateEntry mode;
    int category, page;
    std::vector<int> goods;
  };
  // An empty mode opens category 1. Pages count from zero, so itemsPage2 is page 1.
  const Case cases[] = {{{}, 1, 0, {1, 2, 3}},
                        {ShopEntry::slots, 6, 0, {1, 2}},
                        {ShopEntry::itemsPage2, 5, 1, {4, 5}},
                        {ShopEntry::packs, 8, 0, {1, 2, 3}},
                        {ShopEntry::exchange, 7, 0, {1, 2, 3}}};
  for (const Case& c : cases) {
    ShopFixture f({}, c.mode);
    EXPECT_EQ(f.screen().shopTab(), c.category) << entryName(c.mode);
    EXPECT_EQ(f.screen().page(), c.page) << entryName(c.mode);
    // Goes through all goods of the category, not just the expected ones, so that a good showing
    // on the wrong page fails too.
    for (int good = 1; good <= shop::goodsIn(f.data(), c.category); ++good) {
      const std::string picture =
          "image/shop/" + std::to_string(c.category) + "/" + std::to_string(good) + ".png";
      const bool expected = std::find(c.goods.begin(), c.goods.end(), good) != c.goods.end();
      EXPECT_EQ(f.shown(picture) > 0, expected) << entryName(c.mode) << " " << good;
    }
  }
  // The items' pages: forward, then back.
  ShopFixture f;
  f.wait(600);
  ASSERT_TRUE(f.press("bt_bigtab_3"));
  EXPECT_EQ(f.activeButtons("bt_left"), 0);
  ASSERT_TRUE(f.press("bt_right"));
  EXPECT_EQ(f.screen().page(), 1);
  EXPECT_EQ(f.activeButtons("bt_right"), 0);
  EXPECT_EQ(f.activeButtons("bt_shop_sale_5_1"), 0);
  ASSERT_TRUE(f.tapGood(5, 5));
  ASSERT_TRUE(f.press("bt_left"));
  EXPECT_EQ(f.screen().page(), 0);
  // The selection outlives the page: its buy button still acts on the pestle.
  f.data().player.koban = 1;
  // The koban is given before this tap, because the tap decides whether a buy button appears.
  ASSERT_TRUE(f.tapGood(5, 1));
  ASSERT_TRUE(f.press("bt_right"));
  ASSERT_TRUE(f.press("bt_buy"));
  EXPECT_EQ(f.data().item.at1(1), 1);
}

TEST(ShopScreen, APackStartsItsPurchaseBehindTheShade) {
  ShopFixture f({}, ShopEntry::packs);
  const float x = metrics::W / 2, y = 330 * metrics::s;
  f.tap(x, y);
  // The list counts from zero, so index 1 is the second pack, the one in the middle of the screen.
  const std::string six(store_settings::kGoogleProductList[1]);
  EXPECT_EQ(f.service->pending(), six);
  EXPECT_TRUE(f.controller().purchaseShadeShown());
  // Nothing answers while the shade is up, not even a second pack.
  ASSERT_TRUE(f.press("bt_yakihe"));
  // Run a frame before looking, so that a change of state put off until then would be noticed.
  f.frame();
  EXPECT_EQ(f.controller().state(), GameState::shop);
  f.tap(metrics::W * 0.2f, y);
  EXPECT_EQ(f.service->pending(), six);
  // The outcome takes three steps: the service answers, deliver passes it on, and a frame lets the
  // screen act. Even a cancelled purchase ends in an alert.
  ASSERT_TRUE(f.service->answer(platform::PurchaseState::cancelled));
  f.deliver();
  f.frame();
  // The shade goes with the outcome's alert.
  EXPECT_TRUE(f.controller().purchaseShadeShown());
  ASSERT_TRUE(f.alerts.answer(1));
  EXPECT_FALSE(f.controller().purchaseShadeShown());
}

TEST(ShopScreen, TheFirstVisitShowsTheShopTalkOnce) {
  ShopFixture f([](data::SaveData& d) { d.flags.at1(4) = false; });
  // The flag is already set again once the shop has been entered, which keeps the talk from
  // returning on the next visit.
  EXPECT_TRUE(f.data().flags.at1(4));
  EXPECT_EQ(f.controller().talk()->helpNow().number, 6);
  EXPECT_NE(f.controller().talk()->input(), talk::kNone);
  f.tap(10, 10);
  EXPECT_EQ(f.controller().talk()->input(), talk::kNone);
}

TEST(ShopScreen, UnderTheHomePageNoTabOrGoodAnswersAndAfterItTheChosenTabsStayChosen) {
  ShopFixture f;
  ShopScreen& shop = f.screen();
  shop.deactivate();
  for (const char* id : {"bt_bigtab_2", "bt_bigtab_4", "bt_smalltab_2", "bt_shop_sale_1_1"})
    EXPECT_EQ(f.activeButtons(id), 0) << id;
  shop.reactivate();
  // Reactivating must not wake every button: the chosen tabs stay without an active one, while
  // their neighbours answer again.
  EXPECT_EQ(f.activeButtons("bt_bigtab_1"), 0);
  EXPECT_EQ(f.activeButtons("bt_smalltab_1"), 0);
  EXPECT_EQ(f.activeButtons("bt_smalltab_4"), 0);
  for (const char* id : {"bt_bigtab_2", "bt_smalltab_2", "bt_shop_sale_1_3"})
    EXPECT_EQ(f.activeButtons(id), 1) << id;
  EXPECT_EQ(f.activeButtons("bt_shop_sale_4_1"), 0);
}

// A purchase changes money and the good in different files: a kill at any write step of it
// leaves both as before or both as after.
TEST(ShopScreen, AKillDuringAPurchaseNeverTakesTheMoneyWithoutTheGood) {
  int die = 0;
  // Each pass starts on a new disk and dies one write step later than the last, until a purchase
  // gets through without dying.
  for (bool done = false; !done; ++die) {
    testing::PowerCutFiles disk;
    {
      // Writes the first save and closes, so that the store under test opens an existing one.
      data::SaveStore first(disk, [](std::string_view) {});
      first.traceSaves = false;
      first.startUp(kNow);
    }
    ShopFixture f;
    // Replaces the fixture's own store, so the money and flag have to be set again below, and the
    // shop shown again, on the records of this disk.
    f.gm->saveStore = std::make_shared<data::SaveStore>(disk, [](std::string_view) {});
    f.gm->saveStore->traceSaves = false;
    f.gm->saveStore->startUp(kNow);
    f.data().player.money = 200;
    f.data().flags.at1(4) = true;
    f.gm->saveStore->commit({data::Key::player, data::Key::flags});
    f.controller().showState(GameState::shop, {});
    ASSERT_TRUE(f.press("bt_bigtab_2"));
    ASSERT_TRUE(f.tapGood(4, 1));
    // Count from here, so that step 0 is the purchase's own first write and not one of the
    // setup's.
    disk.steps = 0;
    disk.dieAtStep = die;
    ASSERT_TRUE(f.press("bt_buy"));
    done = !disk.dead();

    platform::MemFiles after;
    // Restart from what the kill left behind, in new files that do not die.
    after.docs = disk.afterKill();
    data::SaveStore restart(after, [](std::string_view) {});
    restart.traceSaves = false;
    restart.startUp(kNow + 1);
    const auto& p = restart.data.player;
    // A missing entry counts as 0, which matches neither accepted outcome, so it fails the check
    // instead of throwing from at().
    const std::int64_t anko =
        restart.data.zairyo.aji.contains(1) ? restart.data.zairyo.aji.at(1) : 0;
    const bool before = p.money == 200 && anko == 1;
    // The flavour costs 150, so 200 becomes 50, and the one anko of a fresh save becomes two.
    const bool bought = p.money == 50 && anko == 2;
    EXPECT_TRUE(before || bought) << "killed at step " << die << ": money " << p.money << ", anko "
                                  << anko;
    if (done) {
      // Without this, a purchase that wrote nothing at all would pass as "before".
      EXPECT_TRUE(bought);
    }
  }
  // die now equals the number of passes, so more than 3 means at least three kills besides the
  // pass that completed.
  EXPECT_GT(die, 3);
}

// --- Through the driver.

TEST(ShopDriver, FromTheMoneyBarToAnExchangeAndAFlavour) {
  test::DriverRun run("shop-visit");
  // A first run only to have the program write its save files, which are then edited as JSON.
  ASSERT_EQ(run.run("frames 120\nquit\n"), 0) << run.text("stderr.txt");
  auto player = run.json("data/player");
  player["state"] = 10;  // past the story's requests: none comes to talk over the visit
  // Too little for the flavour at 450: it can be bought only if the exchange before it has paid
  // out its 30000.
  player["money"] = 100;
  player["koban"] = 6;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next run reads it.
  std::ofstream(run.dir / "data/player") << player.dump();
  ASSERT_EQ(run.run(R"(
frames 100
tap 160 240
frames 40
tap 60 470
frames 10
dump $D/shop.json
tap 20 20
press bt_shop_sale_7_2
press bt_buy
frames 120
press bt_bigtab_2
frames 40
press bt_shop_sale_4_3
press bt_buy
dump $D/bought.json
kill
)"),
            0)
      << run.text("stderr.txt");
  const auto shopDump = run.json("shop.json");
  EXPECT_EQ(shopDump["game"]["state"], "shop");
  bool talk = false;
  for (const auto& t : shopDump["texts"])
    talk = talk || t["text"] ==
                       "ここでは アイテムの\nほかにも そうびの\nレベルアップも\nできちゃいますよ！";
  EXPECT_TRUE(talk);
  const auto bought = run.json("bought.json");
  int buys = 0;
  // Each comparison adds 0 or 1, which counts how often the sound was played.
  for (const auto& s : bought["sounds"]) buys += s == "sound/buy.wav";
  EXPECT_EQ(buys, 2);
  // The script ends in a kill, so these files hold only what had been written by then.
  const auto saved = run.json("data/player");
  EXPECT_EQ(saved["money"], 100 + 30000 - 450);
  EXPECT_EQ(saved["koban"], 1);
  EXPECT_EQ(run.json("data/zairyo")["2"]["3"], 1);
  // Index 3 is flag 4: the talk seen in the first dump was recorded as shown.
  EXPECT_EQ(run.json("data/flags")[3], true);
}

}  // namespace
}  // namespace kp
