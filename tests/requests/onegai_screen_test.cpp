// The requests on the grill: the speech that tells of one, the list and its touches, the detail
// with its deliver button, the opening and closing scenes, and delivery written before anything
// moves on screen.
#include <gtest/gtest.h>

#include <set>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/data_shop.h"
#include "data/save_store.h"
#include "game/areas.h"
#include "grill/proc_game_yaki.h"
#include "requests/onegai_rules.h"
#include "story/to_mission.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

using data::OnegaiEntry;
using data::Slot;

// The game screen with the grill and a plain scene in place of the story. Tests edit the live
// save, draw the grill, press buttons, and then compare the screen, the save in memory and the
// save on the files.
struct Requests : test::ScreenFixture {
  Requests() {
    // A bare scene under the story's name lets a test see that the story was asked for, and with
    // which entry, without playing it.
    gm->registerScene(scene::mission,
                      [](GameMaster& m) { return std::make_unique<Scene>(m, "mode_mission"); });
    for (const char* asset : {"image/yaki/det.png", "image/yaki/watasu.png",
                              "image/yaki/onegai.png", "image/home/close.png"})
      t.textures.sizes[asset] = {140, 60};
  }
  // Drawing the grill is when a new request can come, so a test sets up money, state and slots
  // before this call.
  void onGrill() {
    make();
    gsm->initDraw(GameState::yaki);
  }
  // Stands for coming back to the grill, which runs the same drawing again on the save as it is by
  // then.
  void redrawGrill() { gsm->showState(GameState::yaki); }
  // A reference into the live save, with slots counted from one; assigning to it writes nothing to
  // the files.
  data::OnegaiEntry& slot(int n) { return player().onegai.at(Slot::fromOneBased(n)); }
  // What a restart finds on the files.
  data::SaveData onDisk() const {
    platform::MemFiles disk;
    // The documents are copied, so whatever this second store writes while starting up stays out
    // of the game's own files.
    disk.docs = files.docs;
    data::SaveStore store(disk, [](std::string_view) {});
    store.traceSaves = false;
    store.startUp(t.clock.wallSeconds());
    return store.data;
  }
  // Sprites of that sheet on screen.
  int sheetsShown(const std::string& file) {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    int n = 0;
    for (const auto& item : items) {
      const auto* sp = dynamic_cast<const platform::Sprite*>(item.object);
      // The cast gives null for anything that is not a sprite, so the null test has to come first.
      // The result adds 0 or 1.
      n += sp != nullptr && sp->file == file;
    }
    return n;
  }
  // The pair is the phase, then the request: {1, 1} is the opening scene of request 1 and {2, 1}
  // its closing scene. The null tests come before the entry is read.
  bool storyAsked(std::array<int, 2> onegaiNum) const {
    return gm->nextView() != nullptr && gm->nextView()->name() == "mode_mission" &&
           gm->pendingEntry<ToMission>() != nullptr &&
           gm->pendingEntry<ToMission>()->onegaiNum == onegaiNum;
  }
};

TEST(RequestScreen, ARequestIsToldAndItsListTakesTheTouchesUntilClosed) {
  Requests f;
  // Exactly the amount at which main request 1 comes, so the first drawing of the grill brings it.
  f.player().money = 100;
  f.onGrill();
  EXPECT_TRUE(f.textShown("おねがいが来てるよ！"));
  EXPECT_TRUE(f.controller().speaking());
  EXPECT_EQ(f.onDisk().player.state, 4) << "the new request is written at once";
  EXPECT_EQ(f.onDisk().player.onegai.at1(1), OnegaiEntry::mainRequest(1));
  // This touch is used up by the speech; the list opens only through the button checked next.
  f.tap(160, 240);  // closes the speech
  EXPECT_FALSE(f.controller().speaking());
  EXPECT_EQ(f.activeButtons("bt_onegai"), 1);

  ASSERT_TRUE(f.press("bt_onegai"));
  EXPECT_TRUE(f.played("sound/select.wav"));
  EXPECT_TRUE(f.textShown("？？？"));
  EXPECT_EQ(f.activeButtons("bt_onegai_detail_1"), 1);
  // Slot 2 is empty and gets no detail button. The grill's own buttons rest while the list is
  // open, so that nothing beneath it can be pressed.
  EXPECT_EQ(f.activeButtons("bt_onegai_detail_2"), 0);
  EXPECT_EQ(f.activeButtons("bt_onegai_back"), 1);
  EXPECT_EQ(f.activeButtons("bt_onegai"), 0);
  EXPECT_EQ(f.activeButtons("bt_yataihe"), 0);
  // The bottom bar's areas do not open their windows meanwhile.
  f.frame();
  // Touches the bottom bar in the middle and near its left edge, where grill windows would
  // otherwise open.
  f.tap(Requests::W / 2, Requests::H - 60);
  f.tap(20, Requests::H - 60);
  f.frame();
  EXPECT_EQ(f.windows().current(), GrillWindow::none);

  // Under the home page only the list's close button rests; the ways stay resting after it.
  ASSERT_TRUE(f.press("bt_top_page"));
  f.wait(500);
  EXPECT_EQ(f.activeButtons("bt_onegai_back"), 0);
  ASSERT_TRUE(f.press("bt_top_back"));
  f.wait(500);
  EXPECT_EQ(f.activeButtons("bt_onegai_back"), 1);
  // Closing the home page must wake only what was awake before it. Waking all buttons would make
  // the grill's ways work under the open list.
  EXPECT_EQ(f.activeButtons("bt_yataihe"), 0);

  ASSERT_TRUE(f.press("bt_onegai_back"));
  EXPECT_EQ(f.activeButtons("bt_onegai_back"), 0);
  EXPECT_EQ(f.activeButtons("bt_onegai_detail_1"), 0);
  EXPECT_EQ(f.activeButtons("bt_onegai"), 1);
  EXPECT_EQ(f.activeButtons("bt_yataihe"), 1);
}

