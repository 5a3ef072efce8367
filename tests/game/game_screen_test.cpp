// The game screen's states as registered screens: a change of state asked for during a touch or
// any other callback, the ways into a state that registers later, and what each state silences
// under the home page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawn_alerts.h"
#include "platform/headless/headless_services.h"
#include "pounding/proc_mochitsuki.h"
#include "support/game_screen_fixture.h"
#include "support/store_fixture.h"

namespace kp {
namespace {

using platform::TouchPhase;

std::vector<std::string>* journal = nullptr;

void note(const std::string& line) {
  if (journal != nullptr) journal->push_back(line);
}

// Asks for the notebook with a finished touch, and notes whether its own drawing is still there
// once the call returns.
class Asker : public GameScreenState {
 public:
  explicit Asker(GameContext& ctx) : ctx_(ctx) {}
  void enter(const StateEntry& mode) override {
    layer_ = ctx_.layers.stateLayer();
    note("grill enter " + std::string(entryName(mode)));
  }
  void touch(const platform::TouchEvent& touch, const std::string&) override {
    if (touch.phase != TouchPhase::ended) return;
    ctx_.states.changeState(GameState::note, ShopEntry::packs);
    const bool drawn = ctx_.states.state() == GameState::yaki && ctx_.layers.stateLayer() == layer_;
    note(drawn ? "grill still drawn" : "grill gone");
  }
  void leave() override { note("grill leave"); }

 private:
  GameContext& ctx_;
  platform::Group* layer_ = nullptr;
};

class Recorder : public GameScreenState {
 public:
  Recorder(GameContext&, std::string name) : name_(std::move(name)) {}
  void enter(const StateEntry& mode) override {
    note(name_ + " enter " + std::string(entryName(mode)));
  }
  void touch(const platform::TouchEvent&, const std::string&) override {}

 private:
  std::string name_;
};

std::unique_ptr<GameScreenState> makeAsker(GameContext& ctx) {
  return std::make_unique<Asker>(ctx);
}
std::unique_ptr<GameScreenState> makeNotebook(GameContext& ctx) {
  return std::make_unique<Recorder>(ctx, "notebook");
}
std::unique_ptr<GameScreenState> makeShop(GameContext& ctx) {
  return std::make_unique<Recorder>(ctx, "shop");
}

// Leaves an alert, a delayed call and a sprite listener pending under its own scope, on objects
// that outlive its drawing, so only the end of its scope can stop them.
class Pending : public GameScreenState {
 public:
  explicit Pending(GameContext& ctx) : ctx_(ctx) {}
  void enter(const StateEntry&) override {
    scope_.reset();
    const Facilities& fx = ctx_.fx;
    auto& stage = fx.stage;
    rect_ = stage.newRect(ctx_.layers.sceneLayer(), 0, 0, 10, 10);
    fx.anim.delay(rect_, 50, scope_, [] { note("delay"); });
    fx.alerts->show("t", "m", {"OK"}, scope_, [](int) { note("alert"); });
    sprite_ = stage.newSprite(ctx_.layers.sceneLayer(), stage.newSheet("s.png", 10, 10),
                              {"a", 1, 4, 40, 0});
    sprite_->setListener(scope_, [](platform::Sprite&, platform::SpritePhase) { note("sprite"); });
    sprite_->play();
  }
  void touch(const platform::TouchEvent&, const std::string&) override {}
  void leave() override { scope_.end(); }

