// Every text deroze and the visitors say, every notice and every help page, set with the game's
// own font at the size and in the box of the window that shows it: none may run past its window
// or leave a character or a short word alone on the last line of a paragraph.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "away/away_card.h"
#include "data/data_kurupon.h"
#include "data/save_file.h"
#include "game/areas.h"
#include "game/proc_help_talk_data.h"
#include "grill/collect_rules.h"
#include "grill/grill_rules.h"
#include "help/help_rules.h"
#include "home/proc_top_page.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/text_layout.h"
#include "pounding/tsuki_rules.h"
#include "requests/onegai_rules.h"
#include "settings/settings_page.h"
#include "shop/proc_shop.h"
#include "shop/shop_rules.h"
#include "stall/proc_yatai.h"
#include "story/mission_fixture.h"
#include "story/story_scripts.h"
#include "support/game_screen_fixture.h"
#include "support/software_pictures.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {
namespace {

constexpr float W = metrics::W, H = metrics::H, s = metrics::s;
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

  // A text the screen shrinks to maxWidth when its font draws it wider: shrunk, it must keep to
  // the room's height and stay at least minSize points high.
  void checkShrunk(const std::string& where, platform::TextStyle style, const std::string& text,
                   float maxWidth, float roomHeight, float minSize) {
    style.text = text;
    const auto set = fonts.setText(style);
    ASSERT_GT(set.lineSkip, 0) << "no font for " << where;
    const float width = static_cast<float>(set.lines.width) / kPx;
    const float scale = width > maxWidth ? maxWidth / width : 1.0f;
    const float height =
        scale * static_cast<float>(set.lineSkip * static_cast<int>(set.lines.lines.size())) / kPx;
    const std::string what = where + ": [" + text + "]";
    if (style.size * scale < minSize)
      faults.push_back(what + " shrinks to " + std::to_string(style.size * scale) + " points");
    if (height > roomHeight) faults.push_back(what + " is " + std::to_string(height) + " high");
  }
};

// The game's font on the software pictures, and the faults found, reported at the end.
class EveryTextFits : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& fault : c.faults) ADD_FAILURE() << fault;
  }
  static platform::TextStyle font(float size) {
    platform::TextStyle style;
    style.font = "TanukiMagic";
    style.size = size;
    return style;
  }
  test::SoftwarePictures pictures{KP_DEFAULT_ASSETS};
  Checker c{*pictures.textures, {}};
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
      const std::string name = "talk " + std::to_string(t->id.number);
      c.check(name + " start", style, t->start, room);
      for (std::size_t i = 0; i < t->steps.size(); ++i) {
        if (t->steps[i].speech == talk::Step::Speech::page)
          c.check(name + " step " + std::to_string(i), style, t->steps[i].text, room);
      }
    }
    c.check("first pounding", style, tsuki::kFirstRemark, room);
    c.check("first pounding", style, tsuki::kSecondRemark, room);
    c.check("request came", style, onegai::kArrivalSpeech, room);
    for (const auto kind : {onegai::Reward::Kind::money, onegai::Reward::Kind::flavours,
                            onegai::Reward::Kind::items}) {
      onegai::Reward reward;
      reward.kind = kind;
      c.check("request reward", style, reward.message(), room);
    }
    // The shop's news, as the controller says it in its own speech window.
    test::GameScreenFixture game(&fonts);
    auto& controller = game.openScene();
    for (const int kind : {0, 1}) {
      controller.shopNew(kind);
      std::vector<platform::DrawItem> items;
      game.t.stage.collect(items);
      int said = 0;
      for (const auto& item : items) {
        const auto* shown = dynamic_cast<const platform::Text*>(item.object);
        if (!shown || shown->style().boxWidth != style.boxWidth || shown->text().empty()) continue;
        c.check("shop news " + std::to_string(kind), style, shown->text(), room);
        ++said;
      }
      EXPECT_EQ(said, 1) << "shop news " << kind;
    }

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
            // A margin of about a character's width inside the paper's edges.
            c.check(name + " notice", notice, cmd.text, {0, panelW - 28, panelH - 16});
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

