// A phone may kill a suspended game without an exit event: what was collected before the suspend
// must be on disk exactly once, in the stock and not on the grill.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_driver.h"

namespace kp {
namespace {

TEST(SuspendKill, ACollectedCreatureIsNeitherLostNorDoubled) {
  test::DriverRun r("suspend-kill");
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  auto player = r.json("data/player");
  player["state"] = 3;  // past the introduction
  std::ofstream(r.dir / "data/player") << player.dump();
  std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":5}})";

  const std::string script =
      "wait 1500\ntap 160 300\nwait 1500\n"  // title, then the grill
      "tap 270 400\nwait 500\n"              // the seed window
      "press bt_w2_1\n"                      // one seed into slot 6
      "wait 37000\n"                         // to its best moment
      "tap 142 186\n"                        // collected
      "wait 200\nsuspend\nkill\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const auto stock = r.json("data/player")["stock"];
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0], nlohmann::json::parse("[1, 2, 1]"));
  for (const auto& slot : r.json("data/kurupon")) EXPECT_EQ(slot["flg"], false);
  EXPECT_EQ(r.json("data/moto")["1"]["num"], 4);
}

}  // namespace
}  // namespace kp
