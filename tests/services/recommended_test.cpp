// The recommended-apps pop-up on the headless web view: where it loads, its slides, the close
// address asked for by the page or by the back key, and a second open while it is up.
#include <gtest/gtest.h>

#include "platform/headless/headless_services.h"
#include "services/extension_recommended.h"
#include "support/fake_platform.h"

namespace kp {
namespace {

constexpr float H = platform::kContentHeight;

struct RaFixture {
  test::TestPlatform t;
  platform::HeadlessWeb web;
  std::unique_ptr<RecommendedApp> ra;

  explicit RaFixture(const std::string& agent = "Android",
                     const std::string& server = "http://127.0.0.1:8080") {
    t.pf.web = &web;
    t.pf.agent = agent;
    t.pf.webServer = server;
    ra = createRecommendedApp(t.pf);
  }
  void wait(double ms) {
    for (double done = 0; done < ms; done += 1000.0 / 60.0) {
      t.advance(1000.0 / 60.0);
      ra->frame();
    }
  }
};

TEST(RecommendedApp, LoadsTheAgentsPageOfTheServerOrOfTheShippedFiles) {
  const struct {
    const char *agent, *server, *url;
  } cases[] = {
      {"Android", "http://127.0.0.1:8080", "http://127.0.0.1:8080/main/recapp/Android/10/"},
      {"iOS", "https://pages.test", "https://pages.test/main/recapp/iOS/10/"},
      {"iOS", "file:///opt/kurupon/site", "file:///opt/kurupon/site/main/recapp/iOS/10/index.html"},
  };
  for (const auto& c : cases) {
    RaFixture f(c.agent, c.server);
    f.ra->showRecomApp();
    EXPECT_TRUE(f.web.isOpen()) << c.url;
    EXPECT_EQ(f.web.url(), c.url);
  }
}

TEST(RecommendedApp, SlidesUpIn400MsAndASecondOpenChangesNothing) {
  RaFixture f;
  f.ra->showRecomApp();
  EXPECT_FLOAT_EQ(f.web.y(), H);  // out of sight below before it moves
  f.wait(200);
  EXPECT_NEAR(f.web.y(), H / 2, H / 20);
  f.ra->showRecomApp();
  f.wait(100);
  EXPECT_GT(f.web.y(), 0);
  f.wait(110);
  EXPECT_FLOAT_EQ(f.web.y(), 0);
  f.ra->showRecomApp();
  f.wait(100);
  EXPECT_FLOAT_EQ(f.web.y(), 0);
  EXPECT_EQ(f.web.history().size(), 1u);
}

// The page's close link and the back key end alike: the page slides down for 400 ms, then the
// pop-up is gone and opens again on the next ask. Any other address loads in the pop-up.
TEST(RecommendedApp, TheCloseAddressFromThePageOrTheBackKeySlidesThePageAway) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "close link");
    RaFixture f;
    f.ra->showRecomApp();
    f.wait(420);
    f.web.load("http://127.0.0.1:8080/main/recapp/Android/10/#more");
    EXPECT_EQ(f.web.url(), "http://127.0.0.1:8080/main/recapp/Android/10/#more");
    if (byKey) {
      EXPECT_TRUE(f.ra->backKey());
    } else {
      f.web.load("kurupon://close");
    }
    f.wait(200);
    EXPECT_TRUE(f.web.isOpen());
    EXPECT_NEAR(f.web.y(), H / 2, H / 20);
    f.wait(220);
    EXPECT_FALSE(f.web.isOpen());
    EXPECT_FALSE(f.ra->isOpen());
    // The key handler went with the page: the back key is someone else's again.
    EXPECT_FALSE(f.ra->backKey());
    f.ra->showRecomApp();
    EXPECT_TRUE(f.web.isOpen());
  }
}

TEST(RecommendedApp, TheBackKeyIsLeftAloneUntilThePageOpens) {
  RaFixture f;
  EXPECT_FALSE(f.ra->backKey());
  f.ra->showRecomApp();
  EXPECT_TRUE(f.ra->backKey());
  // Pressed again while it slides away: the handler is gone already.
  EXPECT_FALSE(f.ra->backKey());
  f.wait(420);
  EXPECT_FALSE(f.web.isOpen());
}

TEST(RecommendedApp, InASimulatorNothingIsShown) {
  RaFixture f("simulator");
  f.ra->showRecomApp();
  EXPECT_FALSE(f.web.isOpen());
  EXPECT_TRUE(f.web.history().empty());
  EXPECT_FALSE(f.ra->backKey());
}

}  // namespace
}  // namespace kp
