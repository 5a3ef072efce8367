// The story scene's player: what each command leaves on screen and in the save, which steps
// wait for a touch, the music, and the prologue from the title's tap to the first pounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "story/mission_fixture.h"

namespace kp {
namespace {

using story::Who;
using test::MissionFixture;
using test::storyOf;
constexpr Who D = Who::deroze;
constexpr Who V = Who::visitor;

// Tells the stacking checks which child comes later in the group; a later one is taken to lie over
// an earlier one. An object that is not a child yields the number of children, one past the last
// valid index.
std::size_t indexIn(const platform::Group& g, const platform::DisplayObject* o) {
  const auto& c = g.children();
  return static_cast<std::size_t>(
      std::find_if(c.begin(), c.end(), [&](const auto& p) { return p.get() == o; }) - c.begin());
}

// Each case runs its steps after an opening line (so the first of them starts on a touch),
// waits until everything has stopped moving and looks at what is left.
struct CommandCase {
  const char* name;
  std::vector<story::Step> steps;
  // The opening line is step 1 and the touch starts step 2, so a lone step that waits leaves 2 and
  // one that advances by itself leaves 3, on the "after" line. -1 stands for a scene that has
  // ended and has no counter to read.
  int expectStep;  // where the counter stands afterwards: beyond 2 when steps ran by themselves
  // Runs while the fixture is still alive. It fetches the mission through the fixture, because in
  // the cases that end the scene there is none left to hand over.
  std::function<void(MissionFixture&)> check;
  // 1 plays the steps as a request's opening and 2 as its closing; a visitor who leaves is treated
  // differently in the two.
  int phase = 1;
  story::VisitorStart start = story::VisitorStart::shown;
};

TEST(MissionCommands, EachLeavesItsMark) {
  using story::VisitorStart;
  const CommandCase cases[] = {
      {"line of deroze",
       {{story::say(D, "やあ")}},
       2,
       [](MissionFixture& f) {
         auto& m = *f.mission();
         EXPECT_EQ(m.derozeText->text(), "やあ");
         EXPECT_FLOAT_EQ(m.derozeText->alpha, 1);
         EXPECT_FALSE(m.notNext2);
       }},
      {"line of the visitor",
       {{story::say(V, "こんにちは")}},
       2,
       [](MissionFixture& f) {
         EXPECT_EQ(f.mission()->charaText->text(), "こんにちは");
         // A line replaces the words of its own speaker: the opening "first" stays in the other
         // bubble.
         EXPECT_EQ(f.mission()->derozeText->text(), "first");
       }},
      {"expressions",
       {{story::face(D, 3), story::face(V, 2)}},
       2,
       [](MissionFixture& f) {
         // Both commands stand in one step, so this also shows that a step carries out its whole
         // list on a single touch.
         EXPECT_EQ(f.mission()->deroze->frame(), 3);
         EXPECT_EQ(f.mission()->visitor->frame(), 2);
       }},
      {"shake comes back to its place",
       {{story::shake(V)}},
       2,
       [](MissionFixture& f) {
         // The figure is compared with where it stood when the scene opened, so an offset left
         // over from the shake would show here.
         EXPECT_FLOAT_EQ(f.mission()->visitor->x, f.visitorHomeX);
         EXPECT_FALSE(f.mission()->notNext());
       }},
      {"shake that advances",
       {{story::shake(D, true)}},
       3,
       [](MissionFixture& f) { EXPECT_FLOAT_EQ(f.mission()->deroze->x, f.derozeHomeX); }},
      {"hop",
       {{story::hop(D)}},
       2,
       [](MissionFixture& f) { EXPECT_FLOAT_EQ(f.mission()->deroze->y, f.homeY); }},
      {"hop that advances",
       {{story::hop(V, true)}},
       3,
       [](MissionFixture& f) { EXPECT_FLOAT_EQ(f.mission()->visitor->y, f.homeY); }},
      {"hide visitor",
       {{story::hideVisitor()}},
       2,
       [](MissionFixture& f) {
         EXPECT_FALSE(f.mission()->visitor->isVisible);
         EXPECT_FALSE(f.mission()->charaFuki->isVisible);
       }},
      {"show visitor, whose bubble comes with the first words",
       {{story::showVisitor()}},
       2,
       [](MissionFixture& f) {
         EXPECT_TRUE(f.mission()->visitor->isVisible);
         // The "after" line is not reached in this case, and the opening one belongs to deroze, so
         // the visitor has said nothing yet.
         EXPECT_FALSE(f.mission()->charaFuki->isVisible);
       },
       1,
       VisitorStart::hidden},
      {"show visitor and speak",
       {{story::showVisitor(), story::say(V, "どうも")}},
       2,
       [](MissionFixture& f) {
         EXPECT_TRUE(f.mission()->visitor->isVisible);
         EXPECT_TRUE(f.mission()->charaFuki->isVisible);
         EXPECT_FLOAT_EQ(f.mission()->charaFuki->alpha, 1);
       },
       1,
       VisitorStart::hidden},
      {"voice only",
       {{story::voiceOnly(), story::say(V, "ごめんください")}},
       2,
       [](MissionFixture& f) {
         // The bubble and its text do not depend on the figure: the words are seen while the
         // speaker stays hidden.
         EXPECT_FALSE(f.mission()->visitor->isVisible);
         EXPECT_TRUE(f.mission()->charaFuki->isVisible);
         EXPECT_TRUE(f.mission()->charaText->isVisible);
       },
       1,
       VisitorStart::hidden},
      {"enters",
       {{story::enters()}},
       3,
       [](MissionFixture& f) {
         // The walk moves the counter on by itself, from 2 to 3, where deroze says "after"; that
         // is why the visitor's bubble is still hidden although a line has followed the entrance.
         auto& m = *f.mission();
         EXPECT_TRUE(m.visitor->isVisible);
         EXPECT_FALSE(m.charaFuki->isVisible);  // nothing said yet
         EXPECT_FLOAT_EQ(m.visitor->x, f.visitorHomeX);
         EXPECT_FALSE(m.notNext());
       },
       1,
       VisitorStart::hidden},
      {"leaves an opening and may come back",
       {{story::leaves()}},
       3,
       [](MissionFixture& f) {
         auto& m = *f.mission();
         // In an opening the figure is moved past the left edge but stays visible, which lets a
         // later returns() bring it back. The right edge of its bounds is tested, so no part of it
         // may remain on screen.
         EXPECT_TRUE(m.visitor->isVisible);
         EXPECT_LT(m.visitor->contentBounds().xMax, 0);
       }},
      {"leaves a closing for good",
       {{story::leaves()}},
       3,
       [](MissionFixture& f) {
         // The same command in phase 2 hides the figure as well, and its bubble with it.
         EXPECT_FALSE(f.mission()->visitor->isVisible);
         EXPECT_FALSE(f.mission()->charaFuki->isVisible);
       },
       2},
      {"returns",
       {{story::leaves()}, {story::returns()}},
       4,
       [](MissionFixture& f) { EXPECT_FLOAT_EQ(f.mission()->visitor->x, f.visitorHomeX); }},
      {"aside lights only deroze",
       {{story::aside()}},
       2,
       [](MissionFixture& f) {
         auto& m = *f.mission();
         const auto& root = *m.derozeGroup->parent();
         // The dimming layer has to lie above the visitor's group and below deroze's, which
         // therefore must be the last child of their common parent.
         EXPECT_GT(indexIn(root, m.dim.get()), indexIn(root, m.charaGroup.get()));
         EXPECT_EQ(indexIn(root, m.derozeGroup.get()), root.numChildren() - 1);
       }},
      {"notice",
       {{story::notice("【抹茶】を手に入れた！")}},
       2,
       [](MissionFixture& f) {
         auto& m = *f.mission();
         ASSERT_TRUE(m.swGroup);
         EXPECT_FLOAT_EQ(m.swGroup->alpha, 1);
         EXPECT_FLOAT_EQ(m.swGroup->y, 0);
         bool found = false;
         for (const auto& c : m.swGroup->children()) {
           if (auto* t = dynamic_cast<platform::Text*>(c.get()))
             found = t->text() == "【抹茶】を手に入れた！";
         }
         EXPECT_TRUE(found);
         // Exactly one: the sound must not start again during the frames that follow while the
         // notice stays up.
         EXPECT_EQ(std::count(f.t.audio.played.begin(), f.t.audio.played.end(), "sound/reward.wav"),
                   1);
         EXPECT_FALSE(m.notNext());
       }},
      {"epilogue rolls up over a brown layer",
       {{story::epilogue({"そして", "町は"})}, {}},
       3,
       [](MissionFixture& f) {
         // The epilogue is step 2 and advances by itself to the empty step 3, which waits for a
         // touch. The narration is therefore still on screen when these checks run.
         auto& m = *f.mission();
         EXPECT_FLOAT_EQ(m.dim->fill.r, 90.0f / 255.0f);
         EXPECT_FLOAT_EQ(m.dim->fill.g, 60.0f / 255.0f);
         EXPECT_FLOAT_EQ(m.dim->fill.b, 30.0f / 255.0f);
         EXPECT_FLOAT_EQ(m.dim->alpha, 164.0f / 255.0f);
         ASSERT_TRUE(m.epilogueGroup);
         EXPECT_EQ(m.epilogueGroup->numChildren(), 2u);
         // The place where the rolling text comes to rest, after which notNext() no longer holds
         // touches back.
         EXPECT_FLOAT_EQ(m.epilogueGroup->y, platform::kContentHeight / 2);
         // The narration has the scene to itself: no bubble stands in its way.
         const platform::ObjectPtr said[] = {m.derozeFuki, m.derozeText, m.charaFuki, m.charaText};
         for (const auto& words : said) EXPECT_FLOAT_EQ(words->alpha, 0);
         const auto& root = *m.dim->parent();
         EXPECT_GT(indexIn(root, m.dim.get()), indexIn(root, m.derozeGroup.get()));
         EXPECT_FALSE(m.notNext());
       },
       2},
      {"set flag is saved",
       {{story::setFlag(21)}},
       2,
       [](MissionFixture& f) {
         EXPECT_TRUE(f.gm->saveStore->data.flags.at1(21));
         const auto saved = nlohmann::json::parse(f.files.docs["flags"]);
         EXPECT_EQ(saved[20], true);  // the file's array holds index 1 first
         // The neighbouring flag 20 is checked too, so an index that is off by one between memory
         // and the file would be noticed.
         EXPECT_EQ(saved[19], false);
       }},
      {"end returns to the grill",
       {{story::end()}},
       -1,
       [](MissionFixture& f) {
         EXPECT_EQ(f.sceneName(), "mode_game");
         EXPECT_EQ(test::handedGameState(*f.gm), "yaki");
       }},
      {"end on the pounding selection",
       {{story::end(GameState::mochitsuki)}},
       -1,
       [](MissionFixture& f) {
         EXPECT_EQ(f.sceneName(), "mode_game");
         EXPECT_EQ(test::handedGameState(*f.gm), "mochitsuki");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissionFixture f;
    // The case's steps are framed by a line before, a line after and an end. With one step in the
    // case, the order is 1 "first", 2 the case, 3 "after", 4 the end.
    std::vector<story::Step> steps = {{story::say(D, "first")}};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back({story::say(D, "after")});
    steps.push_back({story::end()});
    f.open(storyOf(steps, c.phase, c.start));
    // Longer than the 200 ms a line takes to fade in; a touch before that would be ignored and the
    // case would not start.
    f.wait(300);
    f.tap();
    // Covers the slowest case, the epilogue at 3000 ms, and also two walks in a row or the switch
    // to the game scene.
    f.wait(3500);
    if (c.expectStep >= 0) {
      ASSERT_NE(f.mission(), nullptr);
      // Checked before the marks, since a wrong counter means that a different step is being
      // looked at.
      EXPECT_EQ(f.mission()->step, c.expectStep);
    } else {
      EXPECT_EQ(f.mission(), nullptr) << "the scene has ended";
    }
    c.check(f);
  }
}

// A command that moves keeps touches from running the next step until it has finished.
TEST(MissionCommands, TouchesWaitUntilNothingMoves) {
  struct Gate {
    const char* name;
    story::Step step;
    // How long the step holds touches back, counted from the touch that starts it.
    double blockedMs;
    bool advancesItself;
  };
  const Gate gates[] = {
      {"line fading in", {story::say(D, "ね！")}, 200, false},
      {"shake", {story::shake(V)}, 400, false},
      {"hop", {story::hop(D)}, 250, false},
      {"notice", {story::notice("くるぽんが進化するようになった！")}, 200, false},
      {"enters", {story::enters()}, 1000, true},
      {"epilogue", {story::epilogue({"おしまい"})}, 3000, true},
  };
  for (const auto& g : gates) {
    SCOPED_TRACE(g.name);
    MissionFixture f;
    auto& m = f.open(storyOf({{story::say(D, "first")},
                              g.step,
                              {story::say(D, "after")},
                              {story::say(D, "more")},
                              {story::end()}}));
    f.wait(300);
    f.tap();
    ASSERT_EQ(m.step, 2);
    // Two separate conditions can block a touch, and a gate may use either one, so the test asks
    // for at least one of them.
    EXPECT_TRUE(m.notNext() || m.notNext2);
    // For the 200 ms line: tap() has already run one frame and 150 ms adds nine, so the next touch
    // falls at about 167 ms, still inside the block. That touch's frame and the 100 ms below bring
    // the time to about 283 ms, safely past it.
    f.wait(g.blockedMs - 50);
    f.tap();
    EXPECT_EQ(m.step, 2) << "a touch while it moves";
    f.wait(100);
    // A step that advances itself must have reached 3 without help; a touch here would take it too
    // far. The others have only become ready and need one.
    if (g.advancesItself) {
      EXPECT_EQ(m.step, 3);
      f.wait(250);
    } else {
      f.tap();
      EXPECT_EQ(m.step, 3);
    }
    EXPECT_FALSE(m.swGroup) << "the next step takes the notice away";
    // The "after" line is fading in now and blocks touches in its turn, so it gets its 200 ms
    // before the last touch.
    f.wait(250);
    f.tap();
    EXPECT_EQ(m.step, 4);
  }
}

// Touches act when they begin; one that only ends or moves does nothing.
TEST(MissionCommands, OnlyTheBeginningOfATouchAdvances) {
  MissionFixture f;
  auto& m = f.open(storyOf({{story::say(D, "1")}, {story::say(D, "2")}, {story::end()}}));
  f.wait(300);
  f.gm->touch({platform::TouchPhase::moved, 10, 10});
  f.gm->touch({platform::TouchPhase::ended, 10, 10});
  // A frame is run before the counter is read, so a step that was merely put off to the next frame
  // would be caught as well.
  f.frame();
  EXPECT_EQ(m.step, 1);
  // No frame follows this touch: the step has to start within the touch call itself.
  f.gm->touch({platform::TouchPhase::began, 10, 10});
  EXPECT_EQ(m.step, 2);
}

// Several steps that run by themselves, as the third request's opening chains them: one touch,
// then a hop, a walk out, a shake and a walk back, and the last line waits for a touch again.
TEST(MissionCommands, AChainRunsOnOneTouchAndStopsAtTheNextLine) {
  MissionFixture f;
  auto& m = f.open(storyOf({{story::say(V, "1")},
                            {story::hop(V, true), story::say(V, "えっ")},
                            {story::leaves()},
                            {story::shake(D, true), story::face(D, 3)},
                            {story::returns()},
                            {story::say(V, "ただいま")},
                            {story::end()}}));
  f.wait(300);
  f.tap();
  // The times of the moving steps in order: hop 250, walk out 1000, shake 400, walk back 1000,
  // then 300 for the last line to fade in. The counter goes from 2 to 6 on the one touch.
  f.wait(250 + 1000 + 400 + 1000 + 300);
  EXPECT_EQ(m.step, 6);
  EXPECT_EQ(m.charaText->text(), "ただいま");
  EXPECT_FLOAT_EQ(m.visitor->x, f.visitorHomeX);
  // Two more seconds without a touch show that the chain has really stopped and is not just slow.
  f.wait(2000);
  EXPECT_EQ(m.step, 6);
  f.tap();
  EXPECT_EQ(test::handedGameState(*f.gm), "yaki");
}

// After the epilogue the scene waits on an empty step: exactly one more touch ends it.
TEST(MissionCommands, OneTouchAfterTheEpilogueEndsTheScene) {
  MissionFixture f;
  auto& m = f.open(
      storyOf({{story::say(D, "1")}, {story::epilogue({"a", "b", "c"})}, {}, {story::end()}}, 2));
  f.wait(300);
  f.tap();
  // The roll takes 3000 ms. The epilogue then hands over to the empty step, which has nothing to
  // show and keeps the narration up until the touch.
  f.wait(3100);
  EXPECT_EQ(m.step, 3);
  EXPECT_FALSE(m.ended());
  f.tap();
  f.settle();
  EXPECT_EQ(f.sceneName(), "mode_game");
}

TEST(MissionMusic, StoriesFadeTheMusicInAndStopItAtTheEnd) {
  MissionFixture f;
  auto& m =
      f.open(storyOf({{story::say(D, "1")}, {story::end()}}, 1, story::VisitorStart::shown, true));
  // While the music fades in, its channel is held as the next one; it becomes bgm_channel when the
  // fade is done. The number is kept here to follow the same channel through the test.
  const int channel = f.gm->bgm->next_bgm_channel;
  ASSERT_GE(channel, 0);
  EXPECT_EQ(f.t.audio.channels[channel].asset, "sound/bgm.wav");
  EXPECT_TRUE(f.gm->bgm->isFade());
  // The fade has begun but must not have reached its full volume of 0.5 by the time the scene is
  // open.
  EXPECT_LT(f.t.audio.volume(channel), 0.5f);
  f.wait(100 * 1000.0 / 60.0 + 50);  // 100 frames
  EXPECT_FALSE(f.gm->bgm->isFade());
  EXPECT_FLOAT_EQ(f.t.audio.volume(channel), 0.5f);
  EXPECT_EQ(f.gm->bgm->bgm_channel, channel);
  f.tap();
  EXPECT_TRUE(m.ended());
  f.frame();
  f.frame();
  // The music goes quiet within three frames of the touch, counting the one inside tap().
  EXPECT_FLOAT_EQ(f.t.audio.volume(channel), 0);
  EXPECT_TRUE(f.t.audio.isPlaying(channel)) << "a fade-out keeps the stream for the next story";
}

TEST(MissionMusic, ThePrologueStaysSilent) {
  MissionFixture f;
  // The steps come from the game's own story list, looked up by number, so this covers the real
  // prologue and not a made-up scene.
  f.open(ToMission{.onegaiNum = {0, 0}});
  // Nine touches are enough to reach the end in step 10; the remaining three show that further
  // touches during or after the switch do no harm.
  for (int i = 0; i < 12; ++i) {
    f.wait(500);
    f.tap();
  }
  f.settle();
  EXPECT_EQ(f.sceneName(), "mode_game");
  for (const auto& [n, c] : f.t.audio.channels) EXPECT_EQ(c.stream, 0u) << c.asset;
}

TEST(MissionPrologue, TenStepsOfDerozeEndingOnThePoundingSelection) {
  const story::StoryScene* p = story::findStoryScene({0, 0});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->steps.size(), 10u);
  EXPECT_TRUE(p->visitor.empty());
  EXPECT_FALSE(p->music);
  int derozeLines = 0, visitorLines = 0;
  for (const auto& step : p->steps) {
    for (const auto& c : step) {
      // A line by anyone other than deroze counts as the visitor's, so the zero below rules out
      // other speakers too.
      if (c.op == story::Op::line) ++(c.who == D ? derozeLines : visitorLines);
      EXPECT_FALSE(c.op == story::Op::showVisitor || c.op == story::Op::enters ||
                   c.op == story::Op::voiceOnly);
    }
  }
  EXPECT_EQ(derozeLines, 9);
  EXPECT_EQ(visitorLines, 0);
  const auto& last = p->steps.at1(10);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].op, story::Op::end);
  EXPECT_EQ(last[0].opens, GameState::mochitsuki);