TEST(RequestScreen, MainRequestOneOpensItsSceneAndTheDrawingAfterItStartsTheRequestTalk) {
  Requests f;
  f.player().state = 4;
  // The request has come but has not been opened, so its detail button leads to the opening scene.
  f.slot(1) = OnegaiEntry::mainRequest(1);
  f.onGrill();
  ASSERT_TRUE(f.press("bt_onegai"));
  ASSERT_TRUE(f.press("bt_onegai_detail_1"));
  EXPECT_TRUE(f.storyAsked({1, 1}));
  // The opened mark is on the files before the scene starts, so a restart in the middle of it
  // finds the request opened.
  EXPECT_EQ(f.onDisk().player.onegai.at1(1), OnegaiEntry::mainRequest(1, 1));
  EXPECT_EQ(f.shown("image/onegai/main1.png"), 0) << "the scene plays instead of the detail";

  // Back from the scene: the request talk, and no word of a new request over it.
  f.redrawGrill();
  // An opened main request with flag 3 unset starts this talk at the next drawing. The tests that
  // need a quiet grill set flag 3 beforehand.
  EXPECT_EQ(f.controller().talk()->helpNow().number, 5);
  EXPECT_NE(f.controller().talk()->input(), talk::kNone);
  EXPECT_FALSE(f.onDisk().flags.at1(3));  // written with the talk's gift
  EXPECT_FALSE(f.textShown("おねがいが来てるよ！"));
}

TEST(RequestScreen, AnOpenedMainRequestShowsItsNamePictureAndText) {
  Requests f;
  f.player().state = 4;
  f.slot(1) = OnegaiEntry::mainRequest(1, 1);
  // Flag 3 marks the request talk as done; otherwise it would start here and get in the way of the
  // list.
  f.data().flags.at1(3) = true;
  f.onGrill();
  ASSERT_TRUE(f.press("bt_onegai"));
  EXPECT_TRUE(f.textShown("職人さん"));
  ASSERT_TRUE(f.press("bt_onegai_detail_1"));
  // The opening scene plays only once: for an opened request the detail appears and no other scene
  // is asked for.
  EXPECT_EQ(f.gm->nextView(), nullptr);
  EXPECT_EQ(f.shown("image/onegai/main1.png"), 1);
  EXPECT_TRUE(f.textShown("完璧なくるぽんを10個"));
  EXPECT_EQ(f.activeButtons("bt_onegai_result_1"), 0) << "no stock, no deliver button";
}

TEST(RequestScreen, TheDeliverButtonNeedsOneEntryHoldingTheWholeCount) {
  Requests f;
  f.slot(1) = OnegaiEntry::random(5, "1_2", 10);
  f.player().stockNum = 5;
  // Eleven pieces in two entries and twelve of the wrong quality: plenty in sum, but no single
  // entry serves the request.
  f.player().stock = {{1, 2, 6}, {1, 2, 5}, {1, 1, 12}};
  f.onGrill();
  ASSERT_TRUE(f.press("bt_onegai"));
  ASSERT_TRUE(f.press("bt_onegai_detail_1"));
  EXPECT_EQ(f.shown("image/onegai/mob5.png"), 1);
  EXPECT_TRUE(f.textShown("完璧な\nくるぽんを\n10個"));
  EXPECT_EQ(f.activeButtons("bt_onegai_result_1"), 0);

  // The stock grows while the list stays open. Pressing the detail again must look at the stock
  // anew, not keep its earlier answer.
  f.player().stock.push({1, 2, 10});
  ASSERT_TRUE(f.press("bt_onegai_detail_1"));
  EXPECT_EQ(f.shown("image/onegai/mob5.png"), 1) << "the earlier detail is replaced";
  EXPECT_EQ(f.activeButtons("bt_onegai_result_1"), 1);
}