// The requests' windows: the rows of the list and the requirement of every main request and of
// random requests for every kind a request can ask for, in the longer quality word and the most
// pieces a request asks; the screen shrinks a row or a requirement that runs wide, but not below
// what reads at half size.
TEST_F(EveryTextFits, RequestRowsAndRequirementsReadInTheirWindows) {
  const platform::TextStyle row = font(32 * s), detail = font(28 * s);
  // The list's panel is 560 wide at the layout scale; its rows lie 110 apart, the requirement
  // from the panel's top frame to the delivery button, centred 118 below the panel's top.
  const float panelW = 560 * s;
  const float rowWidth = panelW - 290 * s, rowHeight = 100 * s;
  const float detailWidth = panelW - 228 * s - 36 * s;
  const float detailHeight = 2 * std::min(118 * s - 24 * s, (340 - 64 - 44) * s - 118 * s);
  constexpr float kMinSize = 11;

  std::vector<data::OnegaiEntry> entries;
  for (int n = 1; n <= 7; ++n) {
    entries.push_back(data::OnegaiEntry::mainRequest(n, 0));
    entries.push_back(data::OnegaiEntry::mainRequest(n, 1));
  }
  for (int kind = 1; kind <= 99; ++kind) {
    if (onegai::kindName(kind) == nullptr) continue;
    for (int customer = 1; customer <= 7; ++customer)
      entries.push_back(data::OnegaiEntry::random(customer, data::wantedText(kind, 1), 10));
    entries.push_back(data::OnegaiEntry::random(1, data::wantedText(kind, 2), 10));
  }
  for (const auto& e : entries) {
    c.checkShrunk("request row", row, onegai::listName(e), rowWidth, rowHeight, kMinSize);
    c.checkShrunk("requirement", detail, onegai::detailText(e), detailWidth, detailHeight,
                  kMinSize);
  }
}

// deroze's balloon in the shop: her greetings and her answer to every good, bought or not, in
// use or not, with money and koban or without.
// The report on return with every count at its widest, on its card: clear of deroze, above the
// paper's lower edge.
TEST_F(EveryTextFits, TheReportOnReturnFitsItsCard) {
  const away::CardLayout l = away::cardLayout();
  const auto paper = pictures.textures->texture("image/ui/hwindow.png");
  ASSERT_GT(paper.height, 0);
  const float ph = static_cast<float>(paper.height) * l.scale;
  const platform::TextStyle style = text_style::speech("TanukiMagic", l.textSize, l.textWidth);
  const Room room{6, l.textWidth, ph * (l.textTop + 0.5f) - 10 * s};
  for (const away::AwayReport& r :
       {away::AwayReport{
            .units = 9999, .money = 99999999, .best = 999, .burnt = 999, .requests = 2},
        away::AwayReport{.burnt = 1}, away::AwayReport{.units = 1, .money = 35}}) {
    c.check("report on return", style, away::reportText(r), room);
  }
}

TEST_F(EveryTextFits, ShopBalloonTextsFitTheBalloon) {
  const platform::TextStyle style = font(30 * s);
  // The balloon's body, without its tail and its rounded corners; the screen shrinks a text
  // wider than that.
  const float roomHeight = 183 * s - 2 * 14 * s;
  ASSERT_LE(shop::kBalloonTextWidth, 383 * s - 2 * 24 * s);
  auto check = [&](const std::string& where, const std::string& text) {
    c.checkShrunk(where, style, text, shop::kBalloonTextWidth, roomHeight, 12);
  };
  for (const int draw : {1, 400, 900}) check("shop greeting", shop::greeting(draw));
  check("shop bought", "購入しました");

  test::GameScreenFixture f;
  auto& d = f.data();
  for (const std::int64_t wealth : {std::int64_t{0}, std::int64_t{1} << 40}) {
    d.player.money = d.player.koban = wealth;
    for (int category = 1; category <= shop::kCategories; ++category) {
      ASSERT_GT(shop::goodsIn(d, category), 0) << category;
      for (int good = 1; good <= shop::goodsIn(d, category); ++good) {
        const std::string where = "shop " + std::to_string(category) + "-" + std::to_string(good);
        if (category != shop::kPacks) check(where, shop::answerFor(d, category, good).text);
        if (!shop::isEquipment(category)) continue;
        d.yaki[category][good] = true;
        auto& equ = d.player.equ.at1(static_cast<std::size_t>(category));
        const int before = equ;
        for (const int inUse : {good, good == 1 ? 2 : 1}) {
          equ = inUse;
          check(where + " owned", shop::answerFor(d, category, good).text);
        }
        equ = before;
        d.yaki[category][good] = false;
      }
    }
  }
}

