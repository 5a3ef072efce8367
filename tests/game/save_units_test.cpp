// Every action of the game screen that changes several keys writes them as one unit, at the
// moment of the action: whatever state a kill leaves the documents directory in while the action
// writes, a restart finds all of the action's changes or none of them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "data/data_kurupon.h"
#include "data/save_store.h"
#include "grill/grill_rules.h"
#include "grill/proc_game_yaki.h"
#include "stall/proc_yatai.h"
#include "stall/yatai_layout.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

using data::Key;
using platform::TouchPhase;

constexpr Key kGameKeys[] = {Key::player, Key::flags, Key::note,   Key::kurupon, Key::yatai,
                             Key::moto,   Key::yaki,  Key::zairyo, Key::item};

bool sameKey(const data::SaveData& a, const data::SaveData& b, Key key) {
  switch (key) {
    case Key::player:
      return a.player == b.player;
    case Key::flags:
      return a.flags == b.flags;
    case Key::note:
      return a.note == b.note;
    case Key::kurupon:
      return a.kurupon == b.kurupon;
    case Key::yatai:
      return a.yatai == b.yatai;
    case Key::moto:
      return a.moto == b.moto;
    case Key::yaki:
      return a.yaki == b.yaki;
    case Key::zairyo:
      return a.zairyo == b.zairyo;
    case Key::item:
      return a.item == b.item;
    default:
      return true;
  }
}

// A creature of `kind` placed an hour ago as the grill places it, now in `state` for hours
// more.
data::GrillSlot cooking(std::int64_t now, int state, int kind = 1) {
  data::GrillSlot slot;
  const data::KpData kp = data::buildKpData();
  grill::placeSeed(slot, kind, *data::kindRecord(kp, kind), now - 3600,
                   [](int lo, int) { return lo; });
  slot.state = state;
  for (int k = state + 1; k <= 6; ++k) slot.time[k] = static_cast<double>(now + 3600 * k);
  return slot;
}

struct Units : test::ScreenFixture {
  data::SaveData before;

  std::int64_t now() const { return t.clock.wallSeconds(); }
  // What a restart finds on these files.
  data::SaveData restart(const std::map<std::string, std::string>& docs) const {
    platform::MemFiles disk;
    disk.docs = docs;
    data::SaveStore store(disk, [](std::string_view) {});
    store.traceSaves = false;
    store.startUp(now());
    return store.data;
  }
  // The files hold the game as it is; from here on every state they pass through is kept.
  void prepare() {
    data::KeySet all;
    for (Key k : kGameKeys) all.add(k);
    gm->saveStore->commit(all);
    before = restart(files.docs);
    files.states.clear();
    files.keepStates = true;
  }
  // Every state the files passed through restarts as before or as after, and after holds the
  // action's keys as the game has them.
  void expectOneUnit(const std::string& action, std::initializer_list<Key> keys) {
    files.keepStates = false;
    const data::SaveData after = restart(files.docs);
    EXPECT_FALSE(after == before) << action << ": nothing was written";
    for (Key k : keys)
      EXPECT_TRUE(sameKey(after, data(), k)) << action << ": " << keyName(k) << " not written";
    for (std::size_t i = 0; i < files.states.size(); ++i) {
      const data::SaveData mid = restart(files.states[i]);
      EXPECT_TRUE(mid == before || mid == after)
          << action << ": a kill after write step " << i + 1 << " leaves half the action";
    }
  }

  GrillScreen& grill() { return *gsm->screenAs<GrillScreen>(GameState::yaki); }
  StallScreen& stall() { return *gsm->screenAs<StallScreen>(GameState::yatai); }
  void onState(GameState state) { make().initDraw(state); }
  // A finger put down on the creature of a slot.
  void touchSlot(int n) {
    const auto& v = grill().view(data::Slot::fromOneBased(n));
    ASSERT_TRUE(v.main);
    const float h = v.main->height() * v.main->yScale;
    touch(TouchPhase::began, v.main->x, v.main->y - 0.3f * h);
    touch(TouchPhase::ended, v.main->x, v.main->y - 0.3f * h);
  }
  void useItem(int n) {
    windows().item().itemCheck(n);
    windows().item().iuWindowClose(1);
  }
};

