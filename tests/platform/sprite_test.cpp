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

}  // namespace
}  // namespace kp
