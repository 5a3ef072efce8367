/*
 * Drives the animator by advancing the fake platform's time by hand and reading stage objects in
 * between. Tweens and delays belong to a display object, and the cases differ in how they end: by
 * running out, by being cancelled, or because their object is removed or dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_platform.h"

namespace kp {
namespace {

using platform::easing::inQuad;
using platform::easing::linear;
using platform::easing::outQuad;

TEST(Anim, TweenMovesWithEasingAndCompletesExactlyOnce) {
  const platform::Scope scope;
  test::TestPlatform t;
  auto r = t.stage.newRect(&t.stage.root(), 0, 0, 10, 10);
  int done = 0;
  t.anim.to(r, {.x = 100}, scope, {.time = 100, .ease = inQuad, .onComplete = [&] { ++done; }});
  t.advance(50);
  // Half the time squared is 0.25, so x has covered 25 of its 100.
  EXPECT_FLOAT_EQ(r->x, 25);  // inQuad at half time
  t.advance(50);
  EXPECT_FLOAT_EQ(r->x, 100);
  // Running on past the end would reveal a second completion or an entry left in the list.
  t.advance(50);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t.anim.size(), 0u);
}

TEST(Anim, DelayAndZeroDuration) {
  const platform::Scope scope;
  test::TestPlatform t;
  auto r = t.stage.newRect(&t.stage.root(), 0, 0, 10, 10);
  // With no duration there is no value in between: alpha is still 1 at 20 ms and is 0 at 40 ms,
  // after the 30 ms delay.
  t.anim.to(r, {.alpha = 0}, scope, {.time = 0, .delay = 30});
  t.advance(20);
  EXPECT_FLOAT_EQ(r->alpha, 1);
  t.advance(20);
  EXPECT_FLOAT_EQ(r->alpha, 0);
}

TEST(Anim, RemovingAnObjectEndsItsAnimationsSilently) {
  const platform::Scope scope;
  test::TestPlatform t;
  auto group = t.stage.newGroup(&t.stage.root());
  auto r = t.stage.newRect(group.get(), 0, 0, 10, 10);
  std::vector<std::string> calls;
  t.anim.to(r, {.x = 100}, scope, {.time = 100, .onComplete = [&] { calls.push_back("tween"); }});
  t.anim.delay(r, 50, scope, [&] { calls.push_back("delay"); });
  t.anim.delay(group, 200, scope, [&] { calls.push_back("group delay"); });
  t.advance(20);
  // At 20 ms all three are still pending, and the 500 ms below would reach every one of them.
  group->removeSelf();  // takes the rect with it
  const float xAtRemoval = r->x;
  t.advance(500);
  EXPECT_TRUE(calls.empty());
  EXPECT_FLOAT_EQ(r->x, xAtRemoval);
  EXPECT_EQ(t.anim.size(), 0u);
}

TEST(Anim, DroppedObjectIsNeverReached) {
  const platform::Scope scope;
  test::TestPlatform t;
  bool called = false;
  {
    // Without a parent, r is the only owner here, so a delay that kept its object alive would
    // still fire.
    auto r = t.stage.newRect(nullptr, 0, 0, 1, 1);
    t.anim.delay(r, 10, scope, [&] { called = true; });
  }
  t.advance(100);
  EXPECT_FALSE(called);
}

TEST(Anim, ChainedTweensCarryLeftoverTime) {
  const platform::Scope scope;
  test::TestPlatform t;
  auto r = t.stage.newRect(&t.stage.root(), 0, 0, 10, 10);
  t.anim.to(r, {.x = 100}, scope, {.time = 100, .onComplete = [&] {
                                     t.anim.to(r, {.x = 200}, scope, {.time = 100, .ease = linear});
                                   }});
  // The first tween uses 100 ms, and the remaining 50 ms bring the second halfway from 100 to 200.
  t.advance(150);  // 50 ms into the second tween
  EXPECT_FLOAT_EQ(r->x, 150);
}

TEST(Anim, CancelStopsTweenWithoutCallback) {
  const platform::Scope scope;
  test::TestPlatform t;
  auto r = t.stage.newRect(&t.stage.root(), 0, 0, 10, 10);
  bool done = false;
  auto h = t.anim.to(r, {.y = 10}, scope,
                     {.time = 100, .ease = outQuad, .onComplete = [&] { done = true; }});
  t.advance(10);
  t.anim.cancel(h);
  t.advance(200);
  EXPECT_FALSE(done);
  EXPECT_LT(r->y, 10);
}

}  // namespace
}  // namespace kp
