// The help pages: choosing a topic on the index, the drag scroll clamped to the page, the back
// button, and what the home page clears.
#include <gtest/gtest.h>

#include "help/help_rules.h"
#include "help/proc_help.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;

struct HelpFixture : test::GameScreenFixture {
  HelpFixture() { make().initDraw(GameState::help); }
  HelpScreen& help() { return *controller().screenAs<HelpScreen>(GameState::help); }
  void openTopic(int n) {
    const help::Topic& topic = help::topic(n);
    tap(topic.x * W, topic.y * H);
  }
  void dragBy(float dy) {
    const float y0 = dy < 0 ? 0.9f * H : 0.1f * H;
    drag(W / 2, y0, W / 2, y0 + dy);
  }
};

TEST(Help, EachTopicsPageScrollsWithinItsHeightOnly) {
  for (int n = 1; n <= help::kTopics; ++n) {
    HelpFixture f;
    f.openTopic(n);
    ASSERT_EQ(f.help().helpPage(), n);
    const float height = help::topic(n).height * H;
    EXPECT_FLOAT_EQ(f.help().pageHeight(), height) << n;
    EXPECT_EQ(f.help().offset(), 0) << n;
    // Long drags up several times: the page stops with its bottom on the screen's bottom.
    for (int i = 0; i < 6; ++i) f.dragBy(-0.8f * H);
    EXPECT_FLOAT_EQ(f.help().offset(), H - height) << n;
    for (int i = 0; i < 6; ++i) f.dragBy(0.8f * H);
    EXPECT_FLOAT_EQ(f.help().offset(), 0) << n;
  }
}

TEST(Help, ADragMovesThePage1Point2TimesTheFingerAfterItsFirstTouch) {
  HelpFixture f;
  f.openTopic(2);
  f.touch(platform::TouchPhase::began, W / 2, 400);
  EXPECT_EQ(f.help().offset(), 0);  // the first touch only records its place
  f.touch(platform::TouchPhase::moved, W / 2, 300);
  EXPECT_FLOAT_EQ(f.help().offset(), -120);
  f.touch(platform::TouchPhase::ended, W / 2, 300);
  // The next drag starts afresh from its own first touch.
  f.touch(platform::TouchPhase::began, W / 2, 100);
  f.touch(platform::TouchPhase::moved, W / 2, 90);
  EXPECT_FLOAT_EQ(f.help().offset(), -132);
}

TEST(Help, ATouchBetweenTheTopicImagesDoesNothingAndPlaysNoSound) {
  HelpFixture f;
  f.t.audio.played.clear();
  f.tap(W / 2, 0.69f * H);
  f.tap(W / 2, 0.62f * H);
  EXPECT_EQ(f.help().helpPage(), 0);
  EXPECT_FALSE(f.played("sound/select.wav"));
  f.openTopic(6);
  EXPECT_EQ(f.help().helpPage(), 6);
  EXPECT_TRUE(f.played("sound/select.wav"));
}

TEST(Help, TheBackButtonShowsTheIndexAgain) {
  HelpFixture f;
  f.openTopic(5);
  EXPECT_EQ(f.activeButtons("bt_yakihe"), 0);
  ASSERT_TRUE(f.press("bt_help_back"));
  EXPECT_EQ(f.controller().state(), GameState::help);
  EXPECT_EQ(f.help().helpPage(), 0);
  EXPECT_EQ(f.activeButtons("bt_yakihe"), 1);
  EXPECT_EQ(f.shown("image/help/bgimage.png"), 1);
  EXPECT_EQ(f.shown("image/help/bgimage2.png"), 0);
}

TEST(Help, ClosingTheHomePageDropsTheDragInProgress) {
  HelpFixture f;
  f.openTopic(2);
  f.touch(platform::TouchPhase::began, W / 2, 400);
  ASSERT_TRUE(f.press("bt_top_page"));
  f.wait(420);
  ASSERT_TRUE(f.press("bt_top_back"));
  // Without the anchor the first move of the finger only records its place.
  const float before = f.help().offset();
  f.touch(platform::TouchPhase::moved, W / 2, 300);
  EXPECT_EQ(f.help().offset(), before);
  f.touch(platform::TouchPhase::moved, W / 2, 290);
  EXPECT_FLOAT_EQ(f.help().offset(), before - 12);
}

}  // namespace
}  // namespace kp
