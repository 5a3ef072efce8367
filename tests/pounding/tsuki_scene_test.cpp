/*
 * Runs the pounding scene frame by frame on a virtual clock and checks its timing, the seeds it
 * grants and the ways out of it. TsukiFixture hands an order to the game master, waits until the
 * scene is up and then advances time and touches, while the tests read the scene's controller, the
 * save, the in-memory files, the pictures and the sounds. An order must be entered before the
 * controller is used. Seeds are granted when the pounding begins, so several tests check the save
 * before and after that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/save_store.h"
#include "data/test_files.h"
#include "pounding/mode_tsuki.h"
#include "support/master_fixture.h"

namespace kp {
namespace {

using platform::TouchPhase;

// About 16.67 ms. Rows that imitate a slow device replace it through frameMs.
constexpr double kFrameMs = 1000.0 / 60.0;

// The pounding scene on the test platform, with a stand-in game scene to return to and a save
// store on in-memory files.
struct TsukiFixture {
  test::TestPlatform t;
  platform::MemFiles files;
  test::Journal journal;
  std::unique_ptr<GameMaster> gm;
  double initAt = -1;  // the clock when the pounding scene's init ran
  double frameMs = kFrameMs;
  ModeTsuki* tsuki_ = nullptr;

  TsukiFixture() {
    t.pf.files = &files;
    t.textures.sizes["image/mochitsuki/tsuki/derozetsuki.png"] = {330 * 9, 270};
    gm = std::make_unique<GameMaster>(t.pf);
    gm->clickGroup = t.stage.newGroup(&t.stage.root());
    // The factory keeps a plain pointer to the scene while the master owns it, so a test can still
    // look at the pounding scene after the game scene has taken over.
    gm->registerScene(scene::tsuki, [this](GameMaster& m) {
      auto made = newModeTsuki(m);
      tsuki_ = static_cast<ModeTsuki*>(made.get());
      return made;
    });
    gm->registerScene(scene::game, [this](GameMaster& m) {
      return std::make_unique<test::RecordingScene>(m, "mode_game", journal);
    });
    test::memorySave(*gm, files, t.clock.wallSeconds());
  }
  data::SaveData& save() { return gm->saveStore->data; }

  void frame() {
    t.advance(frameMs);
    const Scene* before = gm->nowView();
    gm->play();
    // The view can change inside play(), so it is compared before and after. The time noted is
    // that of the frame in which the scene came up, which is what its opening is measured from.
    if (gm->nowView() != before && tsukiShown()) initAt = t.clock.timerMs();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Rounded up to whole frames, so at least the time asked for passes: 100 ms at 37 ms a frame
  // makes 3 frames, or 111 ms.
  void runMs(double ms) { frames(static_cast<int>(std::ceil(ms / frameMs))); }

  bool tsukiShown() const {
    return gm->nowView() != nullptr && gm->nowView()->name() == "mode_tsuki";
  }
  // Valid only while the pounding scene is the current one, since the cast is not checked.
  TsukiStateManager& c() { return *static_cast<ModeTsuki*>(gm->nowView())->controller(); }
  // The pounding scene, made at its first visit and kept by the master.
  ModeTsuki& tsukiScene() { return *tsuki_; }

  // Hands over the order and runs until the pounding scene's init.
  void enter(std::optional<TsukiOrder> order, bool itemTutorial = false) {
    gm->setView(ToTsuki{.order = std::move(order), .itemTutorial = itemTutorial});
    for (int i = 0; i < 60 && !tsukiShown(); ++i) frame();
    ASSERT_TRUE(tsukiShown());
    // Twelve frames are 200 ms at the usual length, so by the time enter() returns that much of
    // the opening has already passed.
    frames(12);  // the fade back
  }
  // Runs until the result shows; returns the clock then.
  double untilResult() {
    // The state is looked at before each frame, so no extra time passes once the result is there.
    // 1200 frames are 20 seconds at the usual length.
    for (int i = 0; i < 1200; ++i) {
      if (c().getState() == TsukiState::result) return t.clock.timerMs();
      frame();
    }
    ADD_FAILURE() << "no result";
    return -1;
  }
  void tap(float x, float y) {
    gm->touch({TouchPhase::began, x, y});
    gm->touch({TouchPhase::ended, x, y});
    frame();
  }
  int poundSounds() const {
    return static_cast<int>(
        std::count_if(t.audio.played.begin(), t.audio.played.end(), [](const std::string& s) {
          // A pound plays one of three sounds, so the three are counted together.
          return s == "sound/tsuki1.wav" || s == "sound/tsuki2.wav" || s == "sound/tsuki3.wav";
        }));
  }
  // The pictures shown, bottom to top.
  std::vector<std::string> shownPictures() const {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    std::vector<std::string> out;
    for (const auto& i : items) {
      if (i.object != nullptr && i.object->kind() == platform::DisplayObject::Kind::image)
        out.push_back(static_cast<const platform::Image*>(i.object)->asset());
    }
    return out;
  }
  bool shows(const std::string& part) const {
    const auto p = shownPictures();
    // Matches a part of the path, so "result/success" finds both success.png and success_n.png.
    return std::any_of(p.begin(), p.end(),
                       [&](const std::string& a) { return a.find(part) != std::string::npos; });
  }
  std::string pendingScene() const {
    return gm->nextView() != nullptr ? gm->nextView()->name() : "";
  }
};

// The success flag is set for whatever kind is given, so an order can be broken in its kind or
// divisor while still claiming success.
TsukiOrder recipe(int kind, double dif, bool bonus = false) {
  return TsukiOrder{{}, kind, dif, true, bonus};
}

TEST(TsukiScene, PoundsAtTheLevelsPaceOnTheVirtualClock) {
  // deroze's level, pestle, pounds shown, D, frame length (a slow device's frames too)
  struct Row {
    // The hardest row is 100 pounds in 3018 ms with 29 ms frames. That is about 104 frames, hardly
    // more than one for each pound, and still no sound may be dropped.
    int lv;
    bool pestle;
    int shown, time;
    double frameMs;
  } rows[] = {{0, false, 5, 3372, kFrameMs},   {0, true, 6, 3217, kFrameMs},
              {10, true, 8, 3206, kFrameMs},   {40, false, 20, 2969, kFrameMs},
              {40, true, 100, 3018, kFrameMs}, {40, true, 100, 3018, 29},
              {20, false, 8, 3206, 37}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.lv) + (r.pestle ? " with the pestle, " : ", ") +
                 ::testing::PrintToString(r.frameMs) + " ms frames");
    TsukiFixture f;
    f.frameMs = r.frameMs;
    f.save().player.state = 3;
    f.save().player.derozeLv = r.lv;
    f.enter(recipe(1, 3, r.pestle));
    const double resultAt = f.untilResult();
    EXPECT_EQ(f.c().plan.time, r.time);
    EXPECT_EQ(f.c().plan.shown, r.shown);
    // opening, pounding, closing; the pounding starts on the first frame after the opening
    const double due = f.initAt + tsuki::kOpeningMs + r.time + tsuki::kClosingMs;
    // The small allowance absorbs rounding in the summed frame times. Steps are noticed on a
    // frame, so the result may come late by less than two of them, 58 ms at 29 ms a frame.
    EXPECT_GE(resultAt, due - 1e-6);
    EXPECT_LT(resultAt, due + 2 * r.frameMs);
    EXPECT_EQ(f.poundSounds(), r.shown);
    // the result's drawing counts nothing again
    EXPECT_EQ(f.c().effects.size(), 0u);
  }
}

TEST(TsukiScene, SeedsAreSavedWhenThePoundingBeginsAndNotBefore) {
  TsukiFixture f;
  f.save().player.state = 3;
  f.save().player.derozeLv = 1;  // 20 pounds
  // With the key removed, finding it later proves that the pounding wrote it.
  f.files.docs.erase("moto");
  f.enter(recipe(8, 7));
  // With the 200 ms spent in enter(), this stops about 100 ms before the opening ends. The 350 ms
  // that follow go past it, but not as far as the first pound.
  f.runMs(tsuki::kOpeningMs - 300);
  EXPECT_FALSE(f.save().moto.contains(8));
  EXPECT_FALSE(f.files.docs.contains("moto"));
  f.runMs(350);
  ASSERT_TRUE(f.save().moto.contains(8));
  // 20 pounds divided by 7 are 2.86, cut down to 2 seeds.
  EXPECT_EQ(f.save().moto.at(8), (data::MotoEntry{8, 2}));
  ASSERT_TRUE(f.files.docs.contains("moto"));
  EXPECT_NE(f.files.docs["moto"].find(R"("8":{"num":2,"type":8})"), std::string::npos)
      << f.files.docs["moto"];
  EXPECT_EQ(f.poundSounds(), 0);
  f.untilResult();
  EXPECT_TRUE(f.shows("image/ui/tsuki_num/2.png"));
  EXPECT_TRUE(f.shows("image/yaki/kp_window/moto8.png"));
  EXPECT_TRUE(f.shows("result/kurupon.png"));
  EXPECT_TRUE(f.shows("result/success.png"));
  EXPECT_EQ(f.save().moto.at(8).num, 2);  // granted once
}

TEST(TsukiScene, ResultButtonsOpenTheGameSceneInTheirState) {
  // button, its place from the left, the game scene's entry state
  struct Row {
    const char* id;
    int place;
    const char* state;
  } rows[] = {{"bt_oyakiba", 1, "yaki"}, {"bt_shop", 2, "shop"}, {"bt_replay", 3, "mochitsuki"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    TsukiFixture f;
    f.save().player.state = 3;
    f.enter(recipe(0, 3.5));
    f.untilResult();
    EXPECT_TRUE(f.shows("result/tadano.png"));
    // Cleared so that the list holds just the button's own sound.
    f.t.audio.played.clear();
    f.tap(tsuki::resultButtonX(r.place), tsuki::resultButtonY());
    EXPECT_EQ(f.t.audio.played, std::vector<std::string>{"sound/select.wav"});
    EXPECT_EQ(test::handedGameState(*f.gm), std::optional<std::string>(r.state));
    f.frames(20);
    EXPECT_EQ(f.gm->nowView()->name(), "mode_game");
    // the order stays with the scene's entry
    ASSERT_TRUE(f.tsukiScene().entry().order.has_value());
    EXPECT_EQ(f.tsukiScene().entry().order->type, 0);
  }
}

TEST(TsukiScene, FirstRunTutorialLeadsOnlyThroughTheToGrillButton) {
  TsukiFixture f;  // a new save: one seed of kind 1, `state` 0
  ASSERT_EQ(f.save().player.state, 0);
  f.enter(recipe(1, 3));
  f.untilResult();
  // The pounding yields 5 and the save held 1, so 6 would mean that the starting seed was kept.
  EXPECT_EQ(f.save().moto.at(1).num, 5);  // the starting seed is taken back
  EXPECT_TRUE(f.shows("image/ui/tsuki_num/5.png"));
  EXPECT_FALSE(f.shows("result/success"));
  auto& c = f.c();
  EXPECT_EQ(c.helpWindowFlag, 1);
  EXPECT_TRUE(c.naviCom->group->isVisible);
  const auto firstRemark = c.naviCom->text->text();

  // Result buttons do not answer; each touch moves the talk on instead.
  f.tap(tsuki::resultButtonX(2), tsuki::resultButtonY());
  EXPECT_EQ(f.pendingScene(), "");
  EXPECT_NE(c.naviCom->text->text(), firstRemark);
  f.tap(160, 200);
  EXPECT_EQ(c.helpWindowFlag, 2);
  EXPECT_FALSE(c.naviCom->group->isVisible);
  EXPECT_TRUE(c.naviCom->arrow->isVisible);
  EXPECT_FLOAT_EQ(c.naviCom->arrow->rotation, 180);

  // Now only the to-grill button's box answers.
  for (auto [x, y] : {std::pair{160.0f, 436.0f}, {267.5f, 436.0f}, {52.5f, 300.0f}}) {
    // The places of the other two buttons, then a point in the to-grill button's column but well
    // above it.
    f.tap(x, y);
    EXPECT_EQ(f.pendingScene(), "");
  }
  EXPECT_EQ(f.save().player.state, 0);
  f.tap(tsuki::resultButtonX(1), tsuki::resultButtonY());
  // The step to state 1 is made and saved on the touch itself, before the scene changes, so the
  // talk will not come again if the game stops here.
  EXPECT_EQ(f.save().player.state, 1);
  EXPECT_NE(f.files.docs["player"].find(R"("state":1)"), std::string::npos);
  EXPECT_EQ(test::handedGameState(*f.gm), std::optional<std::string>("yaki"));
  f.frames(20);
  EXPECT_EQ(f.gm->nowView()->name(), "mode_game");
}

TEST(TsukiScene, ItemTutorialShowsNoStampAndAnyTouchOpensTheGrill) {
  TsukiFixture f;
  f.save().player.state = 4;
  f.enter(recipe(3, 4, true), true);
  f.untilResult();
  EXPECT_FALSE(f.shows("result/success"));
  EXPECT_TRUE(f.shows("image/ui/tsuki_num/1.png"));  // 65 / 4 = 16
  EXPECT_TRUE(f.shows("image/ui/tsuki_num/6.png"));
  EXPECT_FALSE(f.c().naviCom->group->isVisible);
  // A point near the top right corner, far from the buttons, to show that the touch may fall
  // anywhere.
  f.tap(290, 20);
  EXPECT_EQ(test::handedGameState(*f.gm), std::optional<std::string>("yaki"));
  EXPECT_EQ(f.pendingScene(), "mode_game");
  EXPECT_TRUE(test::handed<ToGame>(*f.gm)->itemTutorial);  // the grill's own talk clears it
}

TEST(TsukiScene, TouchesBeforeTheResultChangeNothing) {
  TsukiFixture f;
  f.save().player.state = 3;
  f.enter(recipe(1, 3));
  int taps = 0;
  while (f.c().getState() == TsukiState::pounding) {
    // Goes round the places of the three result buttons, with a touch in the middle after each.
    const float x = taps % 3 == 0 ? 52.5f : taps % 3 == 1 ? 160.0f : 267.5f;
    f.tap(x, tsuki::resultButtonY());
    f.tap(160, 240);
    ++taps;
    ASSERT_EQ(f.pendingScene(), "");
    ASSERT_LT(taps, 1000);
  }
  // Makes sure that the loop really ran through the pounding and did not end at once.
  EXPECT_GT(taps, 100);
  EXPECT_EQ(f.c().helpWindowFlag, 0);
  // The one seed held at the start and the five from this pounding; the touches added none.
  EXPECT_EQ(f.save().moto.at(1).num, 6);
}

TEST(TsukiScene, BrokenOrdersPoundTheFailedRecipeAndLogOneLine) {
  // the order handed over, kind 1 seeds held afterwards (one to start with, level 0)
  struct Row {
    const char* what;
    std::optional<TsukiOrder> order;
    int seeds;
  } rows[] = {{"none", std::nullopt, 2},
              {"unknown kind", recipe(42, 3), 2},
              {"zero divisor", recipe(5, 0), 2},
              {"negative divisor with the pestle", recipe(5, -1, true), 9}};
  // The failed recipe divides by 8 whatever the order said. With the pestle at level 0 there are
  // 65 pounds, 65 / 8 gives 8 seeds, and the one already held makes 9.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    TsukiFixture f;
    f.save().player.state = 3;
    ::testing::internal::CaptureStderr();
    f.enter(r.order);
    f.untilResult();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("pounding"), std::string::npos);
    EXPECT_EQ(f.save().moto.at(1).num, r.seeds);
    // The order claimed success, yet the failed recipe's stamp must show.
    EXPECT_TRUE(f.shows("result/success_n.png"));
  }
}

TEST(TsukiScene, LeavingMidwayStopsEveryTimedStepAndTheNextVisitStartsAfresh) {
  TsukiFixture f;
  f.save().player.state = 3;
  f.enter(recipe(1, 3));
  f.runMs(tsuki::kOpeningMs + 1200);  // two pounds in
  ASSERT_EQ(f.c().getState(), TsukiState::pounding);
  EXPECT_GE(f.poundSounds(), 1);
  f.gm->setView(scene::game);
  while (f.tsukiShown()) f.frame();
  const int poundsBefore = f.poundSounds();
  // Long enough for the rest of the pounding to have played out, had a timed step stayed behind.
  f.runMs(6000);
  EXPECT_EQ(f.gm->nowView()->name(), "mode_game");
  EXPECT_EQ(f.poundSounds(), poundsBefore);
  EXPECT_EQ(std::count(f.t.audio.played.begin(), f.t.audio.played.end(), "sound/tsuki_end.wav"), 0);
  // Seeds already granted stay granted when the scene is left midway: 1 + 5.
  EXPECT_EQ(f.save().moto.at(1).num, 6);
  EXPECT_EQ(f.gm->sprite->seekSeet("image/mochitsuki/tsuki/derozetsuki.png"), std::nullopt);
  EXPECT_NE(f.gm->clickImg[1], nullptr);

  // Leave again during the opening, then pound to the end.
  f.enter(recipe(1, 3));
  // Some 700 ms after the scene came up and still in its opening, so this visit grants nothing and
  // the count stays at 6.
  f.runMs(500);
  f.gm->setView(scene::game);
  f.runMs(3000);
  EXPECT_EQ(f.save().moto.at(1).num, 6);
  f.t.audio.played.clear();
  f.enter(recipe(1, 3));
  f.untilResult();
  EXPECT_EQ(f.poundSounds(), 5);
  // Starts again from zero: the pounds of the visit that was cut short are not carried over, and
  // the seeds rise by five to 11.
  EXPECT_EQ(f.c().gionCount, 5);
  EXPECT_EQ(f.save().moto.at(1).num, 11);
}

}  // namespace
}  // namespace kp