TEST(SaveUnits, EveryActionThatChangesSeveralKeysWritesThemAsOneUnitAtOnce) {
  const stall::Layout lay;
  struct Case {
    const char* action;
    std::function<void(Units&)> setUp;
    std::function<void(Units&)> act;
    std::initializer_list<Key> keys;
  };
  const Case cases[] = {
      {"collecting at the best moment, a discovery",
       [](Units& f) {
         f.data().kurupon.at1(6) = cooking(f.now(), 4);
         f.onState(GameState::yaki);
       },
       [](Units& f) { f.touchSlot(6); },
       {Key::kurupon, Key::player, Key::note, Key::flags}},
      {"collecting kind 5 when kind 4 is known: the rice flour",
       [](Units& f) {
         f.data().kurupon.at1(6) = cooking(f.now(), 4, 5);
         f.data().note[4] = {{1, 0}, 1};
         f.onState(GameState::yaki);
       },
       [](Units& f) { f.touchSlot(6); },
       {Key::kurupon, Key::player, Key::note, Key::flags, Key::zairyo}},
      {"clearing a burnt creature",
       [](Units& f) {
         f.data().kurupon.at1(6) = cooking(f.now(), 7);
         f.onState(GameState::yaki);
       },
       [](Units& f) { f.touchSlot(6); },
       {Key::kurupon, Key::player, Key::note}},
      {"a seed placed, then a creature collected",
       [](Units& f) {
         f.data().kurupon.at1(6) = cooking(f.now(), 4);
         f.data().moto[1].num = 3;
         f.onState(GameState::yaki);
       },
       [](Units& f) {
         f.grill().yakiStart(1, 0);
         f.touchSlot(6);
       },
       {Key::kurupon, Key::moto, Key::player, Key::note}},
      {"a seed placed, written by the schedule",
       [](Units& f) {
         f.data().moto[1].num = 3;
         f.onState(GameState::yaki);
       },
       [](Units& f) {
         f.grill().yakiStart(1, 0);
         f.frame();
         f.t.clock.setWall(f.now() + 11);
         f.frame();
       },
       {Key::kurupon, Key::moto}},
      {"a seed placed, then the stall",
       [](Units& f) {
         f.data().flags.at1(2) = true;
         f.data().moto[1].num = 3;
         f.onState(GameState::yaki);
       },
       [](Units& f) {
         f.grill().yakiStart(1, 0);
         f.gsm->showState(GameState::yatai);
       },
       {Key::kurupon, Key::moto}},
      {"a seed placed, then the scene's end",
       [](Units& f) {
         f.data().moto[1].num = 3;
         f.onState(GameState::yaki);
       },
       [](Units& f) {
         f.grill().yakiStart(1, 0);
         f.gsm->saveAll();
       },
       {Key::kurupon, Key::moto}},
      {"the fan",
       [](Units& f) {
         f.data().item.at1(1) = 1;
         f.data().kurupon.at1(6) = cooking(f.now(), 1);
         f.onState(GameState::yaki);
       },
       [](Units& f) { f.useItem(1); },
       {Key::item, Key::kurupon}},
      {"the sauce",
       [](Units& f) {
         f.data().item.at1(2) = 1;
         f.data().kurupon.at1(6) = cooking(f.now(), 2);
         f.onState(GameState::yaki);
       },
       [](Units& f) { f.useItem(2); },
       {Key::item, Key::kurupon}},
      {"the booster",
       [](Units& f) {
         f.data().item.at1(3) = 1;
         f.onState(GameState::yaki);
       },
       [](Units& f) { f.useItem(3); },
       {Key::item, Key::player}},
      {"a unit onto the stall",
       [](Units& f) {
         f.data().flags.at1(2) = true;
         f.player().stock = {{1, 2, 3}};
         f.onState(GameState::yatai);
       },
       [&lay](Units& f) { f.drag(lay.thumbX(1), lay.stockRowY(), 160, 300); },
       {Key::yatai, Key::player}},
      {"a unit back into the stock",
       [](Units& f) {
         f.data().flags.at1(2) = true;
         f.data().yatai.kurupon.push(data::StockEntry{1, 2, 3});
         f.data().yatai.state = 1;
         f.data().yatai.nTime = f.now() + 9;
         f.onState(GameState::yatai);
       },
       [&lay](Units& f) { f.drag(lay.thumbX(1), lay.stallRowY(), 160, lay.stockRowY()); },
       {Key::yatai, Key::player}},
      {"the megaphone",
       [](Units& f) {
         f.data().flags.at1(2) = true;
         f.data().item.at1(4) = 1;
         f.onState(GameState::yatai);
       },
       [](Units& f) {
         f.press("bt_yatai_mega");
         f.press("bt_yatai_mega_yes");
       },
       {Key::item, Key::player, Key::yatai}},
      {"the pestle",
       [](Units& f) {
         f.data().item.at1(5) = 1;
         f.onState(GameState::mochitsuki);
       },
       [](Units& f) {
         f.press("bt_tsuki_kine");
         f.press("bt_tsuki_kine_yes");
       },
       {Key::item, Key::player}},
  };
  for (const Case& c : cases) {
    Units f;
    c.setUp(f);
    f.prepare();
    c.act(f);
    f.expectOneUnit(c.action, c.keys);
  }
}

