// The home page over the game screen's states: the first 400 ms after opening, the buttons of
// the state underneath, the stock-full case of the menu button, the bottom strip and the
// recommended-apps page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "help/proc_help.h"
#include "home/proc_top_page.h"
#include "platform/headless/headless_services.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;

// A shop that only remembers how it was entered.
class ShopStandIn : public GameScreenState {
 public:
  explicit ShopStandIn(GameContext&) {}
  void enter(const StateEntry& mode) override { entered = entryName(mode); }
  void touch(const platform::TouchEvent&, const std::string&) override {}
  static inline std::string entered;
};
std::unique_ptr<GameScreenState> makeShopStandIn(GameContext& ctx) {
  return std::make_unique<ShopStandIn>(ctx);
}

// The game's states with the stand-in in place of the shop.
std::vector<StateRegistration> withShop() {
  std::vector<StateRegistration> states;
  for (const StateRegistration& r : gameScreens()) {
    // Leaving out the real shop first keeps one registration for that state in the list.
    if (r.id != GameState::shop) states.push_back(r);
  }
  states.push_back({GameState::shop, makeShopStandIn});
  return states;
}

struct HomeFixture : test::GameScreenFixture {
  // A test may replace this list until it calls open(); later changes come too late for the screen
  // already made.
  std::vector<StateRegistration> states = withShop();
  HomeFixture() {
    // "-" stands for a shop that has not been entered.
    ShopStandIn::entered = "-";
    auto& z = data().zairyo;
    // Bases 1 and 2 and flavours 1 to 6 are entered here because the mochitsuki case expects their
    // buttons to be active before the page opens.
    z.base = {{1, 1}, {2, 1}};
    for (int flavour = 1; flavour <= 6; ++flavour) z.aji[flavour] = 1;
  }
  void open(GameState state) { make(states).initDraw(state); }
  TopPage& top() { return controller().top(); }
  // The menu button, then the page's animations until touches are let through.
  void openTop() {
    // A failed ASSERT returns from this helper only; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(press("bt_top_page"));
    ASSERT_TRUE(top().isOpen());
    // 20 ms more than the 400 ms during which the page ignores touches.
    wait(420);
  }
  // Active buttons with that identifier, or starting with it when it ends in "_".
  int active(const std::string& id) {
    if (!id.ends_with("_")) return activeButtons(id);
    int n = 0;
    // Each match adds 0 or 1. Removed buttons can still be in the stack, so they are left out
    // explicitly.
    for (const auto& b : gm->bt->stack())
      n += b->id.starts_with(id) && b->active_flg && !b->removed();
    return n;
  }
  bool onHomeButton(float x, float y) {
    for (const auto& b : gm->bt->stack()) {
      // Four characters starting with "bt0" takes in "bt01" to "bt07" and leaves out longer
      // identifiers with the same start.
      const bool home = b->id == "bt_top_back" || (b->id.size() == 4 && b->id.starts_with("bt0"));
      if (home && !b->removed() && b->hitCheck(x, y)) return true;
    }
    return false;
  }
};

TEST(TopPage, TouchesDuringTheFirst400MsDoNothing) {
  HomeFixture f;
  f.open(GameState::yaki);
  ASSERT_TRUE(f.press("bt_top_page"));
  f.wait(380);
  // press() is expected to return true even now, so its result does not show that the button
  // acted. The checks on state, page and shop below do that.
  for (const char* id : {"bt02", "bt_top_back"}) EXPECT_TRUE(f.press(id)) << id;
  f.touch(platform::TouchPhase::began, 0.8f * W, 0.97f * H);
  EXPECT_EQ(f.controller().state(), GameState::yaki);
  EXPECT_TRUE(f.top().isOpen());
  EXPECT_EQ(ShopStandIn::entered, "-");
  // 380 + 40 = 420 ms since opening, so the same button that was ignored above now works.
  f.wait(40);
  EXPECT_TRUE(f.press("bt02"));
  EXPECT_EQ(f.controller().state(), GameState::yatai);
  EXPECT_FALSE(f.top().isOpen());
}

