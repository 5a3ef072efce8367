// The pounding selection: its rules on plain records, the screen through the game screen's own
// touch routing, and a whole visit through the headless driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "../data/test_files.h"
#include "data/data_tsuki.h"
#include "data/save_store.h"
#include "game/mode_game.h"
#include "pounding/proc_mochitsuki.h"
#include "pounding/proc_mochitsuki_rules.h"
#include "support/fake_platform.h"
#include "support/game_screen_fixture.h"
#include "support/master_fixture.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using mochitsuki::AjiToggle;

// The stock is built from empty maps: each base listed gets a count of 1, and each flavour is
// keyed by its number with the count given beside it. A count of 0 still makes an entry, so
// zairyoWith({1}, {{1, 2}, {5, 0}}) holds two anko and a known but used-up flavour 5.
data::Zairyo zairyoWith(std::initializer_list<int> bases,
                        std::initializer_list<std::pair<int, std::int64_t>> flavours) {
  data::Zairyo z;
  // A default Zairyo already comes with one base and one flavour, as the fresh selection further
  // down shows. Without the clearing, a test that passes no flavours would still get one.
  z.base.clear();
  z.aji.clear();
  for (int b : bases) z.base[b] = 1;
  for (auto [f, n] : flavours) z.aji[f] = n;
  return z;
}

// --- Rules.

TEST(SelectionRules, SlotsFollowTheIngredientsHeldInAscendingOrder) {
  // The flavours go in as 6, 2, 5 and must come out in slots 1 to 3 as 2, 5, 6. Base slot 1 is
  // chosen from the start, while no flavour is.
  const auto sel = mochitsuki::makeSelection(zairyoWith({1, 2}, {{6, 1}, {2, 0}, {5, 3}}));
  ASSERT_EQ(sel.zBase.size(), 2u);
  EXPECT_EQ(sel.baseAt(1), 1);
  EXPECT_EQ(sel.baseAt(2), 2);
  ASSERT_EQ(sel.zAji.size(), 3u);  // a flavour at count 0 keeps its slot
  EXPECT_EQ(sel.ajiAt(1), 2);
  EXPECT_EQ(sel.ajiAt(2), 5);
  EXPECT_EQ(sel.ajiAt(3), 6);
  EXPECT_EQ(sel.baseZairyoFlag, 1);
  EXPECT_EQ(sel.ajiCount, 0);

  // The stock a new game starts from: one slot of each sort, with the base already chosen, so a
  // pounding can be started without a touch.
  const auto fresh = mochitsuki::makeSelection(data::Zairyo{});
  EXPECT_EQ(fresh.zBase.size(), 1u);
  EXPECT_EQ(fresh.zAji.size(), 1u);
  EXPECT_EQ(fresh.baseZairyoFlag, 1);
}

// Each tap must report what it did, and a refused tap must leave the selection as it was. The
// refusals covered are a third flavour, a flavour at count 0, and slot numbers below and above
// those that exist.
TEST(SelectionRules, FlavourTogglesHoldAtMostTwoAndSkipEmptyOnes) {
  // Slots: 1 anko (2), 2 leaf (1), 3 kinako (1), 4 soy (0).
  const auto z = zairyoWith({1}, {{1, 2}, {2, 1}, {3, 1}, {5, 0}});
  // Taps name slots but the end result names flavours. The two differ at slot 4, which holds
  // flavour 5 because flavour 4 is not in this stock.
  struct Case {
    const char* what;
    std::vector<int> taps;  // flavour slots touched in turn
    std::vector<AjiToggle> results;
    std::vector<int> chosen;  // flavour numbers selected at the end
  };
  const Case cases[] = {
      {"one", {1}, {AjiToggle::selected}, {1}},
      {"two", {1, 3}, {AjiToggle::selected, AjiToggle::selected}, {1, 3}},
      {"a third is refused",
       {1, 2, 3},
       {AjiToggle::selected, AjiToggle::selected, AjiToggle::none},
       {1, 2}},
      {"deselecting frees a place",
       {1, 2, 1, 3},
       {AjiToggle::selected, AjiToggle::selected, AjiToggle::deselected, AjiToggle::selected},
       {2, 3}},
      {"toggled twice is off", {2, 2}, {AjiToggle::selected, AjiToggle::deselected}, {}},
      {"count 0 is refused", {4}, {AjiToggle::none}, {}},
      {"no such slot", {5, 0}, {AjiToggle::none, AjiToggle::none}, {}},
  };
  for (const auto& c : cases) {
    // A fresh selection for each case keeps one case's choices out of the next. The stock can be
    // shared, since choosing a flavour reads its count and takes nothing; that happens in
    // takeOrder.
    auto sel = mochitsuki::makeSelection(z);
    std::vector<AjiToggle> results;
    for (int slot : c.taps) results.push_back(mochitsuki::selectAjiZairyo(sel, slot, z));
    EXPECT_EQ(results, c.results) << c.what;
    std::vector<int> chosen;
    // The flags are read back by flavour number and compared with ajiCount below, because the two
    // are separate state. If a deselection cleared the flag but not the count, the limit of two
    // would be reached too early.
    for (int f = 1; f <= 6; ++f) {
      if (sel.ajiSelected(f)) chosen.push_back(f);
    }
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_EQ(sel.ajiCount, static_cast<int>(chosen.size())) << c.what;
  }
}

