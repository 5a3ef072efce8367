/*
 * Feeds touch phases and positions to the button stack's check() and compares the id it answers,
 * empty when nothing is hit, and the look each button takes. Every test builds its own master, so
 * no button carries over.
 */
#include <gtest/gtest.h>

#include "support/master_fixture.h"

namespace kp {
namespace {

struct Buttons : ::testing::Test {
  test::MasterFixture f;
  // x and y are the centre: a button at 100, 100 covers 80 to 120 across and 90 to 110 down.
  ButtonPtr make(const std::string& id, float x, float y) {
    return f.gm->newButton(
        {.normal = "n.png", .hit = "h.png", .id = id, .w = 40, .h = 20, .x = x, .y = y});
  }
};

TEST_F(Buttons, HitRules) {
  auto a = make("a", 100, 100);
  auto b = make("b", 110, 100);
  auto off = make("off", 100, -300);
  EXPECT_EQ(f.gm->bt->check("began", 300, 300), "");
  EXPECT_EQ(f.gm->bt->check("ended", 105, 100), "b");  // overlap: the later one; began elsewhere
  EXPECT_EQ(f.gm->bt->check("ended", 80, 110), "a");   // exactly on a's corner
  EXPECT_EQ(f.gm->bt->check("ended", 130.01f, 100), "");
  b->active(false);
  // Only b reaches x = 125, since a ends at 120, so the empty answer shows that an inactive button
  // is skipped.
  EXPECT_EQ(f.gm->bt->check("began", 125, 100), "");
  EXPECT_FALSE(b->hit->isVisible);  // an inactive button's look does not change
  EXPECT_TRUE(b->none->isVisible);
  EXPECT_EQ(f.gm->bt->check("ended", 125, 100), "");
  EXPECT_EQ(f.gm->bt->check("ended", 100, -300 + 1000), "");
  (void)off;
  f.gm->bt->unsetButton();
  for (const char* p : {"began", "moved", "ended"}) EXPECT_EQ(f.gm->bt->check(p, 100, 100), "");
}

TEST_F(Buttons, PressedLookFollowsTheFinger) {
  auto a = make("a", 100, 100);
  f.gm->bt->check("began", 100, 100);
  EXPECT_TRUE(a->hit->isVisible);
  EXPECT_FALSE(a->normal->isVisible);
  f.gm->bt->check("moved", 200, 200);
  EXPECT_FALSE(a->hit->isVisible);
  EXPECT_FALSE(a->hit_check);
  f.gm->bt->check("moved", 100, 100);
  EXPECT_EQ(f.gm->bt->check("ended", 100, 100), "a");
  EXPECT_TRUE(a->normal->isVisible);
  EXPECT_TRUE(a->hit_check);  // kept after the end
}

TEST_F(Buttons, SceneSwitchUnregisters) {
  make("a", 100, 100);
  f.gm->setView(SceneName{"a"});
  EXPECT_EQ(f.gm->bt->check("ended", 100, 100), "");
}

TEST_F(Buttons, ViewScaleKeepsSizeBeforeExtraFactors) {
  f.t.textures.sizes["big.png"] = {200, 100};
  // The picture is 200 by 100, so 50 / 200 * 2 and 50 / 100 both give 0.5, while w stays at the 50
  // from before xScale.
  auto b = f.gm->newButton({.normal = "big.png", .id = "x", .w = 50, .h = 50, .xScale = 2});
  EXPECT_FLOAT_EQ(b->xScale, 0.5f);
  EXPECT_FLOAT_EQ(b->yScale, 0.5f);
  EXPECT_FLOAT_EQ(b->w, 50);
}

}  // namespace
}  // namespace kp
