// The recommended-apps page played through the headless driver: the title's assistant (also by a
// touch that only ends on her) opens the shipped page over the title, which keeps the touches
// that fall on it; the back key and the page's close link (`web close`) slide it away; from the
// home page it opens over the menu. `web load` is the page asking for an address.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

const json* button(const json& dump, const std::string& id) {
  for (const auto& b : dump["buttons"]) {
    if (b["id"] == id) return &b;
  }
  return nullptr;
}

TEST(RecommendedDriver, TheTitlesAssistantOpensThePageAndTheBackKeyOrCloseLinkEndsIt) {
  test::DriverRun r("recapp-title");
  const std::string script =
      "wait 2000\n"
      "dump $D/title.json\n"
      "touch began 60 100\n"  // begins on the title, ends on the assistant
      "touch ended 257 423\n"
      "wait 450\n"
      "dump $D/open.json\n"
      "tap 160 240\n"  // on the page, not the title
      "press bt_title_navi\n"
      "wait 300\n"
      "dump $D/still.json\n"
      "key back\n"
      "wait 200\n"
      "dump $D/sliding.json\n"
      "wait 250\n"
      "dump $D/closed.json\n"
      "key back\n"
      "press bt_title_navi\n"
      "wait 450\n"
      "web close\n"
      "wait 450\n"
      "dump $D/linked.json\n"
      "press bt_title_navi\n"
      "wait 450\n"
      "web load https://pages.test/other/\n"
      "dump $D/other.json\n"
      "web load kurupon://close\n"
      "wait 450\n"
      "dump $D/asked.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script, "--agent iOS"), 0) << r.text("stderr.txt");

  const json title = r.json("title.json");
  const json* navi = button(title, "bt_title_navi");
  ASSERT_NE(navi, nullptr);
  EXPECT_TRUE((*navi)["active"].get<bool>());
  const json open = r.json("open.json");
  ASSERT_TRUE(open["webview"].is_object());
  const std::string url = open["webview"]["url"];
  EXPECT_TRUE(url.starts_with("file:///")) << url;
  EXPECT_TRUE(url.ends_with("/site/main/recapp/iOS/10/index.html")) << url;
  EXPECT_TRUE(std::ifstream(url.substr(7)).good()) << url;
  EXPECT_EQ(open["webview"]["y"], 0);
  const json still = r.json("still.json");
  EXPECT_EQ(still["scene"], "mode_top");
  EXPECT_EQ(still["webview"]["url"], url);
  const json sliding = r.json("sliding.json");
  ASSERT_TRUE(sliding["webview"].is_object());
  EXPECT_GT(sliding["webview"]["y"].get<double>(), 100);
  const json closed = r.json("closed.json");
  EXPECT_TRUE(closed["webview"].is_null());
  EXPECT_EQ(closed["scene"], "mode_top");
  EXPECT_TRUE(r.json("linked.json")["webview"].is_null());
  // The page's own requests, as a recording replays them: another page loads, the close address
  // closes.
  EXPECT_EQ(r.json("other.json")["webview"]["url"], "https://pages.test/other/");
  EXPECT_TRUE(r.json("asked.json")["webview"].is_null());
}

TEST(RecommendedDriver, Bt07OpensThePageOverTheHomePageAndASimulatorShowsNothing) {
  for (const char* agent : {"Android", "simulator"}) {
    SCOPED_TRACE(agent);
    test::DriverRun r("recapp-home");
    ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
    json player = r.json("data/player");
    player["state"] = 3;  // past the tutorial
    std::ofstream(r.dir / "data/player") << player.dump();
    ASSERT_EQ(r.run("wait 2500\n"
                    "tap 160 300\n"
                    "wait 1500\n"
                    "press bt_top_page\n"
                    "wait 500\n"
                    "press bt07\n"
                    "wait 450\n"
                    "dump $D/open.json\n"
                    "quit\n",
                    std::string("--agent ") + agent),
              0)
        << r.text("stderr.txt");
    const json open = r.json("open.json");
    EXPECT_EQ(open["game"]["state"], "yaki");
    if (std::string(agent) == "simulator") {
      EXPECT_TRUE(open["webview"].is_null());
      EXPECT_NE(r.text("stderr.txt").find("YES\n"), std::string::npos);
    } else {
      EXPECT_TRUE(
          std::string(open["webview"]["url"]).ends_with("/main/recapp/Android/10/index.html"));
      EXPECT_NE(button(open, "bt_top_back"), nullptr);
    }
  }
}

}  // namespace
}  // namespace kp