// A sale is found by letting customers come until one buys; only the frame of the sale is judged.
TEST(SaveUnits, ASaleAtTheStallAndOnTheGrillWritesTheStallAndTheMoneyAsOneUnit) {
  for (const GameState where : {GameState::yatai, GameState::yaki}) {
    Units f;
    f.data().flags.at1(2) = true;
    f.player().yataiNum = 4;
    for (int kind : {1, 3, 4, 5}) f.data().yatai.kurupon.push(data::StockEntry{kind, 2, 10});
    f.data().yatai.state = 1;
    f.data().yatai.nTime = f.now() + 9;
    f.onState(where);
    bool sold = false;
    for (int tries = 0; tries < 50 && !sold; ++tries) {
      const std::int64_t money = f.player().money;
      if (where == GameState::yatai) {
        stall::Customer buyer;
        buyer.position = stall::kStallPosition;
        buyer.speed = 0;
        buyer.wait = 1;
        f.stall().putCustomer(1, buyer);
      } else {
        f.data().yatai.nTime = f.now() - 1;
      }
      f.prepare();
      f.frame();
      sold = f.player().money != money;
      if (sold)
        f.expectOneUnit(where == GameState::yatai ? "a sale at the stall" : "a sale on the grill",
                        {Key::yatai, Key::player});
    }
    EXPECT_TRUE(sold) << stateName(where);
  }
}

// A delivery takes the stock, empties the slot and pays at once: a kill at any step of its write
// finds all of that or none of it, whichever way the random reward was drawn, and a main
// delivery's flags and state with it before its closing scene starts.
TEST(SaveUnits, ADeliveryWritesStockSlotRewardAndTimerAsOneUnit) {
  const auto deliver = [](Units& f, int slot) {
    const std::string n = std::to_string(slot);
    ASSERT_TRUE(f.press("bt_onegai"));
    ASSERT_TRUE(f.press("bt_onegai_detail_" + n));
    ASSERT_TRUE(f.press("bt_onegai_result_" + n));
  };
  std::set<std::string> ways;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Units f;
    f.t.random.seed(seed);
    f.player().stock = {{3, 2, 4}, {3, 2, 9}};
    f.player().onegai.at1(1) = data::OnegaiEntry::random(2, "3_2", 8);
    f.onState(GameState::yaki);
    f.prepare();
    deliver(f, 1);
    f.expectOneUnit("a random delivery, seed " + std::to_string(seed), {Key::player});
    // The sheet and the message that follow only show what is written.
    f.wait(1600);
    const data::SaveData written = f.restart(f.files.docs);
    for (Key k : {Key::player, Key::zairyo, Key::item})
      EXPECT_TRUE(sameKey(written, f.data(), k)) << keyName(k) << " changed after the delivery";
    const data::SaveData& d = f.data();
    ways.insert(d.player.money > 0 ? "money" : d.item == data::Items{} ? "flavours" : "items");
  }
  EXPECT_EQ(ways.size(), 3u) << "every way of paying was written";
  for (int n = 1; n <= 7; ++n) {
    Units f;
    const int kinds[] = {1, 7, 11, 24, 26, 27, 25};
    f.player().state = n + 3;
    f.data().flags.at1(3) = true;
    f.player().stock = {{kinds[n - 1], 2, 10}};
    f.player().onegai.at1(1) = data::OnegaiEntry::mainRequest(n, 1);
    f.onState(GameState::yaki);
    f.prepare();
    deliver(f, 1);
    f.expectOneUnit("main delivery " + std::to_string(n),
                    {Key::player, Key::flags, Key::zairyo, Key::item});
  }
}

// Feeding deroze through the stock window: the units eaten and her reward together.
TEST(SaveUnits, FeedingDerozeWritesThePlayerAndTheItemsAsOneUnit) {
  Units f;
  f.data().flags.at1(1) = true;
  f.player().stock = {{1, 2, 10}};  // six units take deroze to level 2, which gives a fan
  f.onState(GameState::yaki);
  f.windows().open(GrillWindow::stock);
  f.wait(320);
  f.prepare();
  for (int i = 0; i < 6; ++i) f.drag(67.2f, 98.4f, 160, 374);
  f.tap(224, 427);
  f.expectOneUnit("feeding deroze", {Key::player, Key::item});
}

}  // namespace
}  // namespace kp
