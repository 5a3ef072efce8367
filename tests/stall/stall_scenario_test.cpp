// The stall played through the headless driver, the way a player plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "support/contrast.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

// The title, the grill, then the stall.
constexpr const char* kToTheStall =
    "frames 100\n"
    "tap 160 240\n"
    "frames 40\n"
    "press bt_yataihe\n"
    "frames 30\n";

// Lifts a unit from stock column `column` and drops it onto the stall, n times.
std::string dragToStall(int column, int n) {
  const int x = 70 + 60 * (column - 1);
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "touch began " + std::to_string(x) + " 441\nframes 1\n";
    s += "touch moved 160 300\nframes 1\ntouch ended 160 300\nframes 1\n";
  }
  return s;
}

struct StallRun : test::DriverRun {
  explicit StallRun(const std::string& name) : test::DriverRun(name) {}

  // A fresh save, then a player past the introduction who has seen the stall once.
  void prepare(
      const nlohmann::json& stock,
      const std::function<void(nlohmann::json& player, nlohmann::json& yatai)>& more = {}) {
    ASSERT_EQ(run("frames 120\nquit\n"), 0) << text("stderr.txt");
    nlohmann::json player = this->json("data/player");
    nlohmann::json flags = this->json("data/flags");
    nlohmann::json yatai = this->json("data/yatai");
    player["state"] = 10;  // past the story's requests: none comes to talk over the sales
    player["money"] = 120;
    player["stock"] = stock;
    flags[1] = true;
    if (more) more(player, yatai);
    write("data/player", player);
    write("data/flags", flags);
    write("data/yatai", yatai);
  }
  void write(const std::string& file, const nlohmann::json& j) const {
    std::ofstream(dir / file) << j.dump();
  }
  bool played(const nlohmann::json& dump, const std::string& sound) const {
    for (const auto& s : dump["sounds"]) {
      if (s == sound) return true;
    }
    return false;
  }
};

TEST(StallScenario, AnHourAwayWithTheStallOpenSellsAndTheFilesAgreeWithTheSales) {
  StallRun r("stall-away");
  r.prepare(json::parse("[[1, 2, 12], [3, 1, 5], [10, 2, 3]]"),
            [](json& player, json&) { player["yataiNum"] = 3; });
  ASSERT_EQ(
      r.run(std::string(kToTheStall) + dragToStall(1, 6) + dragToStall(2, 3) + dragToStall(3, 2) +
            "dump $D/stocked.json\n"
            "away 3600\n"
            "frames 3\n"
            "dump $D/back.json\n"
            "quit\n"),
      0)
      << r.text("stderr.txt");
  EXPECT_EQ(r.json("stocked.json")["game"]["state"], "yatai");
  const json player = r.json("data/player");
  const json yatai = r.json("data/yatai");

  // The stock keeps what was not carried over.
  EXPECT_EQ(player["stock"], json::parse("[[1, 2, 6], [3, 1, 2], [10, 2, 1]]"));
  // What is no longer on the stall was sold, at its catalogue price.
  std::map<std::pair<int, int>, int> left;
  for (const auto& slot : yatai["kurupon"]) {
    ASSERT_FALSE(slot.is_null());  // a sale closes the list up
    left[{slot[0].get<int>(), slot[1].get<int>()}] += slot[2].get<int>();
  }
  const int sold1 = 6 - left[{1, 2}], sold3 = 3 - left[{3, 1}], sold10 = 2 - left[{10, 2}];
  const int sold = sold1 + sold3 + sold10;
  EXPECT_GT(sold, 0);
  EXPECT_EQ(player["money"], 120 + sold1 * 50 + sold3 * 84 + sold10 * 1024);
  EXPECT_EQ(player["rndOnegai"][1], 150 - sold);
  // An hour at the outskirts is hundreds of customers: the stall sold out and closed.
  EXPECT_EQ(sold, 11);
  EXPECT_EQ(yatai["state"], 0);
  EXPECT_GT(yatai["raikyaku"].get<int>(), 11);
  EXPECT_GT(yatai["nTime"].get<std::int64_t>(), r.json("back.json")["clock"].get<std::int64_t>());
  // The whole backlog in one frame, with one sound for it.
  const json back = r.json("back.json");
  EXPECT_TRUE(r.played(back, "sound/buy.wav"));
  EXPECT_EQ(back["game"]["state"], "yatai");
}