// The owned stamp on the equipment shelves: every owned good's name, on the band y 138 to 166 of
// its 180-pixel picture, stays clear of the stamp, which stays on its own good.
TEST_F(EveryTextFits, TheOwnedStampLeavesEveryGoodsNameInSight) {
  test::GameScreenFixture f(pictures.textures.get());
  auto& d = f.data();
  d.flags.at1(4) = true;
  for (int flag = 30; flag <= 43; ++flag) d.flags.at1(flag) = true;
  for (int category = 1; category <= 3; ++category)
    for (int level = 1; level <= 3; ++level) d.yaki[category][level] = true;
  f.make().initDraw(GameState::shop);
  int stamps = 0;
  for (int tab = 1; tab <= 3; ++tab) {
    f.press("bt_smalltab_" + std::to_string(tab));
    f.wait(600);
    std::vector<platform::DrawItem> items;
    f.t.stage.collect(items);
    std::vector<platform::Bounds> goods, marks;
    for (const auto& item : items) {
      const auto* img = dynamic_cast<const platform::Image*>(item.object);
      if (img == nullptr) continue;
      if (img->asset() == "image/shop/sumi.png") marks.push_back(img->contentBounds());
      if (img->asset().starts_with("image/shop/" + std::to_string(tab) + "/"))
        goods.push_back(img->contentBounds());
    }
    ASSERT_EQ(goods.size(), 3u) << "tab " << tab;
    // Level 1 is in use and carries the frame instead of the stamp.
    EXPECT_EQ(marks.size(), 2u) << "tab " << tab;
    for (const auto& mark : marks) {
      const auto under = std::find_if(goods.begin(), goods.end(), [&](const platform::Bounds& g) {
        return mark.xMin >= g.xMin && mark.xMax <= g.xMax;
      });
      ASSERT_NE(under, goods.end()) << "tab " << tab << ": a stamp off its good";
      const float nameTop = under->yMin + (under->yMax - under->yMin) * 138 / 180;
      EXPECT_LE(mark.yMax, nameTop) << "tab " << tab << ": the stamp covers the name";
      EXPECT_GE(mark.yMin, under->yMin) << "tab " << tab;
      ++stamps;
    }
  }
  EXPECT_EQ(stamps, 6);
}

