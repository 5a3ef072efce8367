// The story's seven main requests played through the real game: each one comes on the grill, its
// first opening plays the visitor's opening scene, its delivery the closing scene, and the grill
// they return to brings the next, until the story is over.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

// A saved player past the tutorial with 100 money and ten fine pieces of every kind the story
// asks for, who has unlocked base 2, flavour 6 and both stall levels, and has had the request
// talk (its pounding would lead away from the grill). No random request comes in between.
void prepareSave(test::DriverRun& r) {
  ASSERT_EQ(r.run("frames 120\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 3;
  player["money"] = 100;
  player["stockNum"] = 10;
  player["stock"] = json::parse(
      "[[1,2,10],[7,2,10],[11,2,10],[24,2,10],[26,2,10],[27,2,10],"
      "[25,2,10]]");
  player["rndOnegai"] = json::array({4000000000LL, 150});
  std::ofstream(r.dir / "data/player") << player.dump();
  json flags = r.json("data/flags");
  for (int f : {3, 8, 9, 47, 55}) flags[f - 1] = true;
  std::ofstream(r.dir / "data/flags") << flags.dump();
}

// Touches through a scene and a little beyond: a line fades in for 200 ms, a visitor walks for a
// second, an epilogue rolls for three, and touches meanwhile do nothing. Touches left over land
// on the middle of an empty grill, or close deroze's speech there.
std::string touchThrough(int steps) {
  std::string s;
  for (int i = 0; i < steps + 12; ++i) s += "tap 160 240\nwait 700\n";
  return s;
}

struct Scene {
  int phase, request, steps;
};
constexpr Scene kScenes[] = {
    {1, 1, 13}, {2, 1, 20}, {1, 2, 19}, {2, 2, 22}, {1, 3, 23}, {2, 3, 29}, {1, 4, 24},
    {2, 4, 23}, {1, 5, 16}, {2, 5, 20}, {1, 6, 15}, {2, 6, 24}, {1, 7, 24}, {2, 7, 24},
};

TEST(RequestDriver, TheSevenMainRequestsComeOneAfterTheOtherThroughTheirScenes) {
  test::DriverRun r("requests-chain");
  prepareSave(r);
  std::string script =
      "frames 100\n"
      "tap 160 240\n"  // the title
      "wait 1500\n"
      "dump $D/first.json\n"
      "tap 160 240\n"  // "おねがいが来てるよ！"
      "frames 2\n";
  for (const Scene& scene : kScenes) {
    const int n = scene.request;
    if (scene.phase == 1 && n == 6) {
      // Request 6 comes by a 5 % draw at each drawing of the grill: draw it again and again.
      for (int i = 0; i < 150; ++i) script += "press bt_top_page\nwait 450\npress bt01\nwait 250\n";
      script += "tap 160 240\nframes 2\n";
    }
    script += "press bt_onegai\nwait 350\npress bt_onegai_detail_1\nwait 350\n";
    if (scene.phase == 2) script += "press bt_onegai_result_1\n";
    script += "wait 600\n" + touchThrough(scene.steps);
    if (scene.phase == 2) script += "dump $D/after" + std::to_string(n) + ".json\n";
  }
  script += "quit\n";
  ASSERT_EQ(r.run(script, "--seed 5"), 0) << r.text("stderr.txt");

  const std::string log = r.text("stderr.txt");
  EXPECT_NE(log.find("requests: main request 1 comes"), std::string::npos);
  EXPECT_EQ(r.json("first.json")["game"]["state"], "yaki");
  for (const Scene& scene : kScenes) {
    const std::string line =
        "story: [" + std::to_string(scene.phase) + ", " + std::to_string(scene.request) +
        "] ends, the game opens on yaki after " + std::to_string(scene.steps) + " steps";
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  for (int n = 1; n <= 7; ++n) {
    const json after = r.json("after" + std::to_string(n) + ".json");
    EXPECT_EQ(after["scene"], "mode_game") << n;
    EXPECT_EQ(after["game"]["state"], "yaki") << n;
  }

  const json player = r.json("data/player");
  EXPECT_EQ(player["state"], 10);
  EXPECT_EQ(player["money"], 100 + 700 + 4000 + 8000 + 15000 + 40000 + 60000 + 60000);
  EXPECT_EQ(player["stock"], json::array());
  EXPECT_EQ(player["onegai"], json::parse("[[0,0],[0,0],[0,0]]"));
  EXPECT_EQ(r.json("data/item"), json::parse("[4,3,1,3,1]"));
  const json zairyo = r.json("data/zairyo");
  EXPECT_EQ(zairyo["2"]["4"], 1);
  EXPECT_EQ(zairyo["2"]["5"], 1);
  const json flags = r.json("data/flags");
  for (int f : {10, 21, 22, 23, 24, 25, 26, 27, 33, 38, 43, 53, 54})
    EXPECT_TRUE(flags[f - 1]) << "flag " << f;
}

}  // namespace
}  // namespace kp
