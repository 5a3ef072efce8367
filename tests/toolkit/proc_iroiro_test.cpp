/*
 * Checks where number pictures put their digits and which assets they pick, then how a message
 * window starts and moves, reading it all from the display objects built on the test platform.
 */
#include <gtest/gtest.h>

#include "support/master_fixture.h"
#include "toolkit/proc_iroiro.h"

namespace kp {
namespace {

std::vector<float> xs(const platform::GroupPtr& g) {
  std::vector<float> out;
  for (auto& c : g->children()) out.push_back(c->x);
  return out;
}

// The cast is unchecked, so the object must really be an Image.
std::string asset(const platform::ObjectPtr& o) {
  return static_cast<platform::Image&>(*o).asset();
}

TEST(NumberDraw, Layout) {
  test::TestPlatform t;  // digits are 40 wide
  // value, places, align, centres of the digits
  struct Case {
    long long value;
    int places;
    const char* align;
    std::vector<float> x;
  } cases[] = {
      {7, 3, "", {80}},
      {7, 3, "center", {40}},
      {1234, 3, "", {-40, 0, 40, 80}},
      {-5, 2, "", {40}},
  };
  // Three places centre on 0, 40 and 80: 7 takes the last, or the middle one when centred, and the
  // extra digit of 1234 goes left to -40.
  for (const auto& c : cases) {
    auto g = numberDraw(t.stage, c.value, 1, c.places, "white", c.align);
    EXPECT_EQ(xs(g), c.x) << c.value << " " << c.align;
  }
  // A negative value is drawn as 0, so -5 gives the single digit placed at 40 above.
  EXPECT_EQ(asset(numberDraw(t.stage, -5, 1, 2, "white")->children()[0]),
            "image/ui/white_num/0.png");
  EXPECT_EQ(asset(numberDraw(t.stage, 9, 1, 1, "normal")->children()[0]),
            "image/ui/tsuki_num/9.png");
  EXPECT_EQ(asset(numberDraw(t.stage, 3, 1, 1)->children()[0]), "image/ui/tsuki_num/3.png");
}

TEST(MessageWindow, StartsHiddenWithGreetingAndHiddenArrow) {
  test::MasterFixture f;
  f.gm->registerScene(SceneName{"s"},
                      [](GameMaster& m) { return std::make_unique<Scene>(m, "s"); });
  Scene scene(*f.gm, "s");
  auto w = newMessageWindow(scene, *f.gm->camera);
  EXPECT_FALSE(w->group->isVisible);
  EXPECT_EQ(w->text->text(), "はじめまして！");
  ASSERT_NE(w->arrow, nullptr);
  EXPECT_FALSE(w->arrow->isVisible);
  w->allowVisChange(true);
  EXPECT_TRUE(w->arrow->isPlaying());
  w->windowPosChange("top");
  EXPECT_FLOAT_EQ(w->windowGroup->y, -240 + 0.75f * 52 * 0.5f);
}

}  // namespace
}  // namespace kp
