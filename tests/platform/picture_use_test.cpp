// A picture stays loaded while an image or a sheet shows it and is let go of once the last one
// is removed or gone, so a left screen's pictures do not stay decoded behind the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace kp::platform {
namespace {

using Released = std::vector<std::string>;

TEST(PictureUse, ThePictureGoesWithItsLastImageRemovedOrDestroyed) {
  test::TestPlatform t;
  auto a = t.stage.newImage(&t.stage.root(), "a.png");
  auto b = t.stage.newImage(&t.stage.root(), "a.png");
  auto held = t.stage.newImage(&t.stage.root(), "held.png");
  a->removeSelf();
  EXPECT_TRUE(t.textures.released.empty());
  b.reset();  // still on the stage
  EXPECT_TRUE(t.textures.released.empty());
  t.stage.root().clear();
  // A screen still holding a removed image keeps nothing loaded.
  EXPECT_EQ(t.textures.released, (Released{"held.png", "a.png"}));  // deepest and last first
  EXPECT_GT(held->width(), 0);
  a.reset();
  held.reset();
  EXPECT_EQ(t.textures.released.size(), 2u);
  // Shown again, the picture is loaded and let go of anew.
  t.stage.newImage(&t.stage.root(), "a.png")->removeSelf();
  EXPECT_EQ(t.textures.released, (Released{"held.png", "a.png", "a.png"}));
}

TEST(PictureUse, AnImageAndASheetOfOnePictureShareIt) {
  test::TestPlatform t;
  auto sheet = t.stage.newSheet("s.png", 10, 10);
  auto image = t.stage.newImage(&t.stage.root(), "s.png");
  auto sprite = t.stage.newSprite(&t.stage.root(), sheet, {});
  image->removeSelf();
  sheet.reset();
  EXPECT_TRUE(t.textures.released.empty());  // the sprite still shows the sheet
  sprite.reset();
  t.stage.root().clear();
  EXPECT_EQ(t.textures.released, (Released{"s.png"}));
}

TEST(PictureUse, ImagesOutlivingTheStageLetGoOfNothing) {
  test::FakeTextures textures;
  ImagePtr kept;
  {
    Stage stage(textures);
    kept = stage.newImage(&stage.root(), "a.png");
  }
  kept.reset();
  EXPECT_TRUE(textures.released.empty());
}

}  // namespace
}  // namespace kp::platform