TEST(TopPage, NoButtonOfTheStateUnderneathAnswersWhileThePageIsOpen) {
  struct Case {
    GameState state;
    std::function<void(HomeFixture&)> setUp;
    // Identifiers, or prefixes ending in "_": deactivated while open, active again after.
    std::vector<std::string> silenced;
    bool gameShop = false;  // the game's own shop instead of the stand-in
  };
  const Case cases[] = {
      {GameState::yaki, nullptr, {"bt_yataihe", "bt_yakiFuki_"}},
      {GameState::mochitsuki,
       nullptr,
       {"bt_mochi_base_1", "bt_mochi_base_2", "bt_mochi_aji_1", "bt_mochi_aji_2",
        "bt_mochi_aji_3"}},
      {GameState::help, nullptr, {}},
      {GameState::help, [](HomeFixture& f) { f.tap(0.25f * W, 0.765f * H); }, {"bt_help_back"}},
      {GameState::shop, nullptr, {}},
      {GameState::shop,
       [](HomeFixture& f) { f.wait(600); },  // the tabs slide in first
       {"bt_bigtab_", "bt_shop_sale_"},
       true},
  };
  for (const Case& c : cases) {
    HomeFixture f;
    // This case swaps in the unchanged game list, because its tab and sale buttons belong to the
    // real shop. Both the list and the flag must be set before open().
    if (c.gameShop) {
      f.states = {gameScreens().begin(), gameScreens().end()};
      f.data().flags.at1(4) = true;  // the shop's first talk is over
    }
    f.open(c.state);
    if (c.setUp) c.setUp(f);
    const std::string what(stateName(c.state));
    // The buttons must be active beforehand, or a misspelt identifier would count 0 below and pass
    // without testing anything.
    for (const auto& id : c.silenced) ASSERT_GT(f.active(id), 0) << what << " " << id;
    // Copied before the page opens, so the list holds the state's own buttons and none that the
    // page adds.
    const std::vector<ButtonPtr> underneath = f.gm->bt->stack();
    f.openTop();
    for (const auto& id : c.silenced) EXPECT_EQ(f.active(id), 0) << what << " " << id;
    for (const ButtonPtr& b : underneath) {
      // Places where a tap may rightly act are skipped: the menu button, the bottom strip and
      // spots covered by the page's own buttons.
      if (b->id == "bt_top_page" || b->y > 0.93f * H || f.onHomeButton(b->x, b->y)) continue;
      f.tap(b->x, b->y);
      EXPECT_EQ(f.controller().state(), c.state) << what << " " << b->id;
      EXPECT_TRUE(f.top().isOpen()) << what << " " << b->id;
    }
    EXPECT_TRUE(f.press("bt_top_back")) << what;
    EXPECT_FALSE(f.top().isOpen()) << what;
    EXPECT_EQ(f.activeButtons("bt_top_page"), 1) << what;
    // Closing the page must give the buttons back; without this check, a page that silenced them
    // for good would pass.
    for (const auto& id : c.silenced) EXPECT_GT(f.active(id), 0) << what << " " << id;
  }
}

TEST(TopPage, TheMenuButtonOpensTheStockFullDialogOnTheGrillAndInTheShopOnly) {
  struct Case {
    GameState state;
    bool dialog;
  };
  for (const Case c : {Case{GameState::yaki, true}, Case{GameState::shop, true},
                       Case{GameState::mochitsuki, false}, Case{GameState::help, false}}) {
    HomeFixture f;
    f.open(c.state);
    auto& p = f.player();
    // Two entries against a stockNum of 1 make the stock count as full.
    p.stockNum = 1;
    p.stock = {{1, 1, 3}, {3, 2, 1}};
    ASSERT_TRUE(f.press("bt_top_page"));
    const std::string what(stateName(c.state));
    EXPECT_EQ(f.windows().stock().dialogOpen(), c.dialog) << what;
    // The dialog takes the place of the page, so one of the two is open and the other is not.
    EXPECT_EQ(f.top().isOpen(), !c.dialog) << what;
  }
}

