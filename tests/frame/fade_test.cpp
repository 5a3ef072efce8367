/*
 * Checks the fade and the scene changes that hide behind it, with a clock and frames the tests
 * advance themselves. A request made with setView waits for the next frame, which starts covering
 * the screen; once the cover is complete, the following frame ends the old scene and starts the
 * new one, and the cover then clears. MasterFixture's scenes write their init, play, touch and
 * final calls to a journal, and the order of its lines is what most of the scene tests compare.
 * Callbacks are tied to a scene's scope, so they end with that scene.
 */
#include <gtest/gtest.h>

#include "frame/extension_fade.h"
#include "platform/drawn_alerts.h"
#include "platform/headless/headless_services.h"
#include "support/master_fixture.h"

namespace kp {
namespace {

TEST(Fade, RunsOnTheMillisecondClock) {
  test::TestPlatform t;
  Fade fade(t.stage, t.clock);
  EXPECT_FLOAT_EQ(fade.cover->alpha, 1);
  fade.setFade(0, 1, 100);
  // Half of the 100 ms has passed, so the cover is halfway from 0 to 1.
  t.clock.setTimer(50);
  fade.fadePlay();
  EXPECT_FLOAT_EQ(fade.cover->alpha, 0.5f);
  fade.setFade(1, 0, 10);  // ignored while running
  EXPECT_EQ(fade.end_alpha, 1);
  t.clock.setTimer(99);
  fade.fadePlay();
  EXPECT_EQ(fade.cased, FadeState::fade);
  t.clock.setTimer(100);
  fade.fadePlay();
  EXPECT_EQ(fade.cased, FadeState::complete);
  EXPECT_FLOAT_EQ(fade.cover->alpha, 1);
  fade.setFade(1, 0, 100);
  // This fade began at 100 and was due to end at 200. At 300 the alpha must rest at 0 and not run
  // on to 1 - 200/100 = -1.
  t.clock.setTimer(300);
  fade.fadePlay();
  fade.fadeStop();
  EXPECT_EQ(fade.cased, FadeState::stop);
  EXPECT_FLOAT_EQ(fade.cover->alpha, 0);
}

TEST(SceneMaster, SwitchesBehindTheFadeInOrder) {
  test::MasterFixture f;
  f.gm->setView(SceneName{"a"});
  f.frame();  // starts the fade in
  EXPECT_EQ(f.gm->fade->cased, FadeState::fade);
  f.gm->setView(SceneName{"b"});  // ignored: the fade runs
  // Stops at the frame that completes the cover, one before the switch; the limit keeps a fade
  // that never completes from hanging the test.
  for (int i = 0; i < 8 && f.gm->fade->cased != FadeState::complete; ++i) f.frame();
  EXPECT_TRUE(f.journal.lines.empty());  // the old scene (none here) still has the screen
  f.frame();                             // the switch frame
  ASSERT_GE(f.journal.lines.size(), 2u);
  EXPECT_EQ(f.journal.lines[0], "a init");
  EXPECT_EQ(f.journal.lines[1], "a play");  // the new scene plays right after its init
  EXPECT_EQ(f.gm->nowView()->name(), "a");
  EXPECT_EQ(f.gm->nextView(), nullptr);
}

TEST(SceneMaster, SecondRequestBeforeTheFadeWinsAndTouchesWaitForTheFade) {
  test::MasterFixture f;
  f.gm->setView(SceneName{"a"});
  // No frame has run since the first request, so no fade is under way and this one replaces it.
  // Scene a is never started, hence the single init below.
  f.gm->setView(SceneName{"b"});
  for (int i = 0; i < 30; ++i) {
    f.gm->touch({platform::TouchPhase::ended, 1, 1});
    f.frame();
  }
  EXPECT_EQ(f.gm->nowView()->name(), "b");
  EXPECT_EQ(f.gm->fade->cased, FadeState::stop);
  EXPECT_FLOAT_EQ(f.gm->fade->cover->alpha, 0);
  int touches = 0, inits = 0;
  for (auto& l : f.journal.lines) {
    touches += l == "b touch";
    inits += l.ends_with("init");
  }
  EXPECT_EQ(inits, 1);
  EXPECT_GT(touches, 0);  // after the fade
  // None during the fades: the first touch comes after the cover stopped.
  f.journal.lines.clear();
  f.gm->setView(SceneName{"c"});
  f.frame();
  // Scene b is still the current one here, but the fade towards c has begun, so the touch must not
  // reach it.
  f.gm->touch({platform::TouchPhase::ended, 1, 1});
  for (auto& l : f.journal.lines) EXPECT_NE(l, "b touch");
}

TEST(SceneMaster, LeavingASceneDropsItsPendingCallbacksAndTheNextVisitStartsAfresh) {
  test::MasterFixture f;
  platform::DrawnAlerts alerts;
  // A rect outside the scenes' groups, so only the scene's own lifetime can stop the call.
  auto keeper = f.t.stage.newRect(&f.t.stage.root(), 0, 0, 1, 1);
  std::vector<std::string> ran;
  auto visit = [&](const std::string& scene) {
    for (int i = 0; i < 60; ++i) {
      // Arrived only when the scene is current and no other is pending. Until then the request is
      // repeated each frame, because one made during a fade is lost.
      if (f.gm->nowView() && f.gm->nowView()->name() == scene && !f.gm->nextView()) return;
      f.gm->setView(SceneName{scene});  // ignored while the previous switch still fades
      f.frame();
    }
  };
  auto leaveBehind = [&](const std::string& tag) {
    const platform::Scope& scope = f.gm->nowView()->scope();
    // The tag is captured by value, since the callback runs long after leaveBehind has returned.
    f.t.anim.delay(keeper, 2000, scope, [&ran, tag] { ran.push_back(tag + " delay"); });
    alerts.show("t", "m", {"OK"}, scope, [&ran, tag](int) { ran.push_back(tag + " alert"); });
  };
  visit("a");
  leaveBehind("first");
  visit("b");
  visit("a");
  leaveBehind("second");
  // Enough frames for the 2000 ms delay of the second visit to run out; the first visit's would
  // have run out too, had it not gone with its scope.
  for (int i = 0; i < 150; ++i) f.frame();
  alerts.answer(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"second delay", "second alert"}));
}

