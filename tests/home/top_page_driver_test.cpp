// The home page played through the headless driver: opened over the grill, on to the help pages,
// a topic and back to the index, and through the home page again back to the grill.
#include <gtest/gtest.h>

#include <fstream>

#include "support/dump_query.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;
using test::countAsset;

TEST(TopPageDriver, FromTheGrillToTheHelpPagesAndBack) {
  test::DriverRun r("top-page");
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 3;  // past the tutorial
  std::ofstream(r.dir / "data/player") << player.dump();

  const std::string script =
      "wait 2500\n"
      "tap 160 300\n"
      "wait 1500\n"
      "press bt_top_page\n"
      "wait 500\n"
      "dump $D/open.json\n"
      "press bt06\n"
      "wait 300\n"
      "dump $D/index.json\n"
      "tap 80 297\n"
      "swipe 160 400 160 100 10\n"
      "dump $D/page.json\n"
      "press bt_help_back\n"
      "wait 100\n"
      "dump $D/back.json\n"
      "press bt_top_page\n"
      "wait 500\n"
      "press bt01\n"
      "wait 300\n"
      "dump $D/grill.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const json open = r.json("open.json");
  EXPECT_EQ(open["game"]["state"], "yaki");
  EXPECT_EQ(countAsset(open, "image/home/hbb1.png"), 1);
  EXPECT_EQ(countAsset(open, "image/home/menu.png"), 0);
  EXPECT_EQ(r.json("index.json")["game"]["state"], "help");
  EXPECT_EQ(countAsset(r.json("index.json"), "image/help/kurupon.png"), 1);
  const json page = r.json("page.json");
  EXPECT_EQ(countAsset(page, "image/help/bgimage2.png"), 1);
  EXPECT_EQ(countAsset(page, "image/help/kurupon.png"), 0);
  EXPECT_EQ(countAsset(r.json("back.json"), "image/help/yaki.png"), 1);
  EXPECT_EQ(countAsset(r.json("back.json"), "image/home/hbb1.png"), 0);
  EXPECT_EQ(r.json("grill.json")["game"]["state"], "yaki");
}

}  // namespace
}  // namespace kp