TEST(StallScenario, LeavingDuringABuyersHopAndComingBackIsSafe) {
  // The megaphone brings customers fast and makes them buy; the first sale's frame is found in
  // one run, and a second, identical run leaves the stall in the middle of that buyer's hop.
  const json stock = json::parse("[[1, 2, 10], [3, 2, 10]]");
  std::string start = std::string(kToTheStall) + dragToStall(1, 5) + dragToStall(2, 5) +
                      "press bt_yatai_mega\nframes 1\npress bt_yatai_mega_yes\nframes 1\n";
  int saleAt = -1;
  {
    StallRun find("stall-hop-find");
    find.prepare(stock);
    std::ofstream(find.dir / "data/item") << "[0, 0, 0, 3, 0]";
    std::string script = start;
    for (int k = 0; k < 240; ++k) script += "frames 5\ndump $D/d" + std::to_string(k) + ".json\n";
    ASSERT_EQ(find.run(script), 0) << find.text("stderr.txt");
    for (int k = 0; k < 240 && saleAt < 0; ++k) {
      if (find.played(find.json("d" + std::to_string(k) + ".json"), "sound/buy.wav")) saleAt = k;
    }
  }
  ASSERT_GE(saleAt, 0) << "no sale in 20 seconds of megaphone";

  StallRun r("stall-hop");
  r.prepare(stock);
  std::ofstream(r.dir / "data/item") << "[0, 0, 0, 3, 0]";
  std::string script = start;
  for (int k = 0; k <= saleAt; ++k) script += "frames 5\n";
  // Within 25 ms of the sale: the hop, flowers and effect are all still to come.
  script +=
      "press bt_yatai_yaki\n"
      "frames 90\n"
      "dump $D/grill.json\n"
      "press bt_yataihe\n"
      "frames 90\n"
      "dump $D/stall.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  EXPECT_EQ(r.json("grill.json")["game"]["state"], "yaki");
  const json stall = r.json("stall.json");
  EXPECT_EQ(stall["game"]["state"], "yatai");
  for (const auto& img : stall["images"]) {
    // A new visit starts with an empty street: no effect of the old one is left.
    EXPECT_NE(img["asset"], "image/yatai/hana1.png");
    EXPECT_NE(img["asset"], "image/yatai/good_ss.png");
  }
}

TEST(StallScenario, ADamagedStallRecordIsRepairedOnDrawingWithoutLosingUnits) {
  StallRun r("stall-damaged");
  r.prepare(json::parse("[[4, 1, 19]]"), [](json&, json& yatai) {
    // Three slots on a two-slot stall, a place beyond the stall level, the next customer due in
    // thirty years.
    yatai = json::parse(R"({"state": 1, "place": 3, "nTime": 2800000000, "raikyaku": 4,
                            "kurupon": [[1, 2, 4], null, [4, 1, 7]]})");
  });
  ASSERT_EQ(r.run(std::string(kToTheStall) + "dump $D/stall.json\nkill\n"), 0)
      << r.text("stderr.txt");
  EXPECT_NE(r.text("stderr.txt").find("stall: repaired"), std::string::npos);
  const json yatai = r.json("data/yatai");
  const json player = r.json("data/player");
  EXPECT_EQ(yatai["kurupon"], json::parse("[[1, 2, 4], null]"));
  EXPECT_LE(yatai["nTime"].get<std::int64_t>(), 1800000000 + 20);
  // Seven units back to the stock: one fills the entry, six start a new one.
  EXPECT_EQ(player["stock"], json::parse("[[4, 1, 20], [4, 1, 6]]"));
  // Drawn at the place of the stall level in use.
  bool outskirts = false;
  const json shown = r.json("stall.json");
  for (const auto& img : shown["images"]) {
    if (img["asset"] == "image/yatai/bgimage1.png") outskirts = true;
  }
  EXPECT_TRUE(outskirts);
}

// The megaphone count at half size: its brown digit stands out from what it is drawn on, as
// text must to be read at a glance (the dark of the digit against the middle of its box).
TEST(StallScenario, TheMegaphoneCountReadsAtHalfSize) {
  StallRun r("stall-mega-count");
  r.prepare(json::parse("[[1, 2, 12]]"));
  r.write("data/item", json::parse("[0, 0, 0, 7, 0]"));
  ASSERT_EQ(r.run(std::string(kToTheStall) + "frames 30\nshot $D/half.png\ndump $D/half.json\n" +
                      "kill\n",
                  "--scale 1"),
            0)
      << r.text("stderr.txt");
  const json shown = r.json("half.json");
  const json* digit = nullptr;
  for (const auto& img : shown["images"]) {
    if (img["asset"] == "image/ui/brown_num/7.png") digit = &img;
  }
  ASSERT_NE(digit, nullptr);
  const test::Shot shot(r.dir / "half.png");
  std::vector<double> box = shot.box((*digit)["x"], (*digit)["y"], (*digit)["w"], (*digit)["h"]);
  std::sort(box.begin(), box.end());
  // The darkest fiftieth is the digit's fill, not a stray pixel of an outline nearby.
  const double contrast = (box[box.size() / 2] + 0.05) / (box[box.size() / 50] + 0.05);
  EXPECT_GE(contrast, 4.5);
}

}  // namespace
}  // namespace kp
