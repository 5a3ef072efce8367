// The platform's dialog drawn in the game: taps land by the geometry it is drawn with, and the
// alerts queue, appear at a frame and are answered from the input, never from inside show().
#include "platform/drawn_alerts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/software_pictures.h"

namespace kp::platform {
namespace {

// The game's own pictures and font, measured as the window measures them.
struct RealStage {
  test::SoftwarePictures pictures{KP_DEFAULT_ASSETS};
  test::TestPlatform t{pictures.textures.get()};
};

// What the overlay draws: each visible picture's and text's bounds, by asset or text.
struct Drawn {
  std::vector<Bounds> faces, slices;
  std::vector<std::pair<std::string, Bounds>> texts;
};
Drawn drawn(const Stage& stage) {
  std::vector<DrawItem> items;
  stage.collect(items);
  Drawn d;
  for (const auto& i : items) {
    const Bounds b = i.object->contentBounds();
    if (i.text != nullptr) d.texts.emplace_back(i.text->text, b);
    if (i.object->kind() != DisplayObject::Kind::image) continue;
    const std::string& asset = static_cast<const Image*>(i.object)->asset();
    if (asset.starts_with("image/ui/dialog_button")) d.faces.push_back(b);
    if (asset.starts_with("image/ui/dialog_") && !asset.starts_with("image/ui/dialog_button"))
      d.slices.push_back(b);
  }
  return d;
}

bool inside(const Bounds& outer, const Bounds& inner) {
  return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin &&
         inner.yMax <= outer.yMax;
}

TEST(DrawnDialog, ATapPicksTheButtonDrawnUnderItAndNothingBesideIt) {
  struct Case {
    const char* name;
    std::string title, message;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {"one button, no title", "", "このブラウザでは\nあそんだ きろくが のこりません。", {"OK"}},
      {"two buttons", "お知らせ", "セーブしますか？", {"はい", "いいえ"}},
      {"a long message",
       "お知らせ",
       "年齢制限などにより、購入が禁止されている可能性がございます。"
       "20歳未満の方はご両親の許可の下、購入頂きますようお願い申し上げます。",
       {"ＯＫ"}},
      {"three stacked", "テストストア", "小判6枚\n450円", {"購入する", "キャンセル", "失敗させる"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealStage s;
    DrawnDialog dialog(s.t.stage, c.title, c.message, c.buttons);
    const Drawn d = drawn(s.t.stage);
    ASSERT_EQ(d.faces.size(), c.buttons.size());
    // The paper's three slices meet without a gap and hold every text; the panel stays on the
    // content area.
    ASSERT_EQ(d.slices.size(), 3u);
    EXPECT_NEAR(d.slices[0].yMax, d.slices[1].yMin, 0.01f);
    EXPECT_NEAR(d.slices[1].yMax, d.slices[2].yMin, 0.01f);
    Bounds paper = d.slices[0];
    paper.add(d.slices[2]);
    EXPECT_GE(paper.yMin, 0);
    EXPECT_LE(paper.yMax, kContentHeight);
    for (const auto& [text, b] : d.texts) EXPECT_TRUE(inside(paper, b)) << text;
    for (std::size_t i = 0; i < d.faces.size(); ++i) {
      SCOPED_TRACE(c.buttons[i]);
      const Bounds& f = d.faces[i];
      const int button = static_cast<int>(i) + 1;
      // Its label stands on its own plaque.
      const auto label = std::find_if(d.texts.begin(), d.texts.end(),
                                      [&](const auto& t) { return t.first == c.buttons[i]; });
      ASSERT_NE(label, d.texts.end());
      EXPECT_TRUE(inside(f, label->second));
      const float cx = (f.xMin + f.xMax) / 2, cy = (f.yMin + f.yMax) / 2;
      for (const Point p : {Point{cx, cy}, Point{f.xMin + 1, f.yMin + 1}, Point{f.xMax - 1, cy}})
        EXPECT_EQ(dialog.buttonAt(p.x, p.y), button) << p.x << " " << p.y;
      for (const Point p : {Point{f.xMin - 2, cy}, Point{f.xMax + 2, cy}, Point{cx, f.yMin - 2},
                            Point{cx, f.yMax + 2}})
        EXPECT_EQ(dialog.buttonAt(p.x, p.y), 0) << p.x << " " << p.y;
      // A touch follows the same geometry: down on the plaque it looks pressed, and lifting it
      // there picks it.
      EXPECT_EQ(dialog.touch({TouchPhase::began, cx, cy}), 0);
      EXPECT_EQ(dialog.touch({TouchPhase::ended, cx, cy}), button);
    }
  }
}

TEST(DrawnDialog, APressedPlaqueShowsItsPressedLookUntilTheFingerLeavesIt) {
  test::TestPlatform t;
  DrawnDialog dialog(t.stage, "", "message", {"OK"});
  const Bounds& b = dialog.layout().buttons[0];
  const float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  auto shownFace = [&] {
    std::vector<DrawItem> items;
    t.stage.collect(items);
    std::string face;
    for (const auto& i : items)
      if (i.object->kind() == DisplayObject::Kind::image &&
          static_cast<const Image*>(i.object)->asset().starts_with("image/ui/dialog_button"))
        face = static_cast<const Image*>(i.object)->asset();
    return face;
  };
  EXPECT_EQ(shownFace(), "image/ui/dialog_button1.png");
  dialog.touch({TouchPhase::began, cx, cy});
  EXPECT_EQ(shownFace(), "image/ui/dialog_button1_hit.png");
  dialog.touch({TouchPhase::moved, 5, 5});
  EXPECT_EQ(shownFace(), "image/ui/dialog_button1.png");
  EXPECT_EQ(dialog.touch({TouchPhase::ended, 5, 5}), 0);
}

TEST(DrawnAlerts, AlertsWaitInOrderAndCloseBeforeTheirCallback) {
  DrawnAlerts alerts;
  Scope scope;
  std::vector<int> answers;
  alerts.show("t1", "m1", {"はい", "いいえ"}, scope, [&](int b) {
    answers.push_back(b);
    // A callback may open the next dialog.
    alerts.show("t3", "m3", {"OK"}, scope, [&](int b3) { answers.push_back(30 + b3); });
  });
  alerts.show("t2", "m2", {"OK"}, scope, [&](int b) { answers.push_back(20 + b); });
  ASSERT_NE(alerts.open(), nullptr);
  EXPECT_EQ(alerts.open()->title, "t1");
  EXPECT_FALSE(alerts.answer(3));  // no such button
  EXPECT_TRUE(alerts.answer(2));
  EXPECT_EQ(alerts.open()->title, "t2");
  EXPECT_TRUE(alerts.answer(0));  // dismissed
  EXPECT_TRUE(alerts.answer(1));
  EXPECT_FALSE(alerts.isOpen());
  EXPECT_FALSE(alerts.answer(1));
  EXPECT_EQ(answers, (std::vector<int>{2, 20, 31}));
}

// Shown at a frame, answered from the input: nothing is drawn or answered inside show(), a touch
// begun on the game stays the game's, and an alert whose owner went is never drawn.
TEST(DrawnAlerts, AnAlertAppearsAtTheNextFrameAndTakesOnlyTheTouchesBegunOnIt) {
  test::TestPlatform t;
  DrawnAlerts alerts;
  alerts.attach(&t.stage);
  Scope scope;
  std::vector<int> answers;
  int chosen = -1;
  EXPECT_FALSE(alerts.touch({TouchPhase::began, 160, 240}, chosen));  // no alert: the game's
  alerts.show("", "m1", {"はい", "いいえ"}, scope, [&](int b) { answers.push_back(b); });
  EXPECT_TRUE(t.stage.overlay().children().empty());
  EXPECT_FALSE(alerts.shown());
  EXPECT_EQ(alerts.firstButton(), 0);
  alerts.frame();
  ASSERT_TRUE(alerts.shown());
  EXPECT_FALSE(t.stage.overlay().children().empty());
  // The touch begun before the dialog was there ends on the game, even on a button.
  const Bounds no = alerts.dialog()->layout().buttons[1];
  const float nx = (no.xMin + no.xMax) / 2, ny = (no.yMin + no.yMax) / 2;
  EXPECT_FALSE(alerts.touch({TouchPhase::ended, nx, ny}, chosen));
  // A touch begun on the dialog is its own to the end; off the buttons it answers nothing.
  EXPECT_TRUE(alerts.touch({TouchPhase::began, 5, 5}, chosen));
  EXPECT_TRUE(alerts.touch({TouchPhase::ended, 5, 5}, chosen));
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(alerts.touch({TouchPhase::began, nx, ny}, chosen));
  EXPECT_TRUE(alerts.touch({TouchPhase::ended, nx, ny}, chosen));
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(alerts.firstButton(), 1);
  EXPECT_EQ(alerts.lastButton(), 2);
  EXPECT_TRUE(answers.empty());  // the caller answers, with the button chosen
  alerts.show("", "m2", {"OK"}, scope, [&](int b) { answers.push_back(10 + b); });
  EXPECT_TRUE(alerts.answer(chosen));
  EXPECT_EQ(answers, std::vector<int>{2});
  // The answered dialog went at once; the next waits for the next frame.
  EXPECT_TRUE(t.stage.overlay().children().empty());
  EXPECT_FALSE(alerts.shown());
  alerts.frame();
  EXPECT_TRUE(alerts.shown());
  EXPECT_EQ(alerts.lastButton(), 1);

  // Its owner goes while it is shown: it is no longer the dialog to answer, and the next frame
  // takes it away; one whose owner went before its frame is never drawn.
  {
    Scope brief;
    alerts.show("", "m3", {"OK"}, brief, [&](int b) { answers.push_back(30 + b); });
    scope.end();
  }
  EXPECT_FALSE(alerts.shown());
  EXPECT_FALSE(alerts.touch({TouchPhase::began, 160, 240}, chosen));
  alerts.frame();
  EXPECT_TRUE(t.stage.overlay().children().empty());
  EXPECT_FALSE(alerts.isOpen());
  EXPECT_EQ(answers, std::vector<int>{2});
}

}  // namespace
}  // namespace kp::platform