 private:
  GameContext& ctx_;
  platform::Scope scope_;
  platform::RectPtr rect_;
  platform::SpritePtr sprite_;
};

std::unique_ptr<GameScreenState> makePending(GameContext& ctx) {
  return std::make_unique<Pending>(ctx);
}

struct Journal {
  std::vector<std::string> lines;
  Journal() { journal = &lines; }
  ~Journal() { journal = nullptr; }
};

// The grill's place taken by the asker, with the notebook it asks for.
GameStateManager& onAsker(test::GameScreenFixture& f) {
  static const StateRegistration states[] = {{GameState::yaki, makeAsker},
                                             {GameState::note, makeNotebook}};
  GameStateManager& c = f.make(states);
  c.initDraw(GameState::yaki);
  return c;
}

TEST(GameScreen, AStateAskedForDuringATouchIsDrawnOnceTheTouchReturns) {
  Journal j;
  test::GameScreenFixture f;
  GameStateManager& c = onAsker(f);
  f.tap(20, 200);
  EXPECT_EQ(c.state(), GameState::note);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"grill enter ", "grill still drawn", "grill leave",
                                               "notebook enter koban"}));
}

// The kinds of callback a state may ask for another state from.
enum class Callback { touch, frame, tweenEnd, delayedCall, alertAnswer, storeAnswer, webAnswer };
Callback arming = Callback::touch;

// Arms one callback of the kind `arming` names under its own scope, on an object outside its
// drawing; the callback asks for the notebook, then notes whether its screen is still the live
// one at its end.
class Caller : public GameScreenState {
 public:
  explicit Caller(GameContext& ctx) : ctx_(ctx) {}
  void enter(const StateEntry&) override {
    scope_.reset();
    layer_ = ctx_.layers.stateLayer();
    const Facilities& fx = ctx_.fx;
    rect_ = fx.stage.newRect(ctx_.layers.sceneLayer(), 0, 0, 10, 10);
    switch (arming) {
      case Callback::touch:
      case Callback::frame:
        break;
      case Callback::tweenEnd:
        fx.anim.to(rect_, {.x = 5}, scope_, {.time = 50, .onComplete = [this] { ask(); }});
        break;
      case Callback::delayedCall:
        fx.anim.delay(rect_, 50, scope_, [this] { ask(); });
        break;
      case Callback::alertAnswer:
        fx.alerts->show("t", "m", {"OK"}, scope_, [this](int) { ask(); });
        break;
      case Callback::storeAnswer: {
        PurchaseCallbacks callbacks;
        callbacks.cancel = [this](const platform::Transaction&) { ask(); };
        fx.store.purchaseProc(1, callbacks, scope_.ref());
        break;
      }
      case Callback::webAnswer:
        fx.web->open("https://example.invalid/", scope_, [this](const std::string& url) {
          if (url == platform::kWebCloseAddress) ask();
          return true;
        });
        break;
    }
  }
  void touch(const platform::TouchEvent& touch, const std::string&) override {
    if (arming == Callback::touch && touch.phase == TouchPhase::ended) ask();
  }
  void frame(std::int64_t) override {
    if (arming == Callback::frame && !asked_) ask();
  }
  void leave() override {
    note("leave");
    scope_.end();
  }

 private:
  void ask() {
    asked_ = true;
    note("callback-start");
    ctx_.states.changeState(GameState::note);
    const bool live = scope_.active() && ctx_.states.state() == GameState::yaki &&
                      ctx_.layers.stateLayer() == layer_;
    note(live ? "callback-end" : "callback-end on a gone screen");
  }

  GameContext& ctx_;
  platform::Scope scope_;
  platform::Group* layer_ = nullptr;
  platform::RectPtr rect_;
  bool asked_ = false;
};

std::unique_ptr<GameScreenState> makeCaller(GameContext& ctx) {
  return std::make_unique<Caller>(ctx);
}

class Arrival : public GameScreenState {
 public:
  explicit Arrival(GameContext&) {}
  void enter(const StateEntry&) override { note("enter"); }
  void touch(const platform::TouchEvent&, const std::string&) override {}
};

std::unique_ptr<GameScreenState> makeArrival(GameContext& ctx) {
  return std::make_unique<Arrival>(ctx);
}

