// The fourteen scenes of the main requests' visitors: their shape (steps, who speaks, where the
// visitor comes and goes, the notices), that every line fits its bubble, and each one played
// from its first step to the grill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text_layout.h"
#include "story/mission_fixture.h"

namespace kp {
namespace {

using story::Op;
using story::VisitorStart;
using story::Who;

struct Shape {
  int phase, request;
  int steps, derozeLines, visitorLines;
  VisitorStart start;
  // The commands that shape the scene, as "step what": the visitor's comings and goings, the
  // aside, notices, epilogues (with their number of lines), flags and moves that advance.
  std::vector<std::string> marks;
  // Steps with a hop that is no mark of its own (the farewells), as "step who".
  std::vector<std::string> hops{};
  std::string notice{};
};

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> kShapes = {
      {1, 1, 13, 8, 4, VisitorStart::enters, {"8 aside"}},
      {1, 2, 19, 9, 7, VisitorStart::hidden, {"2 voice", "4 enters", "6 shake>"}},
      {1,
       3,
       23,
       9,
       10,
       VisitorStart::hidden,
       {"2 enters", "8 hop>", "9 leaves", "10 shake>", "11 returns"}},
      {1, 4, 24, 9, 13, VisitorStart::hidden, {"2 voice", "4 enters"}},
      {1, 5, 16, 4, 11, VisitorStart::enters, {}},
      {1, 6, 15, 7, 6, VisitorStart::hidden, {"4 enters"}},
      {1, 7, 24, 10, 12, VisitorStart::hidden, {"2 voice", "4 enters"}},
      {2,
       1,
       20,
       7,
       9,
       VisitorStart::shown,
       {"1 flag 21", "10 notice", "15 hide", "18 epilogue 3"},
       {},
       "【抹茶】を手に入れた！"},
      {2,
       2,
       22,
       8,
       9,
       VisitorStart::shown,
       {"11 notice", "14 leaves", "20 epilogue 5"},
       {},
       "【しょうゆ】を手に入れた！"},
      {2,
       3,
       29,
       11,
       13,
       VisitorStart::shown,
       {"16 notice", "22 leaves", "27 epilogue 5"},
       {},
       "くるぽんが\n進化するようになった！"},
      {2,
       4,
       23,
       9,
       9,
       VisitorStart::shown,
       {"8 notice", "16 leaves", "21 epilogue 5"},
       {"14 visitor", "15 deroze"},
       "アイテムをいろいろ手に入れた！"},
      {2,
       5,
       20,
       6,
       9,
       VisitorStart::shown,
       {"11 notice", "14 leaves", "18 epilogue 5"},
       {},
       "【お金】をたくさん手に入れた！"},
      {2,
       6,
       24,
       9,
       10,
       VisitorStart::shown,
       {"11 notice", "17 leaves", "22 epilogue 6"},
       {},
       "【お金】をたくさん手に入れた！"},
      {2,
       7,
       24,
       10,
       9,
       VisitorStart::shown,
       {"8 notice", "16 leaves", "22 epilogue 7"},
       {"14 visitor", "15 deroze"},
       "アイテムをいろいろ手に入れた！"},
  };
  return kShapes;
}

std::string mark(int step, const story::Command& c) {
  const std::string at = std::to_string(step) + " ";
  switch (c.op) {
    case Op::voiceOnly:
      return at + "voice";
    case Op::enters:
      return at + "enters";
    case Op::leaves:
      return at + "leaves";
    case Op::returns:
      return at + "returns";
    case Op::showVisitor:
      return at + "show";
    case Op::hideVisitor:
      return at + "hide";
    case Op::aside:
      return at + "aside";
    case Op::notice:
      return at + "notice";
    case Op::epilogue:
      return at + "epilogue " + std::to_string(c.lines.size());
    case Op::setFlag:
      return at + "flag " + std::to_string(c.number);
    case Op::shake:
      return c.advance ? at + "shake>" : "";
    case Op::hop:
      return c.advance ? at + "hop>" : "";
    default:
      return "";
  }
}

std::string nameOf(const Shape& s) {
  return std::string(s.phase == 1 ? "opening " : "closing ") + std::to_string(s.request);
}

TEST(RequestScenes, EachHasTheShapeOfItsVisit) {
  for (const Shape& want : shapes()) {
    SCOPED_TRACE(nameOf(want));
    const story::StoryScene* scene = story::findStoryScene({want.phase, want.request});
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->steps.size(), static_cast<std::size_t>(want.steps));
    EXPECT_EQ(scene->visitor, story::visitorOf(want.request));
    EXPECT_EQ(scene->start, want.start);
    EXPECT_TRUE(scene->music);

    int derozeLines = 0, visitorLines = 0;
    std::vector<std::string> marks, hops, notices;
    // Whether the visitor's bubble is up, so no line of theirs is said into a hidden one.
    bool bubble = want.start != VisitorStart::hidden;
    bool aside = false;
    for (int n = 1; n <= want.steps; ++n) {
      for (const auto& c : scene->steps.at1(static_cast<std::size_t>(n))) {
        if (auto m = mark(n, c); !m.empty()) marks.push_back(m);
        if (c.op == Op::hop && !c.advance)
          hops.push_back(std::to_string(n) + (c.who == Who::deroze ? " deroze" : " visitor"));
        if (c.op == Op::notice) notices.push_back(c.text);
        if (c.op == Op::voiceOnly || c.op == Op::enters || c.op == Op::returns ||
            c.op == Op::showVisitor)
          bubble = true;
        if (c.op == Op::hideVisitor || (c.op == Op::leaves && want.phase == 2)) bubble = false;
        if (c.op == Op::aside) aside = true;
        if (c.op != Op::line) continue;
        EXPECT_FALSE(c.text.empty()) << "step " << n;
        if (c.who == Who::deroze) {
          ++derozeLines;
        } else {
          ++visitorLines;
          EXPECT_TRUE(bubble && !aside) << "the visitor speaks unseen at step " << n;
        }
      }
    }
    EXPECT_EQ(derozeLines, want.derozeLines);
    EXPECT_EQ(visitorLines, want.visitorLines);
    EXPECT_EQ(marks, want.marks);
    for (const auto& h : want.hops)
      EXPECT_NE(std::find(hops.begin(), hops.end(), h), hops.end()) << "a hop at " << h;
    if (want.notice.empty())
      EXPECT_TRUE(notices.empty());
    else
      EXPECT_EQ(notices, std::vector<std::string>{want.notice});

    // Closings wait on an empty step after the epilogue; every scene ends on the grill.
    if (want.phase == 2) {
      EXPECT_TRUE(scene->steps.at1(static_cast<std::size_t>(want.steps - 1)).empty());
    }
    const auto& last = scene->steps.at1(static_cast<std::size_t>(want.steps));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].op, Op::end);
    EXPECT_EQ(last[0].opens, GameState::yaki);
  }
  EXPECT_EQ(story::storyScenes().size(), shapes().size() + 1) << "the prologue and these";
}