TEST(TopPage, TheBottomStripLeadsToTheKobanPagesAsSoonAsAFingerComesDown) {
  struct Case {
    float x;
    std::string entered;  // "-": the shop is not entered
  };
  // The strip has two active parts with a gap between them: 0.8 of the width gives "koban", 0.3
  // gives "koukan", and 0.62 falls in the gap.
  for (const Case& c : {Case{0.8f * W, "koban"}, Case{0.3f * W, "koukan"}, Case{0.62f * W, "-"}}) {
    HomeFixture f;
    f.open(GameState::mochitsuki);
    f.openTop();
    // No ended phase follows, so the shop must be entered on the touch down itself.
    f.touch(platform::TouchPhase::began, c.x, 0.95f * H);
    EXPECT_EQ(ShopStandIn::entered, c.entered) << c.x / W;
  }
}

TEST(TopPage, DestinationsNotInTheGameStayDimAndSilent) {
  HomeFixture f;
  f.states.clear();
  for (const StateRegistration& r : gameScreens()) {
    if (r.id != GameState::shop && r.id != GameState::note) f.states.push_back(r);
  }
  f.open(GameState::yaki);
  f.openTop();
  for (const char* id : {"bt04", "bt05"}) EXPECT_EQ(f.activeButtons(id), 0) << id;
  for (const char* id : {"bt01", "bt02", "bt03", "bt06"}) EXPECT_EQ(f.activeButtons(id), 1) << id;
  // With a shop registered, this spot on the strip would leave the page; here the page has to stay
  // open.
  f.touch(platform::TouchPhase::began, 0.8f * W, 0.97f * H);
  EXPECT_TRUE(f.top().isOpen());
}

TEST(TopPage, TheRecommendedAppsOpenOverThePageWhichStaysOpen) {
  HomeFixture f;
  platform::HeadlessWeb web;
  // The web view and its server are in place before open() builds the screen; the address checked
  // below starts with that server.
  f.t.pf.web = &web;
  f.t.pf.webServer = "https://kurupon.example.jp";
  f.open(GameState::yaki);
  f.openTop();
  ASSERT_TRUE(f.press("bt07"));
  EXPECT_TRUE(web.isOpen());
  EXPECT_EQ(web.url(), "https://kurupon.example.jp/main/recapp/Android/10/");
  EXPECT_TRUE(f.top().isOpen());
  web.load("kurupon://close");
  f.wait(420);  // the page slides away first
  EXPECT_FALSE(web.isOpen());
  EXPECT_TRUE(f.top().isOpen());
}

TEST(TopPage, ANoticeThatAppearsWhileThePageIsOpenStaysUnderIt) {
  HomeFixture f;
  f.open(GameState::yaki);
  f.openTop();
  f.controller().setSmallWindow("小判を入手！");
  // The notice has to be drawn once before it can appear in the list of shown images.
  f.frame();
  // The list is in drawing order, so an image found earlier lies under one found later.
  const std::vector<std::string> shown = f.shownAssets();
  const auto notice = std::find(shown.begin(), shown.end(), "image/onegai/swindow.png");
  const auto close = std::find(shown.begin(), shown.end(), "image/home/close.png");
  ASSERT_NE(notice, shown.end());
  EXPECT_LT(notice, close);
}

TEST(TopPage, TheCommentFollowsTheDrawFrom1To600) {
  struct Case {
    int r, frame, comment;
  };
  // The rows come in pairs, the low and high end of each range, such as 100 and 199. The last
  // range also takes in 600. They must stay in ascending order for the count of texts below to
  // work.
  const Case cases[] = {{1, 2, 1},   {99, 2, 1},  {100, 2, 2}, {199, 2, 2},
                        {200, 1, 3}, {299, 1, 3}, {300, 1, 4}, {399, 1, 4},
                        {400, 3, 5}, {499, 3, 5}, {500, 2, 6}, {600, 2, 6}};
  std::set<std::string> texts;
  for (const Case& c : cases) {
    EXPECT_EQ(top::commentFor(c.r).frame, c.frame) << c.r;
    texts.insert(top::commentFor(c.r).text);
    // The set grows only when a text is new. Draw 99 repeats the text of 1 and the size stays 1;
    // draw 100 brings the second text and the size becomes 2.
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(c.comment)) << c.r;
  }
}

}  // namespace
}  // namespace kp