TEST(GameScreen, AStateAskedForFromAnyCallbackIsDrawnOnceThatCallbackHasReturned) {
  struct Case {
    Callback callback;
    const char* name;
    // What answers the armed callback, as the player, the platform or the store would.
    std::function<void(test::StoreFixture&, platform::HeadlessWeb&)> fire;
  };
  const Case cases[] = {
      {Callback::touch, "touch", [](auto& f, auto&) { f.tap(20, 200); }},
      {Callback::frame, "frame", [](auto& f, auto&) { f.frame(); }},
      {Callback::tweenEnd, "tween end", [](auto& f, auto&) { f.wait(100); }},
      {Callback::delayedCall, "delayed call", [](auto& f, auto&) { f.wait(100); }},
      {Callback::alertAnswer, "alert answer", [](auto& f, auto&) { f.alerts.answer(1); }},
      {Callback::storeAnswer, "store answer",
       [](auto& f, auto&) {
         f.service->answer(platform::PurchaseState::cancelled);
         f.deliver();
       }},
      {Callback::webAnswer, "web pop-up answer",
       [](auto&, auto& web) { web.load(platform::kWebCloseAddress); }},
  };
  for (const Case& c : cases) {
    Journal j;
    test::StoreFixture f;
    platform::HeadlessWeb web;
    f.t.pf.web = &web;
    arming = c.callback;
    static const StateRegistration states[] = {{GameState::yaki, makeCaller},
                                               {GameState::note, makeArrival}};
    GameStateManager& controller = f.make(states);
    controller.initDraw(GameState::yaki);
    c.fire(f, web);
    f.frame();  // a change asked for between frames is drawn by the next one
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"callback-start", "callback-end", "leave", "enter"}))
        << c.name;
    EXPECT_EQ(controller.state(), GameState::note) << c.name;
  }
}

TEST(GameScreen, NoTouchAnswersWhileThePurchaseShadeIsShown) {
  Journal j;
  test::GameScreenFixture f;
  GameStateManager& c = onAsker(f);
  c.showPurchaseShade(true);
  f.tap(20, 200);
  EXPECT_EQ(c.state(), GameState::yaki);
  c.showPurchaseShade(false);
  f.tap(20, 200);
  EXPECT_EQ(c.state(), GameState::note);
}

TEST(GameScreen, LeavingAStateRunsNoneOfItsPendingAlertDelayedCallAndSpriteListener) {
  for (const bool leave : {false, true}) {
    Journal j;
    test::GameScreenFixture f;
    platform::DrawnAlerts alerts;
    f.t.pf.alerts = &alerts;
    f.t.textures.sizes["s.png"] = {40, 10};
    static const StateRegistration states[] = {{GameState::yaki, makePending},
                                               {GameState::note, makeNotebook}};
    GameStateManager& c = f.make(states);
    c.initDraw(GameState::yaki);
    if (leave) c.showState(GameState::note);
    for (int i = 0; i < 12; ++i) f.t.advance(10);
    if (alerts.isOpen()) alerts.answer(1);
    std::vector<std::string> ran = j.lines;
    std::erase(ran, "notebook enter ");
    if (leave) {
      EXPECT_TRUE(ran.empty()) << ran.size();
    } else {
      for (const char* kind : {"delay", "alert", "sprite"})
        EXPECT_NE(std::find(ran.begin(), ran.end(), kind), ran.end()) << kind;
    }
  }
}

TEST(GameScreen, TheGrillsMoneyBarLeadsToTheShopOnceTheShopIsRegistered) {
  struct Case {
    float x;
    bool withShop;
    std::vector<std::string> lines;
  };
  const float W = metrics::W;
  const Case cases[] = {
      {0.8f * W, true, {"shop enter koban"}},
      {0.3f * W, true, {"shop enter koukan"}},
      {0.62f * W, true, {}},  // the strip between the halves
      {0.8f * W, false, {}},
  };
  for (const Case& c : cases) {
    Journal j;
    test::GameScreenFixture f;
    // The game's states with the recording shop in place of its own, or without a shop.
    std::vector<StateRegistration> states;
    for (const StateRegistration& r : gameScreens())
      if (r.id != GameState::shop) states.push_back(r);
    if (c.withShop) states.push_back({GameState::shop, makeShop});
    f.make(states).initDraw(GameState::yaki);
    f.tap(c.x, 0.97f * metrics::H);
    const std::string what = std::to_string(c.x / W) + (c.withShop ? " with" : " without");
    EXPECT_EQ(j.lines, c.lines) << what;
    EXPECT_EQ(f.controller().state(), c.lines.empty() ? GameState::yaki : GameState::shop) << what;
  }
}

