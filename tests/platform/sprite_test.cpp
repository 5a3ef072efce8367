#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace kp {
namespace {

using platform::SpritePhase;

struct Run {
  std::vector<int> frames;  // frame shown after each 50 ms step
  std::vector<std::string> events;
};

Run play(int count, double time, int loop, int steps) {
  test::TestPlatform t;
  t.textures.sizes["s.png"] = {70.0f * 10, 10};
  auto sheet = t.stage.newSheet("s.png", 70, 10);
  auto s = t.stage.newSprite(&t.stage.root(), sheet, {"a", 1, count, time, loop});
  Run run;
  const platform::Scope scope;
  s->setListener(scope, [&](platform::Sprite&, SpritePhase p) {
    const char* names[] = {"began", "next", "loop", "ended"};
    run.events.push_back(names[static_cast<int>(p)]);
  });
  s->play();
  for (int i = 0; i < steps; ++i) {
    t.advance(time / count);
    run.frames.push_back(s->frame());
  }
  return run;
}

TEST(Sprite, LoopValues) {
  // count, ms per pass, loop, steps, frames expected after each step
  struct Case {
    int count;
    double time;
    int loop;
    std::vector<int> frames;
  } cases[] = {
      {3, 150, 0, {2, 3, 1, 2, 3, 1}},      // for ever
      {3, 150, 2, {2, 3, 1, 2, 3, 3, 3}},   // twice, then rests on the last frame
      {3, 150, -1, {2, 3, 2, 1, 1, 1}},     // forward and back once
      {3, 150, -2, {2, 3, 2, 1, 2, 3, 2}},  // back and forth for ever
  };
  for (const auto& c : cases) {
    auto run = play(c.count, c.time, c.loop, static_cast<int>(c.frames.size()));
    EXPECT_EQ(run.frames, c.frames) << "loop " << c.loop;
  }
}

TEST(Sprite, SevenFramesIn350MsShowFiftyEachAndStop) {
  auto run = play(7, 350, 1, 8);
  EXPECT_EQ(run.frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 7, 7}));
  const std::vector<std::string> expected{"began", "next", "next", "next",
                                          "next",  "next", "next", "ended"};
  EXPECT_EQ(run.events, expected);
}

TEST(Sprite, LoopEventReplacesNextAtThePassBoundary) {
  auto run = play(3, 150, 0, 4);
  const std::vector<std::string> expected{"began", "next", "next", "loop", "next"};
  EXPECT_EQ(run.events, expected);
}

TEST(Sprite, ListenerMayRemoveItsSprite) {
  test::TestPlatform t;
  auto sheet = t.stage.newSheet("s.png", 10, 10);
  auto s = t.stage.newSprite(&t.stage.root(), sheet, {"a", 1, 4, 40, 0});
  int calls = 0;
  const platform::Scope scope;
  s->setListener(scope, [&](platform::Sprite& me, SpritePhase p) {
    ++calls;
    if (p == SpritePhase::next) me.removeSelf();
  });
  s->play();
  s.reset();  // only the stage held it
  t.advance(10);
  t.advance(10);
  t.advance(100);
  EXPECT_EQ(calls, 2);  // began, then the next that removed it
}

TEST(Sprite, AListenerMayDropOrStartOtherSpritesInTheSameFrame) {
  // A's listener, on its first frame change, lets go of B (held by nothing else) and starts C:
  // B is not advanced once gone, and C begins with the next frame.
  test::TestPlatform t;
  auto sheet = t.stage.newSheet("s.png", 10, 10);
  std::vector<std::string> events;
  const platform::Scope scope;
  auto listen = [&](const std::string& name) {
    return [&events, name](platform::Sprite&, SpritePhase p) {
      if (p != SpritePhase::next) events.push_back(name + (p == SpritePhase::began ? "+" : "!"));
    };
  };
  auto a = t.stage.newSprite(nullptr, sheet, {"a", 1, 4, 40, 0});
  auto b = t.stage.newSprite(nullptr, sheet, {"b", 1, 4, 40, 0});
  auto c = t.stage.newSprite(nullptr, sheet, {"c", 1, 4, 40, 0});
  b->setListener(scope, listen("b"));
  c->setListener(scope, listen("c"));
  a->setListener(scope, [&](platform::Sprite&, SpritePhase p) {
    if (p != SpritePhase::next || !b) return;
    b.reset();
    c->play();
    events.emplace_back("a dropped b");
  });
  a->play();
  b->play();
  // A's first frame change comes before B's turn: B goes without being advanced again.
  t.advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"a dropped b"}));
  t.advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"a dropped b", "c+"}));
}

}  // namespace
}  // namespace kp