// The return value says whether the choice moved: false for the base already chosen and for slot
// 3, which this stock does not have. In both cases baseZairyoFlag keeps its value, so one base is
// chosen throughout.
TEST(SelectionRules, ABaseIsMovedButNeverDeselected) {
  auto sel = mochitsuki::makeSelection(zairyoWith({1, 2}, {}));
  EXPECT_FALSE(mochitsuki::selectBaseZairyo(sel, 1));
  EXPECT_EQ(sel.baseZairyoFlag, 1);
  EXPECT_TRUE(mochitsuki::selectBaseZairyo(sel, 2));
  EXPECT_EQ(sel.baseZairyoFlag, 2);
  EXPECT_FALSE(mochitsuki::selectBaseZairyo(sel, 2));
  EXPECT_FALSE(mochitsuki::selectBaseZairyo(sel, 3));
  EXPECT_EQ(sel.baseZairyoFlag, 2);
}

// Kind 1 stands for two outcomes, told apart by the divisor and the success flag: plain rice on
// base 1 gives divisor 3 and success, while a mix that fits no recipe gives divisor 8 and failure.
// For example, flavours 1 and 4 on base 2 make kind 7, but flavour 1 alone on base 2 fails.
TEST(SelectionRules, TheOrderForEachChoiceAndWhatItUsesUp) {
  // base, flavours chosen -> kind, divisor, success
  struct Case {
    int base;
    std::vector<int> flavours;
    int kind;
    double dif;
    bool success;
  };
  const Case cases[] = {
      {1, {}, 1, 3, true},       {1, {1}, 3, 4, true},  {1, {2}, 4, 4.5, true},
      {1, {3}, 5, 5, true},      {2, {}, 6, 5.5, true}, {2, {4, 1}, 7, 6, true},
      {1, {5}, 8, 7, true},      {2, {5}, 9, 8, true},  {2, {2, 1}, 10, 9, true},
      {2, {6, 1}, 11, 10, true}, {2, {1}, 1, 8, false}, {1, {1, 2}, 1, 8, false},
      {1, {1, 6}, 1, 8, false},  {1, {4}, 1, 8, false}, {2, {3, 6}, 1, 8, false},
  };
  for (const auto& c : cases) {
    // Each case gets its own save, because takeOrder lowers the flavour counts in it and the next
    // case would otherwise start with less.
    data::SaveData d;
    d.tsukiData = data::buildTsukiData();
    d.zairyo = zairyoWith({1, 2}, {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
    auto sel = mochitsuki::makeSelection(d.zairyo);
    // The result is not looked at: for base 1 it is false, since that base is chosen already.
    mochitsuki::selectBaseZairyo(sel, c.base);
    // Flavours 1..6 sit in slots 1..6 here; tapped in the order the case lists them.
    for (int f : c.flavours) mochitsuki::selectAjiZairyo(sel, f, d.zairyo);
    // The copy must be taken before takeOrder, which changes the same map.
    const auto before = d.zairyo.aji;
    const TsukiOrder order = mochitsuki::takeOrder(sel, d);
    const std::string what = "base " + std::to_string(c.base) + " with " +
                             std::to_string(c.flavours.size()) + " flavours, kind " +
                             std::to_string(c.kind);
    EXPECT_EQ(order.type, c.kind) << what;
    EXPECT_DOUBLE_EQ(order.dif, c.dif) << what;
    EXPECT_EQ(order.success, c.success) << what;
    EXPECT_FALSE(order.bonus) << what;
    // Some cases list their flavours high to low, such as {4, 1}. The order must carry them
    // ascending, so neither the recipe nor the list depends on which was touched first.
    auto ascending = c.flavours;
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(order.aji, ascending) << what;
    // Going over the six flavours also catches one taken by mistake. A failed mix costs its
    // flavours too: {1, 2} on base 1 leaves anko at 1 and leaf at 0, with the other four
    // untouched.
    for (int f = 1; f <= 6; ++f) {
      const bool chosen = std::find(ascending.begin(), ascending.end(), f) != ascending.end();
      EXPECT_EQ(d.zairyo.aji[f], before.at(f) - (chosen ? 1 : 0)) << what << ", flavour " << f;
    }
  }
}

// Item 5 is the pestle. Using one takes it from the items and sets derozeBonus to 3, and with none
// held the call returns false and changes nothing.
TEST(SelectionRules, APestlePowersUpThreeStarts) {
  data::SaveData d;
  d.tsukiData = data::buildTsukiData();
  EXPECT_FALSE(mochitsuki::tsukiItemUse(d));  // none held
  EXPECT_EQ(d.player.derozeBonus, 0);
  d.item.at1(5) = 2;
  ASSERT_TRUE(mochitsuki::tsukiItemUse(d));
  EXPECT_EQ(d.item.at1(5), 1);
  EXPECT_EQ(d.player.derozeBonus, 3);
  const auto sel = mochitsuki::makeSelection(d.zairyo);
  std::vector<bool> bonus;
  // One order more than the bonus covers: derozeBonus goes 3, 2, 1, 0 over the first three, and
  // the fourth must find it at 0 and neither power up nor push it below zero.
  for (int i = 0; i < 4; ++i) bonus.push_back(mochitsuki::takeOrder(sel, d).bonus);
  EXPECT_EQ(bonus, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(d.player.derozeBonus, 0);
}

// --- The screen inside the game screen, with the pounding scene and the talks stood in for.

struct RecordingTalk : TalkArea {
  // One entry for each window call, with the talk's number at that moment, such as "create 5.5".
  // Comparing the whole list also shows that no further window was opened.
  std::vector<std::string> calls;
  // A double, because talks can have half steps such as 5.5.
  double number = 0;
  talk::TalkId helpNow() const override { return talk::TalkId{number}; }
  void setHelpNow(talk::TalkId n) override { number = n.number; }
  talk::Input input() const override { return talk::kNone; }
  void helpWindowCreate() override { calls.push_back("create " + numberText()); }
  void helpWindowNext() override { calls.push_back("next " + numberText()); }
  void grillWaits(bool) override {}
  bool firstRequestTalk() override { return false; }
  std::string numberText() const {
    // The %g format drops trailing zeros, so talk 1 reads "1" and 5.5 reads "5.5"; std::to_string
    // would give "1.000000" and the expected strings would not match.
    char text[16];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
  }
};

// With withPounding off the pounding scene is not registered at all, which is how a test gets a
// start button that has nowhere to lead.
struct ScreenOptions {
  bool withPounding = true;
  bool gameTalks = false;  // the game's own talks instead of the recording stand-in
};

// The order of the constructor's steps matters: scene and save are set up first, then the game
// scene opens, the talk is swapped, the files are set aside, and the mochitsuki state is shown
// last. What the tests see in calls and docs therefore comes from that showing onwards.
struct SelectionScreen : test::GameScreenFixture {
  test::Journal journal;
  RecordingTalk* talk = nullptr;

  explicit SelectionScreen(const std::function<void(data::SaveData&)>& prepare = {},
                           ScreenOptions options = {}) {
    if (options.withPounding) {
      // Registered before the screen is drawn, because the start button is inactive when there is
      // no pounding scene. The recording scene does not pound, so a test can still read the order
      // handed over.
      gm->registerScene(scene::tsuki, [this](GameMaster& m) {
        return std::make_unique<test::RecordingScene>(m, "mode_tsuki", journal);
      });
    }
    // The save is changed before the scene opens, so both the opening and the first drawing of the
    // slots see the prepared stock.
    if (prepare) prepare(data());
    openScene();
    if (!options.gameTalks) {
      // It also drops a talk the scene's first drawing may have started.
      auto fake = std::make_unique<RecordingTalk>();
      // The raw pointer is taken before ownership moves to the state manager. It stays null when
      // gameTalks is set, so a test that asks for the game's own talks must not use it.
      talk = fake.get();
      gsm().useTalk(std::move(fake));
    }
    // The files written while opening are kept as the fallback for saved(). The clear() that
    // follows is needed as well, since a map that was moved from is not promised to be empty.
    before = std::move(files.docs);
    files.docs.clear();  // from here on, docs holds only what the screen writes
    gsm().showState(GameState::mochitsuki);
  }

  GameStateManager& gsm() { return controller(); }
  MochitsukiScreen& screen() { return *gsm().screenAs<MochitsukiScreen>(GameState::mochitsuki); }

  ButtonPtr button(const std::string& id) const {
    ButtonPtr found;
    // The loop runs on after a match, so the last live button with this id wins. Buttons marked as
    // removed may still be in the stack and are passed over; with no match the result is null.
    for (const auto& b : gm->bt->stack()) {
      if (b->id == id && !b->removed()) found = b;
    }
    return found;
  }
  // A finger down and up on the button's centre, through the screen's routing.
  void press(const std::string& id) {
    // A failed ASSERT leaves this helper but not the test that called it. Whether the button is
    // active is not checked here, so pressing one that does not answer is a valid way to show that
    // nothing happens.
    auto b = button(id);
    ASSERT_TRUE(b) << id;
    tap(b->x, b->y);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame is played, so 60 calls bring animations to 1000 ms.
      t.advance(1000.0 / 60.0);
      gm->play();
    }
  }
  bool shown(const std::string& asset) const {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    for (const auto& item : items) {
      // The kind is checked before the static_cast, which would be undefined for an object that is
      // not an image. The asset path must match in full.
      if (item.object->kind() == platform::DisplayObject::Kind::image &&
          static_cast<const platform::Image*>(item.object)->asset() == asset)
        return true;
    }
    return false;
  }
  // Used where the number matters, above all for the selection marks: one for the base and one for
  // each chosen flavour.
  int shownCount(const std::string& asset) const {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    int n = 0;
    for (const auto& item : items) {
      if (item.object->kind() == platform::DisplayObject::Kind::image &&
          static_cast<const platform::Image*>(item.object)->asset() == asset)
        ++n;
    }
    return n;
  }
  bool shownText(const std::string& text) const {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    for (const auto& item : items) {
      if (item.object->kind() == platform::DisplayObject::Kind::text &&
          static_cast<const platform::Text*>(item.object)->text() == text)
        return true;
    }
    return false;
  }
  // The order handed to the pounding scene, null when none.
  const TsukiOrder* order() const {
    // Two things can be missing: the entry, when no pounding was asked for, and the order inside
    // it. The result points into the entry and is not a copy.
    const auto* entry = test::handed<ToTsuki>(*gm);
    return entry != nullptr && entry->order ? &*entry->order : nullptr;
  }
  bool switchingToPounding() const {
    // This looks at the view waiting to be shown, so it is true as soon as the start is accepted,
    // before the fade has finished.
    return gm->nextView() != nullptr && gm->nextView()->name() == "mode_tsuki";
  }
  nlohmann::json written(const std::string& key) const {
    const auto it = files.docs.find(key);
    // A null value means the screen has not written this key since it was drawn. Tests use that to
    // show that nothing was saved, which saved() could not tell them, as it falls back on the
    // older file.
    return it == files.docs.end() ? nlohmann::json() : nlohmann::json::parse(it->second);
  }
  // The key as the disk holds it: written by the screen, or left as it was (an unchanged key is
  // not written again).
  nlohmann::json saved(const std::string& key) const {
    if (files.docs.contains(key)) return written(key);
    const auto it = before.find(key);
    return it == before.end() ? nlohmann::json() : nlohmann::json::parse(it->second);
  }
  std::map<std::string, std::string> before;  // the files when the screen was drawn
};

// The mark drawn over a chosen slot. One is present even without a touch, for the base that is
// chosen from the start.
const char* kMark = "image/mochitsuki/select/select.png";

TEST(MochitsukiScreen, ANewSaveStartsPlainRiceAtOnce) {
  SelectionScreen f;
  EXPECT_TRUE(f.button("bt_mochi_base_1"));
  EXPECT_FALSE(f.button("bt_mochi_base_2"));
  EXPECT_TRUE(f.button("bt_mochi_aji_1"));
  EXPECT_FALSE(f.button("bt_mochi_aji_2"));
  EXPECT_TRUE(f.shown("image/mochitsuki/select/aji1.png"));
  EXPECT_TRUE(f.shown("image/ui/white_num/1.png"));  // its count
  EXPECT_EQ(f.shownCount(kMark), 1);                 // on base slot 1

  f.press("bt_tsuki_start");
  ASSERT_TRUE(f.switchingToPounding());
  ASSERT_TRUE(f.order());
  EXPECT_EQ(f.order()->type, 1);
  EXPECT_DOUBLE_EQ(f.order()->dif, 3);
  EXPECT_TRUE(f.order()->success);
  EXPECT_TRUE(f.order()->aji.empty());
  // Read through saved() because an unchanged stock need not be written again. Key "2" holds the
  // flavours, so this is the one anko of a new game.
  EXPECT_EQ(f.saved("zairyo")["2"]["1"], 1);  // nothing chosen, nothing used
  EXPECT_EQ(f.t.audio.played.back(), "sound/select.wav");
}

TEST(MochitsukiScreen, TouchesSelectAndStartBaseTwoWithTwoFlavours) {
  SelectionScreen f([](data::SaveData& d) {
    d.zairyo = zairyoWith({1, 2}, {{1, 3}, {2, 0}, {6, 1}});
  });
  // Slots: aji 1 anko (3), 2 leaf (0), 3 kinoko mix (1).
  f.press("bt_mochi_base_2");
  f.press("bt_mochi_aji_2");  // none left: stays off
  f.press("bt_mochi_aji_1");
  f.press("bt_mochi_aji_3");
  // Base 2 and flavour slots 1 and 3 are marked. A fourth mark would mean that the empty slot 2
  // was accepted.
  EXPECT_EQ(f.shownCount(kMark), 3);
  EXPECT_TRUE(f.shown("image/ui/white_num/0.png"));  // the empty leaf keeps its count

  f.press("bt_tsuki_start");
  ASSERT_TRUE(f.order());
  EXPECT_EQ(f.order()->type, 11);
  EXPECT_DOUBLE_EQ(f.order()->dif, 10);
  EXPECT_EQ(f.order()->aji, (std::vector<int>{1, 6}));
  // Anko goes from 3 to 2 and flavour 6 from 1 to 0. Used-up flavours stay in the file as zeros,
  // which is what keeps their slots on the next visit.
  EXPECT_EQ(f.written("zairyo")["2"], (nlohmann::json{{"1", 2}, {"2", 0}, {"6", 0}}));
  EXPECT_EQ(f.data().player.state, 3);
}

TEST(MochitsukiScreen, ThePestleDialogHoldsTheSlotsButNotTheStart) {
  SelectionScreen f([](data::SaveData& d) {
    d.zairyo = zairyoWith({1, 2}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    d.item.at1(5) = 1;
  });
  f.press("bt_tsuki_kine");
  EXPECT_TRUE(f.screen().itemDialogOpen());
  EXPECT_TRUE(f.shownText("アイテムを使用しますか？"));
  // A second opening would play its sound again or stack another window, so both are counted.
  const auto playedBefore = f.t.audio.played.size();
  f.screen().tsukiItemUseCheck();  // a second opening does nothing
  EXPECT_EQ(f.t.audio.played.size(), playedBefore);
  EXPECT_EQ(f.shownCount("image/ui/window.png"), 1);

  // Slots outside the dialog's buttons: base 2 and the lower row's flavour.
  f.press("bt_mochi_base_2");
  // Neither touch may get through: the marks must not change while the dialog is open, though the
  // same two presses work once it is closed.
  f.press("bt_mochi_aji_4");
  EXPECT_EQ(f.shownCount(kMark), 1);  // still only base 1's
  f.press("bt_tsuki_kine_no");
  EXPECT_FALSE(f.screen().itemDialogOpen());
  EXPECT_FALSE(f.shown("image/ui/window.png"));
  EXPECT_EQ(f.data().item.at1(5), 1);

  f.press("bt_mochi_base_2");
  f.press("bt_mochi_aji_4");
  f.press("bt_mochi_aji_1");
  EXPECT_EQ(f.shownCount(kMark), 3);
  f.press("bt_tsuki_kine");
  f.press("bt_tsuki_start");  // the dialog does not hold the start
  ASSERT_TRUE(f.order());
  // Flavours 4 and 1 on base 2 make kind 7. The pestle count is still 1, because the start went
  // ahead without the yes button being pressed.
  EXPECT_EQ(f.order()->type, 7);
  EXPECT_EQ(f.data().item.at1(5), 1);
}

TEST(MochitsukiScreen, WithoutAPestleTheDialogOffersTheShopWhichIsNotOpenYet) {
  SelectionScreen f;
  f.press("bt_tsuki_kine");
  EXPECT_TRUE(f.shownText("アイテムがありません。\n買いに行きますか？"));
  auto shop = f.button("bt_tsuki_kine_shop");
  ASSERT_TRUE(shop);
  // Compared with hasState instead of a fixed value, so the check holds whether or not the game
  // scene has a shop state.
  EXPECT_EQ(shop->active_flg, f.gsm().hasState(GameState::shop));
  EXPECT_FALSE(f.button("bt_tsuki_kine_yes"));
  f.press("bt_tsuki_kine_no");
  EXPECT_FALSE(f.screen().itemDialogOpen());
  EXPECT_EQ(f.gsm().state(), GameState::mochitsuki);
}

// Using a pestle wrote "item" at once but left the raised derozeBonus for the scene's end, so
// a killed game lost the pestle and its three powered-up poundings.
TEST(MochitsukiScreen, UsingAPestleWritesTheItemsAndThePlayerTogether) {
  SelectionScreen f([](data::SaveData& d) { d.item.at1(5) = 2; });
  f.press("bt_tsuki_kine");
  f.press("bt_tsuki_kine_yes");
  // The file holds the items as a list counted from 0, so item 5 of at1 is at index 4. Both keys
  // are read straight after the press, with no scene change in between that could have saved them.
  EXPECT_EQ(f.written("item")[4], 1);
  EXPECT_EQ(f.written("player")["derozeBonus"], 3);
  // The button goes off although one pestle is left, so a second cannot be used while the first
  // still powers up poundings.
  EXPECT_FALSE(f.button("bt_tsuki_kine")->active_flg);
  EXPECT_TRUE(f.shown("image/mochitsuki/kine2.png"));
  EXPECT_TRUE(f.shown("image/ui/brown_num/1.png"));
  EXPECT_TRUE(f.shown("image/mochitsuki/cutin.png"));
  EXPECT_FALSE(f.screen().itemDialogOpen());
}

TEST(MochitsukiScreen, APoweredUpStartSpendsOneAndTheButtonWaitsForTheLast) {
  // derozeBonus at drawing -> pestle button active, order bonus, derozeBonus written
  struct Case {
    std::int64_t bonus;
    bool active;
    bool orderBonus;
    std::int64_t after;
  };
  // One pestle is held in each case, so the button's state here depends on derozeBonus alone. With
  // a bonus of 1 the button is still off when the screen is drawn, and the start then brings the
  // bonus to 0.
  for (const Case c : {Case{3, false, true, 2}, Case{1, false, true, 0}, Case{0, true, false, 0}}) {
    SelectionScreen f([&](data::SaveData& d) {
      d.player.derozeBonus = c.bonus;
      d.item.at1(5) = 1;
    });
    EXPECT_EQ(f.button("bt_tsuki_kine")->active_flg, c.active) << c.bonus;
    f.press("bt_tsuki_start");
    ASSERT_TRUE(f.order());
    EXPECT_EQ(f.order()->bonus, c.orderBonus) << c.bonus;
    EXPECT_EQ(f.data().player.derozeBonus, c.after) << c.bonus;
    // The player key is written when the bonus was lowered and left alone when it was 0 already.
    EXPECT_EQ(f.written("player").is_null(), !c.orderBonus) << c.bonus;
    if (c.orderBonus) {
      EXPECT_EQ(f.written("player")["derozeBonus"], c.after);
    }
  }
}

TEST(MochitsukiScreen, TheCutInLeavesAndLeavingTheStateStopsIt) {
  {
    SelectionScreen f([](data::SaveData& d) { d.item.at1(5) = 1; });
    f.press("bt_tsuki_kine");
    f.press("bt_tsuki_kine_yes");
    f.frames(60);  // 1000 ms: resting in the middle
    EXPECT_TRUE(f.shown("image/mochitsuki/cutin.png"));
    // 130 frames in all, about 2167 ms. The picture must be gone by then, and its animation must
    // not be left in the list.
    f.frames(70);  // past 2000 ms
    EXPECT_FALSE(f.shown("image/mochitsuki/cutin.png"));
    EXPECT_EQ(f.t.anim.size(), 0u);
  }
  {
    SelectionScreen f([](data::SaveData& d) { d.item.at1(5) = 1; });
    f.press("bt_tsuki_kine");
    f.press("bt_tsuki_kine_yes");
    f.frames(10);
    // Ten frames are about 167 ms, so the cut-in is still moving when its screen is replaced. The
    // 150 frames after that would let an animation that was still running act on the old picture.
    f.gsm().showState(GameState::mochitsuki);  // the state is drawn anew mid-flight
    f.frames(150);
    EXPECT_FALSE(f.shown("image/mochitsuki/cutin.png"));
    EXPECT_EQ(f.t.anim.size(), 0u);
  }
}

TEST(MochitsukiScreen, OneStartOnlyEvenWhenTheTalkStartsToo) {
  SelectionScreen f([](data::SaveData& d) { d.zairyo = zairyoWith({1}, {{1, 2}}); });
  f.press("bt_mochi_aji_1");
  f.press("bt_tsuki_start");
  // Calls the start directly, as a talk's step can. The first start has taken one of the two anko;
  // a second order would bring the count to 0.
  f.screen().tsukiStart();
  EXPECT_EQ(f.data().zairyo.aji[1], 1);
}

TEST(MochitsukiScreen, WithoutThePoundingSceneTheStartIsInactiveAndUsesNothing) {
  SelectionScreen f(
      [](data::SaveData& d) {
        d.zairyo = zairyoWith({1}, {{1, 2}});
      },
      {.withPounding = false});
  EXPECT_FALSE(f.button("bt_tsuki_start")->active_flg);
  f.press("bt_mochi_aji_1");
  // The method is called directly because an inactive button would hide the question of whether it
  // guards itself. With no scene to go to it must return before taking the order, or the chosen
  // anko would be lost.
  f.screen().tsukiStart();
  EXPECT_EQ(f.data().zairyo.aji[1], 2);
  EXPECT_FALSE(f.order());
  EXPECT_TRUE(f.written("zairyo").is_null());
}

TEST(MochitsukiScreen, TheStartAndPestleButtonsCoverTheTalksZones) {
  SelectionScreen f([](data::SaveData& d) { d.item.at1(5) = 1; });
  // The zones are given at the screen's scale s: the start covers 194 by 88 units around the
  // middle, and the pestle 136 by 128 near the right edge.
  const float s = metrics::s, W = metrics::W, H = metrics::H;
  // Just inside each corner of the zones the first talks wait for.
  const float e = 0.01f;
  struct Zone {
    const char* id;
    float x0, x1, y0, y1;
  };
  for (const Zone z :
       {Zone{"bt_tsuki_start", W / 2 - 97 * s, W / 2 + 97 * s, H - 96.8f * s, H - 8.8f * s},
        Zone{"bt_tsuki_kine", W - 170 * s, W - 34 * s, H - 134.4f * s, H - 6.4f * s}}) {
    for (float x : {z.x0 + e, z.x1 - e}) {
      for (float y : {z.y0 + e, z.y1 - e}) {
        // The check returns the id of the button at a point, so this also fails if another button
        // lies on top of a corner.
        EXPECT_EQ(f.gm->bt->check("ended", x, y), z.id) << x << "," << y;
      }
    }
    EXPECT_EQ(f.gm->bt->check("ended", z.x0 - 1, z.y0 + 5), "") << z.id;
  }
  const auto start = f.screen().startButtonBounds();
  EXPECT_NEAR((start.xMin + start.xMax) / 2, W / 2, 0.01);
  EXPECT_GT(f.screen().pestleButtonBounds().width(), 0);
}

// --- The talks that run on this screen.

TEST(MochitsukiScreen, ANewPlayerGetsTheFirstTalkAndKeepsStateZeroForThePounding) {
  SelectionScreen f([](data::SaveData& d) { d.player.state = 0; });
  EXPECT_EQ(f.talk->calls, (std::vector<std::string>{"create 1"}));
  f.screen().tsukiStart();  // as the talk's last step does
  ASSERT_TRUE(f.order());
  EXPECT_EQ(f.order()->type, 1);
  EXPECT_EQ(f.data().player.state, 0);  // the pounding scene takes back the first seed by it
}

TEST(MochitsukiScreen, TheFirstTalkLeadsToThePoundingFromTheStartButtonOnly) {
  SelectionScreen f([](data::SaveData& d) { d.player.state = 0; }, {.gameTalks = true});
  // Input 0 means that the talk waits for nothing, and 4 that it waits for the start button.
  ASSERT_NE(f.gsm().talk()->input(), 0);
  // Pages go by on any touch until the talk waits for the start button.
  for (int i = 0; i < 5 && f.gsm().talk()->input() != 4; ++i) f.tap(40, 40);
  ASSERT_EQ(f.gsm().talk()->input(), 4);
  f.press("bt_tsuki_kine");
  f.press("bt_mochi_aji_1");
  EXPECT_FALSE(f.screen().itemDialogOpen());
  EXPECT_FALSE(f.order());
  const auto start = f.button("bt_tsuki_start");
  // One unit inside the corner, to show that the whole button answers during the talk and not just
  // its middle.
  f.tap(start->x + start->w / 2 - 1, start->y + start->h / 2 - 1);  // the button's corner
  ASSERT_TRUE(f.switchingToPounding());
  EXPECT_EQ(f.order()->type, 1);
  // Still the one anko of a new game: the touch on its slot was held back by the talk, so the
  // order is plain rice.
  EXPECT_EQ(f.data().zairyo.aji[1], 1);
  EXPECT_EQ(f.data().player.state, 0);
}

TEST(MochitsukiScreen, ThePestleTalkOffersOneYesAndMovesOnWhenItIsUsed) {
  SelectionScreen f([](data::SaveData& d) { d.item.at1(5) = 1; });
  // The constructor has shown the state once already, without the flag. The flag is read when the
  // state is drawn, so it has to be shown again for the talk to start.
  f.gsm().setItemTutorial(true);
  f.gsm().showState(GameState::mochitsuki);
  EXPECT_EQ(f.talk->calls, (std::vector<std::string>{"create 5.5"}));
  f.screen().tsukiItemUseOffer();
  EXPECT_TRUE(f.button("bt_tsuki_kine_yes"));
  // No way to decline is offered, and the yes button stands in the middle. Using the pestle then
  // moves the talk on, which the recorded "next" shows.
  EXPECT_FALSE(f.button("bt_tsuki_kine_no"));
  EXPECT_NEAR(f.button("bt_tsuki_kine_yes")->x, metrics::W / 2, 0.01);
  f.press("bt_tsuki_kine_yes");
  EXPECT_EQ(f.talk->calls, (std::vector<std::string>{"create 5.5", "next 5.5"}));
  EXPECT_EQ(f.data().player.derozeBonus, 3);
  EXPECT_EQ(f.written("player")["derozeBonus"], 3);
}

TEST(MochitsukiScreen, AReturningPlayerGetsNoTalk) {
  SelectionScreen f;
  EXPECT_TRUE(f.talk->calls.empty());
  EXPECT_EQ(f.gsm().talk()->helpNow().number, 0);
}

// --- A whole visit through the headless driver.

bool shows(const nlohmann::json& dump, const std::string& asset) {
  for (const auto& i : dump["images"]) {
    // The full path is compared here, while centreOf needs just its end.
    if (i["asset"] == asset) return true;
  }
  return false;
}

// The centre of the first shown picture whose path ends with `tail`, as "X Y".
std::string centreOf(const nlohmann::json& dump, const std::string& tail) {
  for (const auto& i : dump["images"]) {
    if (i["asset"].get<std::string>().ends_with(tail))
      return std::to_string(i["x"].get<float>()) + " " + std::to_string(i["y"].get<float>());
  }
  // Callers check for the empty string before they build a script from it, since a tap without
  // coordinates would be no valid step.
  return "";
}

// A later run: every key as a new game writes it, then a player past the tutorial who holds
// two anko and one kinako.
void writeReturningPlayer(const test::DriverRun& r) {
  // The files are made by the save store itself in memory and then copied to the driver's data
  // folder, so their format follows the store's. The two edited keys are saved again after
  // startUp, which has written them with a new game's values.
  platform::MemFiles mem;
  data::SaveStore store(mem, [](std::string_view) {});
  store.traceSaves = false;
  store.startUp(1800000000);
  store.data.player.state = 3;
  store.data.zairyo = zairyoWith({1}, {{1, 2}, {3, 1}});
  store.save(data::Key::player);
  store.save(data::Key::zairyo);
  for (const auto& [name, text] : mem.docs) std::ofstream(r.dir / "data" / name) << text;
}

// Brings the driver from launch to the grill, as the state in grill.json confirms. Each run is a
// new start of the program on the same data folder, so the runs share this beginning.
const std::string toGame = "frames 100\ntap 160 300\nframes 30\n";

TEST(MochitsukiScenario, AReturningPlayerPoundsAnkoMochiFromTheGrill) {
  test::DriverRun r("mochitsuki-select");
  writeReturningPlayer(r);
  ASSERT_EQ(r.run(toGame + "dump $D/grill.json\n"), 0) << r.text("stderr.txt");
  const auto grill = r.json("grill.json");
  ASSERT_EQ(grill["game"]["state"], "yaki");
  // The seed box's place is read from the first run's dump, so the second run's script does not
  // depend on a fixed layout.
  const std::string seedBox = centreOf(grill, "/moto.png");
  ASSERT_FALSE(seedBox.empty());

  // The seed window's way to the pounding, then base 1 with anko.
  ASSERT_EQ(r.run(toGame + "tap " + seedBox +
                      "\nframes 20\n"
                      "press bt_tsukihe\n"
                      "frames 15\n"
                      "dump $D/select.json\n"
                      "shot $D/select.png\n"
                      "press bt_mochi_base_1\n"
                      "press bt_mochi_aji_1\n"
                      "dump $D/chosen.json\n"
                      "shot $D/chosen.png\n"
                      "press bt_tsuki_start\n"
                      "frames 30\n"
                      "dump $D/tsuki.json\n"
                      "shot $D/tsuki.png\n"
                      "wait 8000\n"
                      "dump $D/result.json\n"
                      "shot $D/result.png\n"
                      "quit\n",
                  "--scale 1"),
            0)
      << r.text("stderr.txt");
  const auto select = r.json("select.json");
  EXPECT_EQ(select["game"]["state"], "mochitsuki");
  EXPECT_TRUE(shows(select, "image/mochitsuki/select/aji1.png"));
  EXPECT_TRUE(shows(select, "image/mochitsuki/select/aji3.png"));
  EXPECT_TRUE(shows(select, "image/ui/white_num/2.png"));  // two anko
  const auto chosen = r.json("chosen.json");
  int marks = 0;
  for (const auto& i : chosen["images"]) marks += i["asset"] == kMark ? 1 : 0;
  // One mark on base 1 and one on anko. Pressing base 1, which was chosen already, must not take
  // its mark away.
  EXPECT_EQ(marks, 2);

  const auto tsuki = r.json("tsuki.json");
  EXPECT_EQ(tsuki["scene"], "mode_tsuki");
  EXPECT_TRUE(shows(tsuki, "image/mochitsuki/select/aji1.png"));  // the order's flavour
  const auto result = r.json("result.json");
  EXPECT_EQ(result["scene"], "mode_tsuki");
  EXPECT_TRUE(shows(result, "image/yaki/kp_window/moto3.png"));  // the order's kind
  // Anko on base 1 is kind 3, and here it yields three seeds. Below, anko has gone from 2 to 1
  // while the kinako that was not chosen keeps its 1.
  EXPECT_EQ(r.json("data/moto")["3"], (nlohmann::json{{"type", 3}, {"num", 3}}));
  const auto zairyo = r.json("data/zairyo");
  EXPECT_EQ(zairyo["2"]["1"], 1);
  EXPECT_EQ(zairyo["2"]["3"], 1);
}

// A kill while the fade hides the pounding's start once kept the spent anko and lost its seeds.
TEST(MochitsukiScenario, AKillDuringTheFadeKeepsTheSpentFlavoursAndTheirSeedsTogether) {
  test::DriverRun r("mochitsuki-kill");
  writeReturningPlayer(r);
  ASSERT_EQ(r.run(toGame + "dump $D/grill.json\n"), 0) << r.text("stderr.txt");
  const std::string seedBox = centreOf(r.json("grill.json"), "/moto.png");
  ASSERT_FALSE(seedBox.empty());
  // The same steps serve both runs. The first one stops within the fade, the second goes on to the
  // result from whatever the first left on disk.
  const std::string poundAnko = toGame + "tap " + seedBox +
                                "\nframes 20\n"
                                "press bt_tsukihe\n"
                                "frames 15\n"
                                "press bt_mochi_base_1\n"
                                "press bt_mochi_aji_1\n"
                                "press bt_tsuki_start\n";

  ASSERT_EQ(r.run(poundAnko + "frames 5\ndump $D/fade.json\nkill\n", "--scale 1"), 0)
      << r.text("stderr.txt");
  EXPECT_NE(r.json("fade.json")["scene"], "mode_tsuki");  // killed before the pounding showed
  // The two files are checked as a pair: one anko spent and its three seeds granted. Either one
  // without the other would mean that the kill fell between two separate saves.
  EXPECT_EQ(r.json("data/zairyo")["2"]["1"], 1);
  EXPECT_EQ(r.json("data/moto")["3"], (nlohmann::json{{"type", 3}, {"num", 3}}));

  // After the restart the other anko pounds as usual, its seeds granted once.
  ASSERT_EQ(r.run(poundAnko + "wait 8000\ndump $D/result.json\nquit\n", "--scale 1"), 0)
      << r.text("stderr.txt");
  EXPECT_EQ(r.json("result.json")["scene"], "mode_tsuki");
  // The last anko is spent and the seeds go from 3 to 6. A total of 9 would mean that the killed
  // pounding had been granted again.
  EXPECT_EQ(r.json("data/zairyo")["2"]["1"], 0);
  EXPECT_EQ(r.json("data/moto")["3"], (nlohmann::json{{"type", 3}, {"num", 6}}));
}

}  // namespace
}  // namespace kp
