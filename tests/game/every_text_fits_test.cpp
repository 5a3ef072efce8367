// Every text deroze and the visitors say, every notice and every help page, set with the game's
// own font at the size and in the box of the window that shows it: none may run past its window
// or leave a character or a short word alone on the last line of a paragraph.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/proc_help_talk_data.h"
#include "help/help_rules.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/text_layout.h"
#include "pounding/tsuki_rules.h"
#include "story/mission_fixture.h"
#include "story/story_scripts.h"
#include "support/game_screen_fixture.h"
#include "support/software_pictures.h"
#include "toolkit/proc_iroiro.h"

namespace kp {
namespace {

constexpr float W = GameContext::W, H = GameContext::H, s = GameContext::s;
constexpr float kPx = platform::kTextPixelsPerPoint;

// A window's limits for its text, in content points; 0 where a limit does not apply.
struct Room {
  std::size_t lines = 0;
  float width = 0;
  float height = 0;
};

struct Checker {
  platform::SdlTextures& fonts;
  std::vector<std::string> faults;

  void check(const std::string& where, platform::TextStyle style, const std::string& text,
             Room room) {
    style.text = text;
    const auto set = fonts.setText(style);
    ASSERT_GT(set.lineSkip, 0) << "no font for " << where;
    const auto& lines = set.lines.lines;
    const float width = static_cast<float>(set.lines.width) / kPx;
    const float height = static_cast<float>(set.lineSkip * static_cast<int>(lines.size())) / kPx;
    std::string shown;
    for (const auto& l : lines) shown += "[" + l + "]";
    const std::string what = where + ": " + shown;
    if (room.lines > 0 && lines.size() > room.lines)
      faults.push_back(what + " has " + std::to_string(lines.size()) + " lines");
    if (room.width > 0 && width > room.width)
      faults.push_back(what + " is " + std::to_string(width) + " wide");
    if (room.height > 0 && height > room.height)
      faults.push_back(what + " is " + std::to_string(height) + " high");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (set.lines.wrapped[i] && (i + 1 == lines.size() || !set.lines.wrapped[i + 1]) &&
          platform::isLoneLine(lines[i]))
        faults.push_back(what + " leaves [" + lines[i] + "] alone");
    }
  }
};

TEST(EveryTextFitsTest, TalksScenesNoticesAndHelpPagesFitTheirWindows) {
  test::SoftwarePictures pictures(KP_DEFAULT_ASSETS);
  auto& fonts = *pictures.textures;
  Checker c{fonts, {}};
  auto drawnSize = [&](const std::string& asset, float scale) {
    const auto info = fonts.texture(asset);
    EXPECT_GT(info.width, 0) << asset;
    return std::pair{info.width * scale, info.height * scale};
  };

  // deroze's speech window, as every state and the pounding scene make it.
  {
    test::GameScreenFixture f(&fonts);
    f.make();
    const auto window = newMessageWindow(*f.scene, *f.scene->group);
    const platform::TextStyle style = window->text->style();
    ASSERT_GT(style.boxWidth, 0);
    const float wh = window->window->height() * window->window->yScale;
    // From the text's top, 0.3 of the window above its middle, to a margin above the paper's
    // lower edge.
    const Room room{4, 0, 0.75f * wh};
    for (const talk::Talk* t : talk::allTalks()) {
      const std::string name = "talk " + std::to_string(t->number);
      c.check(name + " start", style, t->start, room);
      for (std::size_t i = 0; i < t->steps.size(); ++i) {
        if (t->steps[i].speech == talk::Step::Speech::page)
          c.check(name + " step " + std::to_string(i), style, t->steps[i].text, room);
      }
    }
    c.check("first pounding", style, tsuki::kFirstRemark, room);
    c.check("first pounding", style, tsuki::kSecondRemark, room);

    // The grill's notices on their panel.
    platform::TextStyle notice;
    notice.font = f.gm->font;
    notice.size = 32 * s;
    const auto [panelW, panelH] = drawnSize("image/onegai/swindow.png", s);
    for (const char* text : {"小判を入手！", "アイテム入手！"})
      c.check("grill notice", notice, text, {1, panelW - 16, panelH});
  }

  // The story scenes: bubbles, notices and epilogues.
  {
    test::MissionFixture f;
    auto& m = f.open(test::storyOf({{story::say(story::Who::deroze, "1")}, {story::end()}}));
    const platform::TextStyle bubble = m.derozeText->style();
    ASSERT_GT(bubble.boxWidth, 0);
    constexpr float kF = W / 640;
    platform::TextStyle notice;
    notice.font = f.gm->font;
    notice.size = 28 * kF;
    const auto [panelW, panelH] = drawnSize("image/onegai/swindow.png", kF);
    platform::TextStyle epilogue;
    epilogue.font = f.gm->font;
    epilogue.size = 44 * kF;
    for (const auto& scene : story::storyScenes()) {
      const std::string name =
          "scene " + std::to_string(scene.onegaiNum[0]) + "-" + std::to_string(scene.onegaiNum[1]);
      for (const auto& step : scene.steps) {
        for (const auto& cmd : step) {
          if (cmd.op == story::Op::line) c.check(name, bubble, cmd.text, {3, 0, 0});
          if (cmd.op == story::Op::notice)
            c.check(name + " notice", notice, cmd.text, {0, panelW - 16, panelH - 8});
          if (cmd.op == story::Op::epilogue) {
            for (const auto& line : cmd.lines)
              c.check(name + " epilogue", epilogue, line, {1, W - 20, 0});
          }
        }
      }
    }
  }

  // The help pages: each text ends above what follows it on its page.
  {
    platform::TextStyle text;
    text.font = "TanukiMagic";
    text.size = 38 * s;
    text.boxWidth = 0.8f * W;
    for (int topic = 1; topic <= help::kTopics; ++topic) {
      const auto blocks = help::pageBlocks(topic);
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].kind != help::Block::text) continue;
        float below = help::topic(topic).height * H;
        if (i + 1 < blocks.size()) {
          const auto& next = blocks[i + 1];
          below = next.y * H;
          if (next.kind == help::Block::picture)
            below -= drawnSize(next.content, next.scale * s).second / 2;
        }
        c.check("help " + std::to_string(topic), text, blocks[i].content,
                {0, 0, below - blocks[i].y * H - 4});
      }
    }
  }

  for (const auto& fault : c.faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace kp