TEST(SceneMaster, ASceneAskingForAnotherFromACallbackEndsOnlyAfterThatCallback) {
  enum class Kind { tweenEnd, delayedCall, alertAnswer, webAnswer };
  for (const Kind kind : {Kind::tweenEnd, Kind::delayedCall, Kind::alertAnswer, Kind::webAnswer}) {
    test::MasterFixture f;
    platform::DrawnAlerts alerts;
    platform::HeadlessWeb web;
    auto keeper = f.t.stage.newRect(&f.t.stage.root(), 0, 0, 1, 1);
    f.gm->setView(SceneName{"a"});
    for (int i = 0; i < 60 && (f.gm->nextView() || f.gm->fade->cased != FadeState::stop); ++i)
      f.frame();
    ASSERT_TRUE(f.gm->nowView() && f.gm->nowView()->name() == "a");
    auto& lines = f.journal.lines;
    lines.clear();
    // Notes whether a is still current after the request. Ending the scene inside its own callback
    // would destroy the scope and captures still in use, and would show as "callback-end on b" or
    // as "a final" between the two lines.
    auto ask = [&] {
      lines.push_back("callback-start");
      f.gm->setView(SceneName{"b"});
      lines.push_back(f.gm->nowView()->name() == "a" ? "callback-end" : "callback-end on b");
    };
    const platform::Scope& scope = f.gm->nowView()->scope();
    switch (kind) {
      case Kind::tweenEnd:
        f.t.anim.to(keeper, {.x = 1}, scope, {.time = 50, .onComplete = ask});
        break;
      case Kind::delayedCall:
        f.t.anim.delay(keeper, 50, scope, ask);
        break;
      case Kind::alertAnswer:
        alerts.show("t", "m", {"OK"}, scope, [&](int) { ask(); });
        // The alert and the web page are answered here by hand, while the tween and the delay fire
        // during the frames below.
        alerts.answer(1);
        break;
      case Kind::webAnswer:
        web.open("https://example.invalid/", scope, [&](const std::string& url) {
          if (url == platform::kWebCloseAddress) ask();
          return true;
        });
        web.load(platform::kWebCloseAddress);
        break;
    }
    for (int i = 0; i < 60; ++i) f.frame();
    // How many frames each scene plays does not matter, only the order of the remaining lines.
    std::erase_if(lines, [](const std::string& l) { return l.ends_with(" play"); });
    EXPECT_EQ(lines,
              (std::vector<std::string>{"callback-start", "callback-end", "a final", "b init"}))
        << static_cast<int>(kind);
  }
}

TEST(SceneMaster, EndEmptiesLayersAndDeletesLockedSheets) {
  test::MasterFixture f;
  // The last argument locks the sheet; final() must drop it along with the unlocked one.
  f.gm->sprite->newSpriteSet("locked.png", 10, 10, 1, 1, true);
  f.gm->sprite->newSpriteSet("free.png", 10, 10, 1, 1);
  f.t.stage.newRect(f.gm->camera.get(), 0, 0, 1, 1);
  f.gm->bgm->load("sound/bgm.wav");
  f.gm->bgm->play(0);
  f.gm->final();
  EXPECT_EQ(f.gm->camera->numChildren(), 0u);
  EXPECT_TRUE(f.gm->sprite->seet_lib().empty());
  EXPECT_EQ(f.gm->bgm->bgm, 0);
}

}  // namespace
}  // namespace kp
