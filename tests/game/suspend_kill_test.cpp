// A phone may kill a suspended game without an exit event: what was collected before the suspend
// must be on disk exactly once, in the stock and not on the grill.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/grill_save.h"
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

// A kill moments after a tap, with no suspend before it: what the tap did is on disk whole, the
// flight or the slide that shows it notwithstanding.
TEST(SuspendKill, AKillJustAfterATapKeepsAllTheTapDidAndNoMore) {
  struct Case {
    const char* name;
    std::string play;  // from a seed in slot 6
    std::function<void(test::DriverRun&)> check;
  };
  const Case cases[] = {
      {"collected at its best: a discovery", "wait 37000\ntap 142 186\nwait 200\nkill\n",
       [](test::DriverRun& r) {
         const auto player = r.json("data/player");
         EXPECT_EQ(player["stock"], nlohmann::json::parse("[[1, 2, 1]]"));
         EXPECT_EQ(player["exp"], 5);
         EXPECT_EQ(r.json("data/note")["1"], nlohmann::json::parse(R"({"num":[1,0],"state":1})"));
         EXPECT_EQ(r.json("data/flags")[60], false);  // the new-entry mark of kind 1
       }},
      {"a burnt creature cleared", "wait 75000\ntap 142 186\nwait 200\nkill\n",
       [](test::DriverRun& r) {
         EXPECT_EQ(r.json("data/player")["exp"], 1);
         EXPECT_EQ(r.json("data/player")["stock"], nlohmann::json::array());
         EXPECT_EQ(r.json("data/note")["2"]["num"][0], 2);
       }},
      {"fanned as a seed",
       "wait 1500\ntap 300 280\nwait 300\ntap 160 420\nwait 300\n"
       "press bt_w3_1\npress bt_item_use1\nwait 300\nkill\n",
       [](test::DriverRun& r) {
         EXPECT_EQ(r.json("data/item")[0], 0);
         const auto slot = r.json("data/kurupon")[5];
         EXPECT_EQ(slot["flg"], true);
         EXPECT_GE(slot["state"].get<int>(), 3);
         EXPECT_EQ(slot["time"]["5"].get<double>() - slot["time"]["4"].get<double>(), 305);
       }},
  };
  for (const Case& c : cases) {
    test::DriverRun r("kill-after-tap");
    ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
    auto player = r.json("data/player");
    player["state"] = 3;
    std::ofstream(r.dir / "data/player") << player.dump();
    std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":5}})";
    std::ofstream(r.dir / "data/item") << "[1,0,0,0,0]";
    const std::string script =
        "wait 1500\ntap 160 300\nwait 1500\n"  // title, then the grill
        "tap 270 400\nwait 500\n"              // the seed window
        "press bt_w2_1\n" +                    // one seed into slot 6
        c.play;
    ASSERT_EQ(r.run(script), 0) << c.name << ": " << r.text("stderr.txt");
    SCOPED_TRACE(c.name);
    if (c.name != std::string("fanned as a seed")) {
      for (const auto& slot : r.json("data/kurupon")) EXPECT_EQ(slot["flg"], false);
    }
    EXPECT_EQ(r.json("data/moto")["1"]["num"], 4);
    c.check(r);
  }
}

// Killed while deroze demonstrates the grill, with no suspend before it: the disk holds either
// the talk still ahead with every seed, or the talk under way with the one seed she used, so the
// next start never uses a second one.
TEST(SuspendKill, AKillDuringTheGrillDemonstrationCostsOneSeedAtMost) {
  const std::string toTheGrill = "wait 2500\ntap 160 300\nwait 1500\n";
  // The whole talk, as far as a start at the grill plays it; touches on the grill do nothing.
  const std::string talk =
      "tap 160 240\nwait 500\ntap 160 240\nwait 5000\ntap 160 240\ntap 160 240\nwait 3000\n"
      "tap 160 240\ntap 160 240\ntap 160 240\ntap 160 240\ntap 160 240\nwait 500\n";
  const struct {
    const char* name;
    const char* wait;  // from the touch that places the demonstration seed
  } cases[] = {
      {"as the seed lands", "wait 100\n"},
      {"while it burns", "wait 3000\n"},
      {"after the grill's timed write", "wait 12000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DriverRun r("kill-demonstration");
    test::prepareGrillTalkSave(r);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_EQ(r.run(toTheGrill + "tap 160 240\n" + c.wait + "kill\n"), 0) << r.text("stderr.txt");
    const int state = r.json("data/player")["state"];
    const int seeds = r.json("data/moto")["1"]["num"];
    int occupied = 0;
    for (const auto& slot : r.json("data/kurupon")) occupied += slot["flg"] == true ? 1 : 0;
    if (state <= 1) {
      EXPECT_EQ(seeds, 5);
      EXPECT_EQ(occupied, 0);
    } else {
      EXPECT_EQ(seeds, 4);
    }

    ASSERT_EQ(r.run(toTheGrill + talk + "quit\n"), 0) << r.text("stderr.txt");
    EXPECT_EQ(r.json("data/player")["state"], 3);
    EXPECT_EQ(r.json("data/moto")["1"]["num"], 4);
  }
}

}  // namespace
}  // namespace kp
