/*
 * Checks on a fake platform that the sheet registry loads a file once, restarts sprites from their
 * first frame and releases a picture only when no sprite shows it. The tests read the registry's
 * list and the fake's record of released textures.
 */
#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "toolkit/extension_sprite_info.h"

namespace kp {
namespace {

TEST(SpriteRegistry, LoadsOnceAndMakesSpritesOnlyFromLoadedSheets) {
  test::TestPlatform t;
  SpriteRegistry reg(t.stage);
  EXPECT_EQ(reg.newSprite("a.png", "x", 1, 2, 100, 0), nullptr);
  reg.newSpriteSet("a.png", 10, 10, 1, 4);
  reg.newSpriteSet("a.png", 20, 20, 1, 4);
  ASSERT_EQ(reg.seet_lib().size(), 1u);
  auto s = reg.newSprite("a.png", "x", 2, 2, 100, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width(), 10);  // the first loading
  EXPECT_EQ(s->file, "a.png");
  EXPECT_EQ(s->id, "x");
  EXPECT_EQ(s->sheetFrame(), 2);
  // Positions count from 1 here, while seet_lib() itself is indexed from 0; a file that is not
  // loaded gives nullopt.
  EXPECT_EQ(reg.seekSeet("a.png"), 1u);
  EXPECT_EQ(reg.seekSeet("b.png"), std::nullopt);
}

TEST(SpriteRegistry, PlayRestartsFromTheFirstFrame) {
  test::TestPlatform t;
  SpriteRegistry reg(t.stage);
  reg.newSpriteSet("a.png", 10, 10, 1, 4);
  auto s = reg.newSprite("a.png", "x", 1, 4, 400, 0);
  t.stage.root().insert(s);
  SpriteRegistry::play(*s);
  t.advance(250);
  // Four frames in 400 ms make 100 ms each, so 250 ms falls within the third.
  EXPECT_EQ(s->frame(), 3);
  SpriteRegistry::play(*s);
  EXPECT_EQ(s->frame(), 1);
  t.advance(100);
  EXPECT_EQ(s->frame(), 2);
}

TEST(SpriteRegistry, DeleteRespectsLocksAndKeepsPicturesWhileASpriteShowsThem) {
  test::TestPlatform t;
  SpriteRegistry reg(t.stage);
  reg.newSpriteSet("locked.png", 10, 10, 1, 1, true);
  reg.newSpriteSet("used.png", 10, 10, 1, 1);
  reg.newSpriteSet("free.png", 10, 10, 1, 1);
  auto s = reg.newSprite("used.png", "x", 1, 1, 0, 0);
  reg.deleteSheet("missing.png");
  reg.deleteSheet("locked.png");
  EXPECT_EQ(reg.seet_lib().size(), 3u);
  // used.png leaves the list at once, but its texture is released only after s is gone; the locked
  // sheet goes only with the true argument.
  reg.allDelete();
  ASSERT_EQ(reg.seet_lib().size(), 1u);
  EXPECT_EQ(reg.seet_lib()[0].filename, "locked.png");
  EXPECT_EQ(t.textures.released, (std::vector<std::string>{"free.png"}));
  s.reset();
  reg.allDelete(true);
  EXPECT_EQ(t.textures.released, (std::vector<std::string>{"free.png", "used.png", "locked.png"}));
}

}  // namespace
}  // namespace kp