TEST(RequestScreen, ARandomDeliveryIsWrittenAtOnceAndPaidOnScreenAfterTheSheet) {
  Requests f;
  f.player().money = 40;  // below the first main request's 100
  // Exactly the count asked for, so the entry is used up and the stock on the files must be empty.
  f.player().stock = {{1, 2, 5}};
  f.slot(2) = OnegaiEntry::random(1, "1_2", 5);
  f.onGrill();
  ASSERT_TRUE(f.press("bt_onegai"));
  ASSERT_TRUE(f.press("bt_onegai_detail_2"));
  ASSERT_TRUE(f.press("bt_onegai_result_2"));

  // On disk at once: stock taken, slot empty, reward paid, the timer reset.
  const std::int64_t now = f.t.clock.wallSeconds();
  const data::SaveData disk = f.onDisk();
  EXPECT_TRUE(disk.player.stock.empty());
  EXPECT_EQ(disk.player.onegai.at1(2), OnegaiEntry::none());
  EXPECT_EQ(disk.player.rndOnegai, (data::RndOnegai{now + 3600, 150}));
  // The way of paying is left to chance here, so money, flavours and items are compared together,
  // whichever of them grew.
  const auto paid = [&](const data::SaveData& d) {
    std::int64_t flavours = 0, items = 0;
    for (const auto& [f2, n] : d.zairyo.aji) flavours += n;
    for (const auto n : d.item) items += n;
    return std::tuple(d.player.money, flavours, items);
  };
  EXPECT_EQ(paid(disk), paid(f.data()));
  // The player started with 40 money, one flavour and no items; at least one of the three must
  // have changed.
  EXPECT_NE(paid(disk), std::tuple(std::int64_t{40}, std::int64_t{1}, std::int64_t{0}));

  // The sheet plays while the touches wait.
  EXPECT_TRUE(f.controller().touchesHeld());
  EXPECT_EQ(f.sheetsShown("image/onegai/tassei.png"), 1);
  // The sheet is still playing at 1400 ms and gone by 1600 ms, and the touches are held for just
  // as long.
  f.wait(1400);
  EXPECT_TRUE(f.controller().touchesHeld());
  f.wait(200);
  EXPECT_FALSE(f.controller().touchesHeld());
  EXPECT_EQ(f.sheetsShown("image/onegai/tassei.png"), 0);
  EXPECT_EQ(f.activeButtons("bt_onegai_back"), 0) << "the list has closed";
  const std::vector<std::string> messages = {"お代として\nお金をいただきました！",
                                             "お代として\n素材をいただきました！",
                                             "お代として\n道具をいただきました！"};
  int told = 0;
  for (const auto& m : messages) told += f.textShown(m);
  // Exactly one of the three messages, as a reward is paid in one way only.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(f.activeButtons("bt_onegai"), 1);
  // The touch closes the speech. The button then goes because both the delivered slot and the
  // others are empty.
  f.tap(160, 240);
  EXPECT_EQ(f.activeButtons("bt_onegai"), 0) << "no request left: the button goes";
}