TEST(GameScreen, TheHomePageSilencesTheGrillsWaysAndBubblesAndGivesThemBack) {
  test::GameScreenFixture f;
  f.make().initDraw(GameState::yaki);
  auto bubbles = [&f] {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += f.activeButtons("bt_yakiFuki_" + std::to_string(i));
    return n;
  };
  const int bubblesBefore = bubbles();
  ASSERT_GT(bubblesBefore, 0);
  ASSERT_EQ(f.activeButtons("bt_yataihe"), 1);
  GameScreenState& grill = *f.controller().screen(GameState::yaki);
  grill.deactivate();
  EXPECT_EQ(f.activeButtons("bt_yataihe"), 0);
  EXPECT_EQ(bubbles(), 0);
  grill.reactivate();
  EXPECT_EQ(f.activeButtons("bt_yataihe"), 1);
  EXPECT_EQ(bubbles(), bubblesBefore);
  EXPECT_EQ(f.activeButtons("bt_onegai"), 0);  // no request waits, so it stays silent
}

// The stock window's close button lies over the bubble of the empty stall: the touch that closes
// the window is finished there, and neither goes to the stall nor opens the stock-full dialog.
TEST(GameScreen, ClosingTheStockWindowOverABubbleOnlyClosesTheWindow) {
  for (const bool overLimit : {false, true}) {
    test::GameScreenFixture f;
    f.data().flags.at1(1) = true;  // the stock talk was given
    f.data().flags.at1(2) = true;  // the stall was seen: its empty stall has a bubble
    f.player().stock = {{1, 2, 3}};
    if (overLimit) f.player().stock = {{1, 2, 3}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}};
    f.make().initDraw(GameState::yaki);
    ASSERT_EQ(f.activeButtons("bt_yakiFuki_1"), 1);
    f.windows().open(GrillWindow::stock);
    f.wait(320);
    ASSERT_EQ(f.windows().current(), GrillWindow::stock);
    f.tap(256, 43);  // とじる
    EXPECT_EQ(f.windows().current(), GrillWindow::none) << overLimit;
    EXPECT_EQ(f.controller().state(), GameState::yaki) << overLimit;
    EXPECT_FALSE(f.windows().stock().dialogOpen()) << overLimit;
  }
}

TEST(GameScreen, TheHomePageSilencesTheBasesAndTheUpperFlavoursOfTheSelection) {
  test::GameScreenFixture f;
  auto& z = f.data().zairyo;
  z.base = {{1, 1}, {2, 1}};
  for (int flavour = 1; flavour <= 6; ++flavour) z.aji[flavour] = 1;
  f.make().initDraw(GameState::mochitsuki);
  const std::vector<std::string> silenced = {"bt_mochi_base_1", "bt_mochi_base_2", "bt_mochi_aji_1",
                                             "bt_mochi_aji_2", "bt_mochi_aji_3"};
  const std::vector<std::string> untouched = {"bt_mochi_aji_4", "bt_mochi_aji_5", "bt_mochi_aji_6",
                                              "bt_tsuki_kine"};
  GameScreenState& selection = *f.controller().screen(GameState::mochitsuki);
  selection.deactivate();
  for (const auto& id : silenced) EXPECT_EQ(f.activeButtons(id), 0) << id;
  for (const auto& id : untouched) EXPECT_EQ(f.activeButtons(id), 1) << id;
  selection.reactivate();
  for (const auto& id : silenced) EXPECT_EQ(f.activeButtons(id), 1) << id;
}

}  // namespace
}  // namespace kp
