// deroze's grill talk played through the headless driver: after the first pounding she grills a
// seed herself, lets it burn, sweeps it away and hands the grill over.
#include <gtest/gtest.h>

#include <fstream>

#include "support/dump_query.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using test::countAsset;

using nlohmann::json;

TEST(TalkDriverTest, TheGrillTalkBurnsItsDemonstrationAndHandsOver) {
  test::DriverRun r("grill-talk");
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 1;  // the first pounding is done
  std::ofstream(r.dir / "data/player") << player.dump();
  std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":5}})";

  const std::string script =
      "wait 2500\n"
      "tap 160 300\n"
      "wait 1500\n"
      "dump $D/start.json\n"
      "tap 160 240\n"
      "wait 500\n"
      "dump $D/placed.json\n"
      // No touch moves the talk while she demonstrates.
      "tap 160 240\n"
      "wait 5000\n"
      "dump $D/burnt.json\n"
      "tap 160 240\n"
      "tap 160 240\n"
      "wait 3000\n"
      "dump $D/cleared.json\n"
      "tap 160 240\ntap 160 240\ntap 160 240\n"
      "dump $D/pointed.json\n"
      "tap 160 240\ntap 160 240\n"
      "dump $D/end.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  EXPECT_EQ(r.json("start.json")["game"]["state"], "yaki");
  EXPECT_EQ(r.json("data/moto")["1"]["num"], 4);
  EXPECT_EQ(countAsset(r.json("placed.json"), "image/kurupon/kurupon/put_ss.png"), 1);
  const json burnt = r.json("burnt.json");
  EXPECT_EQ(countAsset(burnt, "image/kurupon_com/koge.png"), 1);
  EXPECT_EQ(burnt["texts"][0]["text"], "………");
  EXPECT_EQ(countAsset(r.json("cleared.json"), "image/kurupon_com/koge.png"), 0);
  EXPECT_EQ(countAsset(r.json("pointed.json"), "image/ui/arrow_ss.png"), 1);
  EXPECT_EQ(countAsset(r.json("end.json"), "image/ui/arrow_ss.png"), 0);

  const json saved = r.json("data/player");
  EXPECT_EQ(saved["state"], 3);
  EXPECT_EQ(saved["stock"].size(), 0u);  // the demonstration gives nothing
  for (const auto& slot : r.json("data/kurupon")) EXPECT_EQ(slot["flg"], false);
}

}  // namespace
}  // namespace kp
