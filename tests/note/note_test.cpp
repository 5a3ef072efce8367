// The notebook on the test platform: the index with its pictures, silhouettes and new marks, the
// pages and the blank last entry, the detail of known and unknown kinds, the quality switch, and
// deroze's talk on the first visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "note/note_rules.h"
#include "note/proc_note.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;

// The centre of frame 1..6 of an index page.
float frameX(int frame) {
  return W * (0.3f + 0.4f * static_cast<float>((frame - 1) % 2));
}
float frameY(int frame) {
  return H * (0.325f + 0.225f * static_cast<float>((frame - 1) / 2));
}

struct NoteFixture : test::GameScreenFixture {
  NoteFixture() {
    data().flags.at1(5) = true;  // the first visit's talk is over
  }
  NoteScreen& open() {
    make().initDraw(GameState::note);
    return *controller().screenAs<NoteScreen>(GameState::note);
  }
  void know(int kind, int state, std::int64_t fine, std::int64_t ordinary) {
    data::NoteEntry e;
    e.state = state;
    e.num = {fine, ordinary};
    data().note[kind] = e;
  }
  void tapFrame(int frame) { tap(frameX(frame), frameY(frame)); }
  // The brown digits on screen, as one sorted string ("0025" for the digits 2, 5, 0 and 0).
  std::string brownDigits() {
    std::string out;
    const std::string prefix = "image/ui/brown_num/";
    for (const std::string& a : shownAssets())
      if (a.starts_with(prefix)) out += a.substr(prefix.size(), 1);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST(NoteTest, ANewGameShowsTheBurntKindAndSilhouettesOnPageOne) {
  NoteFixture f;
  NoteScreen& n = f.open();
  EXPECT_EQ(n.notePage(), 0);
  EXPECT_EQ(n.noteMokujiPage(), 1);
  EXPECT_EQ(f.shown("image/note/mokuji_tham.png"), 6);
  EXPECT_EQ(f.shown("image/note/2/normal.png"), 1);
  EXPECT_EQ(f.shown("image/note/2/sname.png"), 1);
  for (int kind : {1, 3, 4, 5, 6})
    EXPECT_EQ(f.shown("image/note/" + std::to_string(kind) + "/mada.png"), 1) << kind;
  EXPECT_EQ(f.shown("image/note/7/mada.png"), 0);  // page 2
  EXPECT_EQ(f.shown("image/note/hatena.png"), 5);
  // Kind 2 is known from the start and its flag starts set: no mark anywhere.
  EXPECT_EQ(f.shown("image/note/new.png"), 0);
  EXPECT_EQ(f.activeButtons("bt_note_left"), 0);
  EXPECT_EQ(f.activeButtons("bt_note_right"), 1);
  EXPECT_EQ(f.activeButtons("bt_yakihe"), 1);
}

TEST(NoteTest, NewMarksFollowTheFlagsAndOpeningAnEntryClearsItsMark) {
  NoteFixture f;
  f.know(4, 2, 0, 3);  // found as the ordinary form only, flag 64 still false
  f.know(3, 1, 1, 0);
  f.data().flags.at1(63) = true;  // already looked at
  f.know(23, 1, 1, 0);            // evolved: entry 14, flag 74
  NoteScreen& n = f.open();
  EXPECT_EQ(f.shown("image/note/new.png"), 1);
  EXPECT_EQ(f.shown("image/note/4/bad.png"), 1);  // its ordinary picture in the index
  EXPECT_EQ(f.shown("image/note/4/sname.png"), 1);
  EXPECT_EQ(f.shown("image/note/3/normal.png"), 1);

  f.files.writes.clear();
  f.tapFrame(4);  // entry 4
  EXPECT_EQ(n.notePage(), 4);
  EXPECT_TRUE(f.data().flags.at1(64));
  EXPECT_EQ(f.files.count("flags"), 1);
  EXPECT_TRUE(f.played("sound/select.wav"));
  EXPECT_EQ(f.activeButtons("bt_yakihe"), 0);
  EXPECT_EQ(f.activeButtons("bt_note_right"), 0);

  ASSERT_TRUE(f.press("bt_note_back"));
  EXPECT_EQ(n.notePage(), 0);
  EXPECT_EQ(f.shown("image/note/new.png"), 0);
  EXPECT_EQ(f.activeButtons("bt_note_back"), 0);
  EXPECT_EQ(f.activeButtons("bt_yakihe"), 1);

  // Page 3 holds entries 13 to 18: kind 23 is entry 14, the second frame.
  ASSERT_TRUE(f.press("bt_note_right"));
  ASSERT_TRUE(f.press("bt_note_right"));
  EXPECT_EQ(n.noteMokujiPage(), 3);
  EXPECT_EQ(f.shown("image/note/new.png"), 1);
  f.tapFrame(2);
  EXPECT_EQ(n.notePage(), 14);
  EXPECT_TRUE(f.data().flags.at1(74));
}

TEST(NoteTest, TheQualitySwitchFlipsPictureDescriptionCountAndPrice) {
  NoteFixture f;
  f.know(4, 3, 5, 2);
  NoteScreen& n = f.open();
  f.tapFrame(4);
  ASSERT_EQ(n.notePage(), 4);
  EXPECT_EQ(n.shownQuality(), 2);
  EXPECT_EQ(f.shown("image/note/4/normal.png"), 1);
  EXPECT_EQ(f.shown("image/note/4/text_n.png"), 1);
  // Count 5 and price 200 of quality 2; the recipe: base 1 and flavour 2.
  EXPECT_EQ(f.brownDigits(), "0025");
  EXPECT_EQ(f.shown("image/mochitsuki/select/base1.png"), 1);
  EXPECT_EQ(f.shown("image/mochitsuki/select/aji2.png"), 1);

  ASSERT_TRUE(f.press("bt_note_change"));
  EXPECT_EQ(n.shownQuality(), 1);
  EXPECT_EQ(f.shown("image/note/4/normal.png"), 0);
  EXPECT_EQ(f.shown("image/note/4/bad.png"), 1);
  EXPECT_EQ(f.shown("image/note/4/text_n.png"), 0);
  EXPECT_EQ(f.shown("image/note/4/text_b.png"), 1);
  EXPECT_EQ(f.brownDigits(), "0124");  // count 2, price 140

  ASSERT_TRUE(f.press("bt_note_change"));
  EXPECT_EQ(n.shownQuality(), 2);
  EXPECT_EQ(f.shown("image/note/4/normal.png"), 1);
  EXPECT_EQ(f.brownDigits(), "0025");

  // Closed and opened again, the detail starts on quality 2 once more.
  ASSERT_TRUE(f.press("bt_note_change"));
  ASSERT_TRUE(f.press("bt_note_back"));
  f.tapFrame(4);
  EXPECT_EQ(n.shownQuality(), 2);
}

TEST(NoteTest, AKindKnownInOneQualityOffersNoSwitch) {
  NoteFixture f;
  f.know(5, 2, 0, 4);
  NoteScreen& n = f.open();
  f.tapFrame(5);
  ASSERT_EQ(n.notePage(), 5);
  EXPECT_EQ(n.shownQuality(), 1);
  EXPECT_EQ(f.shown("image/note/5/bad.png"), 1);
  EXPECT_EQ(f.shown("image/note/5/text_b.png"), 1);
  EXPECT_EQ(f.activeButtons("bt_note_change"), 0);
  f.tap(W - 55, 210);  // where the switch would be
  EXPECT_EQ(n.shownQuality(), 1);
}

TEST(NoteTest, UnknownKindsShowTheirSilhouetteAndTheHintOfTheirRecipe) {
  NoteFixture f;
  NoteScreen& n = f.open();
  // Entry: hint picture or none.
  const std::map<int, std::string> cases{{1, "image/note/qes_1.png"}, {3, "image/note/qes_2.png"}};
  for (const auto& [entry, hint] : cases) {
    f.tapFrame(entry);
    ASSERT_EQ(n.notePage(), entry);
    EXPECT_TRUE(f.textShown("まだ発見してないよ"));
    EXPECT_EQ(f.shown("image/note/" + std::to_string(entry) + "/mada.png"), 1);
    EXPECT_EQ(f.shown(hint), 1) << entry;
    EXPECT_EQ(f.activeButtons("bt_note_change"), 0);
    ASSERT_TRUE(f.press("bt_note_back"));
  }
  ASSERT_TRUE(f.press("bt_note_right"));
  f.tapFrame(1);  // entry 7, three ingredients
  EXPECT_EQ(f.shown("image/note/qes_3.png"), 1);
  ASSERT_TRUE(f.press("bt_note_back"));
  f.tapFrame(6);  // entry 12, kind 21: evolved kinds have no recipe to hint at
  ASSERT_EQ(n.notePage(), 12);
  EXPECT_TRUE(f.textShown("まだ発見してないよ"));
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(f.shown("image/note/qes_" + std::to_string(k) + ".png"), 0);
}

TEST(NoteTest, TheBurntKindShowsPriceZeroAndNoRecipe) {
  NoteFixture f;
  f.know(2, 1, 7, 0);
  NoteScreen& n = f.open();
  f.tapFrame(2);
  ASSERT_EQ(n.notePage(), 2);
  EXPECT_EQ(f.shown("image/note/2/normal.png"), 1);
  EXPECT_EQ(f.brownDigits(), "07");  // seven cleared, price 0
  for (const std::string& a : f.shownAssets()) EXPECT_FALSE(a.starts_with("image/mochitsuki/"));
}

TEST(NoteTest, PageFourShowsTheLastTwoEntriesAndEntryTwentyOneStaysBlank) {
  NoteFixture f;
  NoteScreen& n = f.open();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.press("bt_note_right"));
  EXPECT_EQ(n.noteMokujiPage(), 4);
  EXPECT_EQ(f.activeButtons("bt_note_right"), 0);
  EXPECT_EQ(f.activeButtons("bt_note_left"), 1);
  EXPECT_EQ(f.shown("image/note/mokuji_tham.png"), 2);
  EXPECT_EQ(f.shown("image/note/28/mada.png"), 1);
  EXPECT_EQ(f.shown("image/note/29/mada.png"), 1);
  EXPECT_EQ(f.shown("image/note/hatena.png"), 2);
  // Touches on the hidden frames of entries 21 to 24 open nothing.
  f.t.audio.played.clear();
  for (int frame = 3; frame <= 6; ++frame) f.tapFrame(frame);
  EXPECT_EQ(n.notePage(), 0);
  EXPECT_FALSE(f.played("sound/select.wav"));
  EXPECT_FALSE(note::inCatalogue(f.data().kpData, 21));
  // The last page going right and the first going left stay where they are.
  n.noteMokujiChange("right");
  EXPECT_EQ(n.noteMokujiPage(), 4);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.press("bt_note_left"));
  n.noteMokujiChange("left");
  EXPECT_EQ(n.noteMokujiPage(), 1);
  EXPECT_EQ(f.activeButtons("bt_note_left"), 0);
}

TEST(NoteTest, TheFirstVisitStartsDerozesTalkOnceAndSavesItsFlag) {
  NoteFixture f;
  f.data().flags.at1(5) = false;
  NoteScreen& n = f.open();
  EXPECT_TRUE(f.data().flags.at1(5));
  EXPECT_EQ(f.files.count("flags"), 1);
  ASSERT_NE(f.controller().talk(), nullptr);
  EXPECT_EQ(f.controller().talk()->helpNow().number, 7);
  EXPECT_TRUE(f.controller().speech()->group->isVisible);
  // While she speaks, a touch on a frame only moves her talk on (and ends it).
  f.tapFrame(2);
  EXPECT_EQ(n.notePage(), 0);
  EXPECT_FALSE(f.controller().speech()->group->isVisible);
  f.tapFrame(2);
  EXPECT_EQ(n.notePage(), 2);

  // The next visit is quiet.
  ASSERT_TRUE(f.press("bt_note_back"));
  f.controller().showState(GameState::note);
  EXPECT_FALSE(f.controller().speech()->group->isVisible);
}

}  // namespace
}  // namespace kp