  // Played through: every step shows a new line, nobody visits, and the tenth touch opens the
  // game on the pounding selection.
  MissionFixture f;
  auto& m = f.open(ToMission{.onegaiNum = {0, 0}});
  std::vector<std::string> shown;
  for (int step = 1; step <= 9; ++step) {
    f.wait(500);
    // Stops the test at the first step out of line; the texts gathered after that would belong to
    // other steps.
    ASSERT_EQ(m.step, step);
    shown.push_back(m.derozeText->text());
    EXPECT_FALSE(m.charaFuki->isVisible);
    EXPECT_FLOAT_EQ(m.derozeText->alpha, 1);
    f.tap();
  }
  // Has to come before the sort below, which loses the order in which the lines were shown.
  EXPECT_EQ(shown.front(), "はじめまして！\n新しい店長さんですね！");
  std::sort(shown.begin(), shown.end());
  // unique() finds only neighbouring duplicates, hence the sort; if it returns the end, no line
  // was shown twice.
  EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
  EXPECT_TRUE(m.ended());
  EXPECT_EQ(test::handedGameState(*f.gm), "mochitsuki");
  // The switch has been asked for but not carried out, so the next scene can still be read here.
  // settle() completes it, and m must not be used after that.
  EXPECT_EQ(f.gm->nextView()->name(), "mode_game");
  f.settle();
  EXPECT_EQ(f.journal.lines.front(), "mode_game init");
}

// The story picks the font itself, as the logo does, and its bubbles are written in it.
TEST(MissionScenes, TheFontFollowsTheDevice) {
  const std::pair<const char*, const char*> cases[] = {
      {"Android", "TanukiMagic"},
      {"iOS", "Tanuki Permanent Marker"},
      {"simulator", "Tanuki Permanent Marker"},
  };
  for (const auto& [agent, font] : cases) {
    SCOPED_TRACE(agent);
    MissionFixture f;
    f.t.pf.agent = agent;
    // Emptied so that the name found below can only have been set when the story opened.
    f.gm->font = "";
    auto& m = f.open(storyOf({{story::say(D, "1")}, {story::end()}}));
    EXPECT_EQ(f.gm->font, font);
    EXPECT_EQ(m.derozeText->style().font, font);
  }
}

// A scene that is not in the game plays as an empty one and returns to the grill.
TEST(MissionScenes, AMissingSceneGoesStraightBackToTheGrill) {
  MissionFixture f;
  // Not through open(), which reads the mission once things have settled; this scene may have
  // ended by then and left none to read.
  f.gm->setView(ToMission{.onegaiNum = {3, 1}});
  f.settle();
  // There are two switches, to the story and on to the game, and the first settle() may stop
  // between them.
  f.settle();
  EXPECT_EQ(f.sceneName(), "mode_game");
  EXPECT_EQ(test::handedGameState(*f.gm), "yaki");
}

// The game ending in the middle of a walk: nothing of the story runs afterwards, and a later
// visit starts clean, untouched by the first one's timers.
TEST(MissionScenes, TimersDieWithTheVisitThatStartedThem) {
  MissionFixture f;
  auto& first = f.open(
      storyOf({{story::say(D, "1")}, {story::enters()}, {story::say(D, "3")}, {story::end()}}));
  f.wait(300);
  f.tap();
  // Makes sure the walk is under way, since the test means nothing unless a timer is pending when
  // the game ends.
  EXPECT_TRUE(first.notNext());
  f.gm->final();
  // Twice the length of the walk, so a timer that had survived would have fired by now. The
  // reference to the first mission is not used again after final().
  f.wait(2000);
  EXPECT_TRUE(f.journal.lines.empty());

  auto& second = f.open(storyOf({{story::say(D, "a")}, {story::say(D, "b")}, {story::end()}}));
  f.wait(2000);
  // The same wait on the second visit: a leftover timer that advanced the story would move this
  // counter although nobody has touched the screen.
  EXPECT_EQ(second.step, 1);
  EXPECT_FALSE(second.notNext());
}

}  // namespace
}  // namespace kp