// The grill's level from 10 on: both digits stand right of the "Lv" badge and left of the bar's
// slot, which starts at x 100 of the 420-pixel gauge frame. The badge ends where its middle row,
// read leftwards from the slot, leaves the frame's cream.
TEST_F(EveryTextFits, TheLevelsDigitsStandBetweenTheBadgeAndTheBar) {
  SDL_Surface* png =
      IMG_Load((std::filesystem::path(KP_DEFAULT_ASSETS) / "image/yaki/lvwaku.png").c_str());
  ASSERT_NE(png, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  int badgeEnd = 0;
  for (int x = 96; x > 0 && badgeEnd == 0; --x) {
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + 28 * rgba->pitch + x * 4;
    if (std::abs(p[0] - 0xF4) + std::abs(p[1] - 0xE9) + std::abs(p[2] - 0xD3) > 30)
      badgeEnd = x + 1;
  }
  SDL_FreeSurface(rgba);
  ASSERT_GT(badgeEnd, 20);
  for (const int level : {9, 12, 40}) {
    test::GameScreenFixture f(pictures.textures.get());
    f.player().lv = level;
    f.make().initDraw(GameState::yaki);
    std::vector<platform::DrawItem> items;
    f.t.stage.collect(items);
    std::optional<platform::Bounds> frame;
    std::vector<platform::Bounds> digits;
    for (const auto& item : items) {
      const auto* img = dynamic_cast<const platform::Image*>(item.object);
      if (img == nullptr) continue;
      if (img->asset() == "image/yaki/lvwaku.png") frame = img->contentBounds();
      if (img->asset().starts_with("image/ui/brown_num/")) digits.push_back(img->contentBounds());
    }
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(digits.size(), std::to_string(level).size()) << level;
    const float unit = (frame->xMax - frame->xMin) / 420;
    for (const auto& d : digits) {
      EXPECT_GE(d.xMin, frame->xMin + static_cast<float>(badgeEnd) * unit)
          << "level " << level << " under the badge";
      EXPECT_LE(d.xMax, frame->xMin + 100 * unit) << "level " << level << " over the bar";
    }
  }
}

// The pounding selection's flavour counts stand inside their slot's frame, clear of its border
// (4 pixels of the 160-pixel frame, and its rounded corner's inner line 8 further in).
TEST_F(EveryTextFits, FlavourCountsStandInsideTheirFrames) {
  test::GameScreenFixture f(pictures.textures.get());
  for (int flavour = 1; flavour <= 6; ++flavour) f.data().zairyo.aji[flavour] = 20;
  f.make().initDraw(GameState::mochitsuki);
  std::vector<platform::DrawItem> items;
  f.t.stage.collect(items);
  std::vector<platform::Bounds> frames, digits;
  for (const auto& item : items) {
    const auto* img = dynamic_cast<const platform::Image*>(item.object);
    if (img == nullptr) continue;
    if (img->asset() == "image/mochitsuki/select/waku.png") frames.push_back(img->contentBounds());
    if (img->asset().starts_with("image/ui/white_num/")) digits.push_back(img->contentBounds());
  }
  ASSERT_EQ(frames.size(), 8u);  // two bases, six flavours
  ASSERT_EQ(digits.size(), 12u);
  for (const auto& d : digits) {
    const auto frame = std::find_if(frames.begin(), frames.end(), [&](const platform::Bounds& b) {
      return d.xMin < b.xMax && d.xMax > b.xMin && d.yMin < b.yMax && d.yMax > b.yMin;
    });
    ASSERT_NE(frame, frames.end()) << "a count away from every frame";
    const float inset = (frame->xMax - frame->xMin) * 12 / 160;
    EXPECT_GE(d.xMin, frame->xMin + inset);
    EXPECT_LE(d.xMax, frame->xMax - inset);
    EXPECT_GE(d.yMin, frame->yMin + inset);
    EXPECT_LE(d.yMax, frame->yMax - inset);
  }
}

// The discovery cut-in's ribbon names every kind the catalogue has: the grill shrinks a wider name
// to the ribbon's width, but it must stay within the ribbon's stitching and read at half size.
TEST_F(EveryTextFits, EveryKindsNameFitsTheCutInRibbon) {
  // The stitching inside the ribbon's paper is 40 of the band's 130 pixels high.
  const float stitching = 40 * s;
  for (const auto& [kind, record] : data::buildKpData().kinds) {
    const char* name = data::kindName(kind);
    ASSERT_NE(name, nullptr) << "no name for kind " << kind;
    c.checkShrunk("cut-in " + std::to_string(kind), font(grill::kCutInNameSize), name,
                  grill::kCutInNameWidth, stitching, 12);
  }
}

// deroze's comments on the home page, in her bubble's body without its tail and rounded corners.
TEST_F(EveryTextFits, HomePageCommentsFitTheBubble) {
  const platform::TextStyle style = font(26 * s);
  const Room room{0, 363 * s - 2 * 12 * s, 203 * s - 2 * 10 * s};
  for (const int draw : {1, 100, 200, 300, 400, 600})
    c.check("home comment " + std::to_string(draw), style, top::commentFor(draw).text, room);
}

// The settings page: each row's name before its controls, and everything deroze says in her
// bubble there, the save file's refusals included.
TEST_F(EveryTextFits, SettingsPageTextsFitTheirRoom) {
  namespace page = settings_page;
  for (const page::Label& l : {page::label::music, page::label::effects, page::label::mute,
                               page::label::notifications, page::label::report, page::label::save})
    c.check("settings row", font(page::kLabelSize), l.text, {1, l.room, 0});
  platform::TextStyle bubble = font(page::kSpeechSize);
  bubble.boxWidth = page::kSpeechWidth;
  const Room room{page::kSpeechLines, page::kSpeechWidth, 0};
  namespace say = page::say;
  for (const page::Line& l :
       {say::hello, say::muted, say::unmuted, say::notifyOn, say::notifyOff, say::reportOn,
        say::reportOff, say::choosing, say::exported, say::exportFailed, say::cancelled,
        say::noChooser, say::confirmImport})
    c.check("settings speech", bubble, l.text, room);
  for (int r = 1; r <= static_cast<int>(data::SaveFileRefusal::cannotWrite); ++r) {
    data::SaveFileResult refused;
    refused.refusal = static_cast<data::SaveFileRefusal>(r);
    c.check("settings refusal", bubble, page::flowed(refused.message()), room);
  }
}

// The stall's dialogs in their window: the move question for every place, and the megaphone's
// question with and without a megaphone held. Their texts lie between the window's top frame and
// its buttons.
TEST_F(EveryTextFits, StallDialogsFitTheirWindow) {
  const float windowW = 560 * s, windowH = 340 * s;
  const float aboveButtons = 0.07f * H - 44 * s / 2;
  auto dialogTexts = [](test::GameScreenFixture& f) {
    f.wait(200);
    std::vector<platform::DrawItem> items;
    f.t.stage.collect(items);
    std::vector<const platform::Text*> out;
    for (const auto& item : items) {
      const auto* text = dynamic_cast<const platform::Text*>(item.object);
      if (text && !text->text().empty() && text->style().size == 32 * s) out.push_back(text);
    }
    return out;
  };
  auto stall = [&](int megaphones) {
    auto f = std::make_unique<test::GameScreenFixture>(pictures.textures.get());
    f->data().flags.at1(2) = true;
    f->player().equ.at1(1) = 3;
    f->data().item.at1(stall::kMegaphoneItem) = megaphones;
    f->make().initDraw(GameState::yatai);
    return f;
  };
  {
    auto f = stall(0);
    auto* screen = f->controller().screenAs<StallScreen>(GameState::yatai);
    ASSERT_NE(screen, nullptr);
    for (int place = 1; place <= 3; ++place) {
      screen->yataiPQWindowOpen(place);
      const auto texts = dialogTexts(*f);
      EXPECT_EQ(texts.size(), 2u) << "place " << place;
      for (const auto* text : texts)
        c.check("move question", text->style(), text->text(), {1, windowW - 40 * s, 0});
    }
  }
  for (const int megaphones : {0, 1}) {
    auto f = stall(megaphones);
    f->controller().screenAs<StallScreen>(GameState::yatai)->yataiItemUseCheck();
    const auto texts = dialogTexts(*f);
    EXPECT_EQ(texts.size(), 1u) << megaphones << " megaphones";
    // Centred 0.04 H above the window's middle: half its height to the frame or the buttons.
    const float half = std::min(windowH / 2 - 0.04f * H - 16 * s, 0.04f * H + aboveButtons);
    for (const auto* text : texts)
      c.check("megaphone question", text->style(), text->text(), {0, windowW - 40 * s, 2 * half});
  }
}

// Every story scene played through, looked at on every frame: a bubble stands only with words in
// it, and one that fades in is never ahead of its words.
TEST(EveryTextFitsTest, NoSpeechBubbleIsShownEmpty) {
  for (const auto& scene : story::storyScenes()) {
    const std::string name =
        "scene " + std::to_string(scene.onegaiNum[0]) + "-" + std::to_string(scene.onegaiNum[1]);
    test::MissionFixture f;
    f.open(ToMission{.onegaiNum = scene.onegaiNum});
    int frames = 0, faults = 0;
    for (; frames < 6000 && f.mission() != nullptr && !f.mission()->ended(); ++frames) {
      const MissionStateManager& m = *f.mission();
      for (const auto& [bubble, words] : {std::pair{m.derozeFuki.get(), m.derozeText.get()},
                                          {m.charaFuki.get(), m.charaText.get()}}) {
        if (!bubble->shownOnStage()) continue;
        const bool said = words->shownOnStage() && !words->text().empty() &&
                          (bubble->alpha >= 1 || bubble->alpha <= words->alpha + 0.01f);
        if (!said && faults++ == 0)
          ADD_FAILURE() << name << ", step " << m.step << ", frame " << frames << ": "
                        << (bubble == m.derozeFuki.get() ? "deroze's" : "the visitor's")
                        << " bubble stands without words";
      }
      if (frames % 30 == 29) {
        f.tap();
      } else {
        f.frame();
      }
    }
    EXPECT_TRUE(f.mission() == nullptr || f.mission()->ended()) << name << " did not end";
  }
}

bool overlap(const platform::Bounds& a, const platform::Bounds& b) {
  constexpr float kTouching = 0.01f;  // panes that only meet the box's edge do not cover it
  return !a.empty() && !b.empty() && a.xMin + kTouching < b.xMax && b.xMin + kTouching < a.xMax &&
         a.yMin + kTouching < b.yMax && b.yMin + kTouching < a.yMax;
}

// deroze's talk on the first evolution, wherever on the grill the two neighbours merge: neither
// her window nor her figure covers the evolved creature, and no shade is drawn over it.
TEST_F(EveryTextFits, TheFirstEvolutionsTalkLeavesTheEvolvedCreatureInViewAndLit) {
  constexpr std::int64_t kT0 = 1'800'000'000;
  // A pair of kind 1 at the left, in the middle and at the right of each row.
  for (const int first : {1, 2, 3, 5, 6, 7, 9, 10, 11}) {
    bool evolved = false;
    for (std::uint64_t seed = 1; seed <= 40 && !evolved; ++seed) {
      test::GameScreenFixture f(pictures.textures.get());
      const std::string what = "slots " + std::to_string(first) + " and " +
                               std::to_string(first + 1) + ", seed " + std::to_string(seed);
      auto& d = f.data();
      d.flags.at1(10) = true;  // evolution unlocked
      d.player.rndOnegai = data::RndOnegai{kT0 + 100LL * 365 * 24 * 3600, 150};
      f.t.clock.setWall(kT0);
      platform::Random jitter(seed);
      for (const int slot : {first, first + 1})
        grill::placeSeed(d.kurupon.at1(static_cast<std::size_t>(slot)), 1,
                         *data::kindRecord(d.kpData, 1), kT0 - 3600, platform::drawFrom(jitter));
      f.t.random.seed(seed);
      f.make().initDraw(GameState::yaki);
      for (int i = 0; i < 30 && !d.flags.at1(6); ++i) f.frame();
      if (!d.flags.at1(6)) continue;
      evolved = true;
      f.wait(1200);
      ASSERT_NE(f.controller().talk()->input(), talk::kNone) << what;
      auto* grill = f.controller().screenAs<GrillScreen>(GameState::yaki);
      platform::Bounds creature;
      for (const data::Slot slot : data::grillSlots()) {
        if (d.kurupon.at(slot).flg && d.kurupon.at(slot).state == grill::kEvolved) {
          creature = grill->view(slot).main->contentBounds();
        }
      }
      ASSERT_FALSE(creature.empty()) << what;
      const MessageWindow& speech = *f.controller().speech();
      EXPECT_FALSE(overlap(speech.window->contentBounds(), creature)) << what;
      EXPECT_FALSE(overlap(speech.navi->contentBounds(), creature)) << what;
      // Whatever is drawn after the creature's picture and overlaps it.
      std::vector<platform::DrawItem> items;
      f.t.stage.collect(items);
      bool above = false;
      for (const auto& item : items) {
        if (item.object == grill->view(data::Slot::fromOneBased(first)).main.get() ||
            item.object == grill->view(data::Slot::fromOneBased(first + 1)).main.get())
          above = true;
        const auto* rect = dynamic_cast<const platform::Rect*>(item.object);
        // The scene fade's cover, white from the start, is not faded in here.
        if (rect == f.gm->fade->cover.get()) continue;
        if (above && rect != nullptr && item.alpha * item.color.a > 0) {
          EXPECT_FALSE(overlap(rect->contentBounds(), creature)) << what << ": a shade over it";
        }
      }
      EXPECT_TRUE(above) << what;
    }
    EXPECT_TRUE(evolved) << "slots " << first << " and " << first + 1 << " never merged";
  }
}

}  // namespace
}  // namespace kp
