// The grill's windows played through the headless driver: the first opening of the stock window
// with deroze's talk, a unit carried to her tray and fed, and the fan on freshly placed seeds.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

bool played(const json& dump, const std::string& sound) {
  for (const auto& s : dump["sounds"]) {
    if (s == sound) return true;
  }
  return false;
}

bool textShown(const json& dump, const std::string& text) {
  for (const auto& t : dump["texts"]) {
    if (t["text"] == text) return true;
  }
  return false;
}

TEST(StockDriverTest, OpenTheStockFeedDerozeAndFanTheSeeds) {
  test::DriverRun r("stock-fan");
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 3;
  player["stock"] = json::parse("[[1,2,3],[3,1,20],[4,2,1]]");
  player["stockNum"] = 4;
  std::ofstream(r.dir / "data/player") << player.dump();
  std::ofstream(r.dir / "data/item") << "[1,0,0,0,0]";
  std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":5}})";

  const std::string script =
      // Into the grill; the stock box at the bottom left opens the window.
      "wait 2500\n"
      "tap 160 300\n"
      "wait 1500\n"
      "tap 30 420\n"
      "wait 400\n"
      "dump $D/talk.json\n"
      // deroze's five pages about the stock, then her drag demonstration.
      "tap 160 240\ntap 160 240\ntap 160 240\ntap 160 240\ntap 160 240\n"
      "wait 1200\n"
      // Two units of the first entry into the tray, then fed to her.
      "swipe 67 98 160 374 10\n"
      "swipe 67 98 160 374 10\n"
      "dump $D/tray.json\n"
      "tap 224 427\n"
      "wait 200\n"
      "dump $D/eating.json\n"
      "wait 1600\n"
      "tap 256 43\n"
      "wait 100\n"
      "dump $D/closed.json\n"
      // Two seeds, then the fan from the item box.
      "tap 290 420\n"
      "wait 400\n"
      "press bt_w2_1\n"
      "press bt_w2_1\n"
      "wait 1100\n"
      "tap 300 280\n"
      "wait 300\n"
      "tap 160 420\n"
      "wait 300\n"
      "press bt_w3_1\n"
      "press bt_item_use1\n"
      "wait 900\n"
      "dump $D/fanned.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const json talk = r.json("talk.json");
  EXPECT_EQ(talk["game"]["window"], 1);
  EXPECT_TRUE(textShown(talk, "ここでは ざいこを\nみることが できます！"));
  EXPECT_EQ(r.json("data/flags")[0], true);

  EXPECT_TRUE(played(r.json("tray.json"), "sound/pon.wav"));
  const json eating = r.json("eating.json");
  EXPECT_TRUE(played(eating, "sound/oh-.wav"));
  EXPECT_TRUE(played(eating, "sound/lvup.wav"));

  const json closed = r.json("closed.json");
  EXPECT_EQ(closed["game"]["window"], 0);

  const json fanned = r.json("fanned.json");
  EXPECT_TRUE(played(fanned, "sound/oh-.wav"));

  const json saved = r.json("data/player");
  EXPECT_EQ(saved["derozeExp"], 2);
  EXPECT_EQ(saved["derozeLv"], 1);
  EXPECT_EQ(saved["koban"], 1);
  EXPECT_EQ(saved["stock"][0][2], 1);
  EXPECT_EQ(r.json("data/item")[0], 0);
  const json grill = r.json("data/kurupon");
  int best = 0;
  for (const auto& slot : grill) best += slot["flg"] == true && slot["state"] == 4 ? 1 : 0;
  EXPECT_EQ(best, 2);
}

}  // namespace
}  // namespace kp
