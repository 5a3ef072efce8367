/*
 * Checks that callbacks given to timers, tweens, alerts, sprites, a store and a web view stop
 * running once the scope they were registered through ends or is reset. A helper registers several
 * kinds at once on a fake platform and logs what fires into one list; the tests end or reset the
 * scope between registering and moving time on, then read that list. An ended scope also refuses
 * new registrations, while a reset one takes them for a new generation. The last test is about
 * ownership: a tween's completion is handed its target.
 */
#include "platform/scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawn_alerts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/headless_store.h"
#include "support/fake_platform.h"

namespace kp {
namespace {

using platform::PurchaseState;
using platform::Scope;

// One state's worth of pending callbacks of every kind, all registered through one scope.
struct PendingState {
  test::TestPlatform t;
  platform::DrawnAlerts alerts;
  platform::RectPtr rect;
  platform::SpritePtr sprite;
  std::vector<std::string> ran;

  // The callbacks capture this, so the state must stay in place while they are pending. A second
  // call overwrites rect and sprite.
  void registerAll(Scope& scope, const std::string& tag) {
    rect = t.stage.newRect(&t.stage.root(), 0, 0, 10, 10);
    t.anim.delay(rect, 50, scope, [this, tag] { ran.push_back(tag + " delay"); });
    t.anim.to(rect, {.x = 100}, scope,
              {.time = 100, .onComplete = [this, tag] { ran.push_back(tag + " tween"); }});
    alerts.show("t", "m", {"OK"}, scope, [this, tag](int) { ran.push_back(tag + " alert"); });
    t.textures.sizes["s.png"] = {40, 10};
    auto sheet = t.stage.newSheet("s.png", 10, 10);
    sprite = t.stage.newSprite(&t.stage.root(), sheet, {"a", 1, 4, 40, 0});
    sprite->setListener(scope,
                        [this, tag](platform::Sprite&, auto) { ran.push_back(tag + " sprite"); });
    sprite->play();
  }
  // 12 steps of 10 make 120, past the delay at 50 and the tween's end at 100. The alert does not
  // depend on time, so it is answered by hand.
  void runEverything() {
    for (int i = 0; i < 12; ++i) t.advance(10);
    alerts.answer(1);
  }
};

TEST(Scope, EndingItRunsNoneOfItsPendingCallbacks) {
  PendingState s;
  Scope scope;
  s.registerAll(scope, "old");
  scope.end();
  EXPECT_FALSE(s.alerts.isOpen());  // its alert is taken away unanswered
  s.runEverything();
  EXPECT_TRUE(s.ran.empty());
  EXPECT_FLOAT_EQ(s.rect->x, 0);  // the tween stopped too
  EXPECT_EQ(s.t.anim.size(), 0u);

  // Registrations through an ended scope are dropped until it is reset.
  s.registerAll(scope, "late");
  s.runEverything();
  EXPECT_TRUE(s.ran.empty());
}

TEST(Scope, AfterResetOnlyTheNewGenerationRuns) {
  PendingState s;
  Scope scope;
  s.registerAll(scope, "old");
  // Kept because the next registerAll overwrites both; the old rect's x shows below that its tween
  // never moved it.
  auto oldRect = s.rect;
  auto oldSprite = s.sprite;
  scope.reset();
  s.registerAll(scope, "new");
  s.runEverything();
  EXPECT_FLOAT_EQ(oldRect->x, 0);
  // A sprite may report more than once, so it is only checked for having run; the other three must
  // run exactly once.
  EXPECT_NE(std::count(s.ran.begin(), s.ran.end(), "new sprite"), 0);
  for (const auto& r : s.ran) EXPECT_EQ(r.rfind("new ", 0), 0u) << r;
  for (const char* kind : {"new delay", "new tween", "new alert"}) {
    EXPECT_EQ(std::count(s.ran.begin(), s.ran.end(), kind), 1) << kind;
  }

  // A destroyed scope ends its generation like end().
  std::vector<int> calls;
  {
    Scope local;
    s.t.anim.delay(s.rect, 10, local, [&] { calls.push_back(1); });
    // The wrapper checks its generation at each call: the first call adds 2, the one after end()
    // adds nothing.
    auto guarded = local.guard([&] { calls.push_back(2); });
    guarded();
    local.end();
    guarded();
  }
  s.t.advance(20);
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Scope, StoreAndWebAnswersAfterTheirOwnerEndsAreDropped) {
  std::vector<std::string> told;
  Scope scope;
  platform::MemFiles files;
  platform::StoreSettings settings;
  settings.products = {{"koban6", "6", "¥450"}};
  platform::HeadlessStore store(files, "ledger", settings);
  store.init(platform::StoreKind::google, scope,
             [&](const platform::Transaction& t) { told.push_back(t.productId); });
  store.purchase("koban6");

  platform::HeadlessWeb web;
  web.open("https://example.test/a", scope, [&](const std::string& url) {
    told.push_back(url);
    return true;
  });

  scope.end();
  EXPECT_TRUE(store.answer(PurchaseState::purchased));  // the store ends it all the same
  store.deliver();
  EXPECT_FALSE(store.pending());
  EXPECT_EQ(store.unfinished().size(), 1u);  // nobody finished it: it comes again next start
  EXPECT_FALSE(web.isOpen());
  web.load("https://example.test/b");
  // Registered through the ended scope, so the answer is dropped. The one entry in told came from
  // web.open, before the end.
  store.loadProducts({"koban6"}, scope, [&](const auto&) { told.push_back("products"); });
  store.deliver();
  EXPECT_EQ(told, (std::vector<std::string>{"https://example.test/a"}));
  EXPECT_EQ(web.history(), (std::vector<std::string>{"https://example.test/a"}));
}

TEST(Scope, ACompletionGetsItsTargetSoItNeedNotCaptureIt) {
  test::TestPlatform t;
  Scope scope;
  auto group = t.stage.newGroup(&t.stage.root());
  auto rect = t.stage.newRect(group.get(), 0, 0, 10, 10);
  std::weak_ptr<platform::DisplayObject> weak = rect;
  t.anim.to(rect, {.alpha = 0}, scope, {.time = 50, .onComplete = platform::removeTarget});
  // From here the test holds only the weak pointer, so it expires once the finished tween has
  // taken the rect out of the group.
  rect.reset();
  t.advance(60);
  EXPECT_TRUE(group->children().empty());
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace kp
