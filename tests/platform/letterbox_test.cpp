#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace kp::platform {
namespace {

struct FitCase {
  float width, height;            // window
  float scale, offsetX, offsetY;  // expected letterbox
};

TEST(Letterbox, FitsContentUniformlyWithCentredBars) {
  const FitCase cases[] = {
      // width  height  scale  offsetX offsetY
      {640, 960, 2, 0, 0},     // the default window: no bars
      {320, 480, 1, 0, 0},     // content size
      {1280, 960, 2, 320, 0},  // wide: bars left and right
      {640, 1200, 2, 0, 120},  // tall: bars above and below
      {1000, 500, 500.f / 480, (1000 - 320 * 500.f / 480) / 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const auto box = Letterbox::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3f);
    EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3f);
    // Content corners land inside the window, and map back.
    const Point far = box.toSurface({kContentWidth, kContentHeight});
    EXPECT_LE(far.x, c.width + 1e-3f);
    EXPECT_LE(far.y, c.height + 1e-3f);
    const Point back = box.toContent(box.toSurface({123.5f, 456.25f}));
    EXPECT_NEAR(back.x, 123.5f, 1e-3f);
    EXPECT_NEAR(back.y, 456.25f, 1e-3f);
  }
}

TEST(Letterbox, MapsWindowPointsToContentIncludingTheBars) {
  const auto wide = Letterbox::fit(1280, 960);
  const Point centre = wide.toContent({640, 480});
  EXPECT_FLOAT_EQ(centre.x, 160);
  EXPECT_FLOAT_EQ(centre.y, 240);
  // A touch in the left bar lies left of the content area; it is not clamped.
  const Point inBar = wide.toContent({100, 200});
  EXPECT_FLOAT_EQ(inBar.x, -110);
  EXPECT_FLOAT_EQ(inBar.y, 100);
  // The transform used for drawing agrees with the point mapping.
  const Point viaAffine = wide.transform().apply({10, 20});
  const Point viaPoint = wide.toSurface({10, 20});
  EXPECT_FLOAT_EQ(viaAffine.x, viaPoint.x);
  EXPECT_FLOAT_EQ(viaAffine.y, viaPoint.y);
}

}  // namespace
}  // namespace kp::platform