// Every character a full square of the font's size, Latin letters and digits half of one: how
// Japanese type sets, and no narrower than the game's fonts.
class EmMeasurer : public platform::GlyphMeasurer {
 public:
  explicit EmMeasurer(float size) : size_(size) {}
  int width(std::string_view text) override {
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) w += size_ / 2;
      if (c >= 0xC0) w += size_;
    }
    return static_cast<int>(std::ceil(w));
  }

 private:
  float size_;
};

// Lines the text breaks into in a box (0: only at its own line breaks).
std::size_t linesIn(const std::string& text, float size, float box) {
  EmMeasurer m(size);
  return platform::layOutText(text, static_cast<int>(box), m).lines.size();
}

TEST(RequestScenes, EveryLineFitsItsBubbleAndEveryNoticeItsWindow) {
  // The bubbles' type and box, as the player sets them.
  test::MissionFixture f;
  auto& m = f.open(test::storyOf({{story::say(Who::deroze, "1")}, {story::end()}}));
  const platform::TextStyle bubble = m.derozeText->style();
  ASSERT_EQ(m.charaText->style().boxWidth, bubble.boxWidth);
  ASSERT_GT(bubble.boxWidth, 0);
  // The notice window is 240 points wide on screen, and its text keeps a character's width clear
  // of the frame on each side; the epilogue has the screen's width.
  constexpr float kNoticeWidth = 240 - 28, kNoticeSize = 14, kEpilogueSize = 22;

  for (const auto& scene : story::storyScenes()) {
    SCOPED_TRACE(std::to_string(scene.onegaiNum[0]) + ", " + std::to_string(scene.onegaiNum[1]));
    for (const auto& step : scene.steps) {
      for (const auto& c : step) {
        if (c.op == Op::line) {
          const std::size_t own = linesIn(c.text, bubble.size, 0);
          EXPECT_LE(own, 3u) << c.text;
          EXPECT_EQ(linesIn(c.text, bubble.size, bubble.boxWidth), own)
              << "wraps in its bubble: " << c.text;
        } else if (c.op == Op::notice) {
          const std::size_t own = linesIn(c.text, kNoticeSize, 0);
          EXPECT_LE(own, 2u) << c.text;
          EXPECT_EQ(linesIn(c.text, kNoticeSize, kNoticeWidth), own) << c.text;
        } else if (c.op == Op::epilogue) {
          for (const auto& l : c.lines)
            EXPECT_EQ(linesIn(l, kEpilogueSize, platform::kContentWidth - 20), 1u) << l;
        }
      }
    }
  }
}

// Touching through each scene as a player would: a touch whenever nothing moves, until the
// game opens on the grill after the scene's last step.
TEST(RequestScenes, EachPlaysThroughToTheGrill) {
  for (const Shape& want : shapes()) {
    SCOPED_TRACE(nameOf(want));
    test::MissionFixture f;
    f.open(ToMission{.onegaiNum = {want.phase, want.request}});
    int touches = 0, furthest = 0;
    bool ended = false;
    // The scene goes once the switch to the game has run: look it up on every frame.
    for (int frames = 0; frames < 60 * 120; ++frames) {
      MissionStateManager* m = f.mission();
      if (m == nullptr || m->ended()) {
        ended = m != nullptr || f.sceneName() == "mode_game";
        break;
      }
      furthest = std::max(furthest, m->step);
      if (!m->notNext() && !m->notNext2 && m->startFlag) {
        f.tap();
        ++touches;
      } else {
        f.frame();
      }
    }
    ASSERT_TRUE(ended);
    f.settle();
    EXPECT_EQ(f.sceneName(), "mode_game");
    EXPECT_EQ(test::handedGameState(*f.gm), "yaki");
  }
}

}  // namespace
}  // namespace kp