// What a random request paid is shown with deroze's word on it, above the money counter, which
// stays lit as it counts up; closing her word takes it away.
TEST(RequestScreen, ARandomRewardIsShownWithItsWordsAboveALitCounter) {
  std::set<std::string> kinds;
  // Each seed plays one delivery in a new game, until money, flavours and items have all been seen
  // or 60 seeds are used up.
  for (std::uint64_t seed = 1; seed <= 60 && kinds.size() < 3; ++seed) {
    Requests f;
    f.player().money = 40;
    f.player().stock = {{1, 2, 5}};
    f.slot(2) = OnegaiEntry::random(1, "1_2", 5);
    f.onGrill();
    // Seeded only after the grill is drawn, so that the draws of the drawing do not shift those of
    // the delivery.
    f.t.random.seed(seed);
    const data::SaveData before = f.data();
    ASSERT_TRUE(f.press("bt_onegai"));
    ASSERT_TRUE(f.press("bt_onegai_detail_2"));
    ASSERT_TRUE(f.press("bt_onegai_result_2"));
    f.wait(1600);
    const std::string what = "seed " + std::to_string(seed);

    const MessageWindow& speech = *f.controller().speech();
    // The y at which the money bar begins. y grows downwards, so whatever ends at or before it
    // leaves the counter uncovered.
    const float barTop = metrics::H - f.controller().moneyBarHeight();
    EXPECT_LE(speech.window->contentBounds().yMax, barTop) << what;
    std::vector<std::string> shown;
    const auto& d = f.data();
    if (f.textShown("お代として\nお金をいただきました！")) {
      kinds.insert("money");
      shown.push_back(onegai::amountText(d.player.money - before.player.money) + "円");
      EXPECT_TRUE(f.textShown(shown.back())) << what;
      std::vector<platform::DrawItem> items;
      f.t.stage.collect(items);
      for (const auto& item : items) {
        const auto* rect = dynamic_cast<const platform::Rect*>(item.object);
        // The cover used for fading and rectangles with no visible colour do not darken anything
        // and are left out.
        if (rect == nullptr || rect == f.gm->fade->cover.get() || item.alpha * item.color.a <= 0)
          continue;
        EXPECT_LE(rect->contentBounds().yMax, barTop + 0.01f) << what << ": a shade on the counter";
      }
    }
    // 4 and 5 are the shop categories of flavours and items; they select both the amounts to
    // compare and the folder of the pictures.
    for (const auto& [category, message] : {std::pair{4, "お代として\n素材をいただきました！"},
                                            {5, "お代として\n道具をいただきました！"}}) {
      if (!f.textShown(message)) continue;
      kinds.insert(message);
      for (int n = 1; n <= 6; ++n) {
        const auto held = [&](const data::SaveData& sd) -> std::int64_t {
          // The loop runs to 6 for the flavours, but there are only five items, so a sixth must
          // not be looked up.
          if (category == 5) return n <= 5 ? sd.item.at1(static_cast<std::size_t>(n)) : 0;
          const auto it = sd.zairyo.aji.find(n);
          // A flavour the player never had is missing from the map and counts as 0.
          return it == sd.zairyo.aji.end() ? 0 : it->second;
        };
        const std::int64_t got = held(d), had = held(before);
        const auto good = data::shopItem(d.shopData, category, n);
        if (!good) continue;
        const std::string picture =
            "image/shop/" + std::to_string(category) + "/" + std::to_string(good->picture) + ".png";
        // A kind that was gained shows its picture once, and the others not at all. Going from one
        // to three of a flavour shows its picture with "×2".
        EXPECT_EQ(f.shown(picture), got > had ? 1 : 0) << what << ": " << picture;
        if (got > had) {
          shown.push_back("×" + std::to_string(got - had));
          EXPECT_TRUE(f.textShown(shown.back())) << what;
        }
      }
    }
    // Fails when none of the three messages was found, a case in which the checks above would all
    // be skipped.
    EXPECT_FALSE(shown.empty()) << what;
    f.tap(160, 240);
    for (const auto& text : shown) EXPECT_FALSE(f.textShown(text)) << what << ": " << text;
  }
  // Without this a run of seeds that never paid in one of the ways would pass with that way
  // untested.
  EXPECT_EQ(kinds.size(), 3u);
}

TEST(RequestScreen, AMainDeliveryIsWrittenWholeBeforeItsClosingScene) {
  Requests f;
  f.player().state = 4;
  // Two more than the ten asked for, so the entry must remain with 2.
  f.player().stock = {{1, 2, 12}};
  f.slot(1) = OnegaiEntry::mainRequest(1, 1);
  f.data().flags.at1(3) = true;
  f.onGrill();
  ASSERT_TRUE(f.press("bt_onegai"));
  ASSERT_TRUE(f.press("bt_onegai_detail_1"));
  ASSERT_TRUE(f.press("bt_onegai_result_1"));
  EXPECT_TRUE(f.storyAsked({2, 1}));
  // Read while the closing scene is only asked for, so a restart at this point has lost neither
  // the delivery nor its reward.
  const data::SaveData disk = f.onDisk();
  EXPECT_EQ(disk.player.stock, (data::List1<data::StockEntry>{{1, 2, 2}}));
  EXPECT_EQ(disk.player.onegai.at1(1), OnegaiEntry::none());
  EXPECT_EQ(disk.player.money, 700);
  // A delivery does not advance the state. It sets flag 21, and the coming of main request 2 is
  // what moves 4 to 5.
  EXPECT_EQ(disk.player.state, 4);
  EXPECT_TRUE(disk.flags.at1(21));
  EXPECT_TRUE(disk.flags.at1(53));
  EXPECT_EQ(disk.zairyo.aji.at(4), 1);
}

}  // namespace
}  // namespace kp
