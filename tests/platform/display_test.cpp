/*
 * Checks the display tree's geometry, ownership and drawing order on the fake stage, with texture
 * sizes set by hand instead of read from image files.
 */
#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace kp {
namespace {

TEST(Display, BoundsFollowAnchorsScaleAndParents) {
  test::TestPlatform t;
  t.textures.sizes["a.png"] = {100, 50};
  auto g = t.stage.newGroup(&t.stage.root());
  g->x = 10;
  auto img = t.stage.newImage(g.get(), "a.png");
  img->x = 100;
  img->y = 100;
  img->setScale(-0.5f, 0.5f);  // mirrored
  // Scaled to 50 by 25 and centred at 10 + 100 = 110, the image spans 85 to 135 across and starts
  // at 100 - 12.5 = 87.5 down.
  auto b = img->contentBounds();
  EXPECT_FLOAT_EQ(b.xMin, 85);
  EXPECT_FLOAT_EQ(b.xMax, 135);
  EXPECT_FLOAT_EQ(b.yMin, 87.5f);
  img->anchorX = 0;
  img->anchorY = 1;
  b = img->contentBounds();
  // A negative scale turns the width to the other side of the anchor, so 110 is now the right
  // edge.
  EXPECT_FLOAT_EQ(b.xMax, 110);  // mirrored about its left edge
  EXPECT_FLOAT_EQ(b.yMax, 100);
}

TEST(Display, ClearEmptiesNestedGroupsAndKeepsTheOuter) {
  test::TestPlatform t;
  auto outer = t.stage.newGroup(&t.stage.root());
  auto inner = t.stage.newGroup(outer.get());
  auto r = t.stage.newRect(inner.get(), 0, 0, 1, 1);
  outer->clear();
  EXPECT_EQ(outer->numChildren(), 0u);
  EXPECT_EQ(inner->numChildren(), 0u);
  EXPECT_TRUE(r->removed());
  EXPECT_FALSE(outer->removed());
  outer->insert(r);  // a removed object never comes back
  EXPECT_EQ(outer->numChildren(), 0u);
}

TEST(Display, ZOrder) {
  test::TestPlatform t;
  auto g = t.stage.newGroup(&t.stage.root());
  auto a = t.stage.newRect(g.get(), 0, 0, 1, 1);
  auto b = t.stage.newRect(g.get(), 0, 0, 1, 1);
  auto c = t.stage.newRect(g.get(), 0, 0, 1, 1);
  a->toFront();
  EXPECT_EQ(g->children().back(), a);
  c->toBack();
  EXPECT_EQ(g->children().front(), c);
  // Positions count from 1 at the back: c, b, a becomes b, c, a. Counted from 0, the order would
  // not change.
  g->insertAt(1, b);
  EXPECT_EQ(g->children(), (std::vector<platform::ObjectPtr>{b, c, a}));
}

}  // namespace
}  // namespace kp
