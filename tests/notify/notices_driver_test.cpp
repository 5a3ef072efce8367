// The game's notices through the headless driver: planned when the game goes away, each kind
// posted once at its moment, none while the game is in front, a click raising the game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/run_driver.h"

namespace kp {
namespace {

constexpr long long kClock = 1800000000;

// A save past the tutorial with one raw creature (best at +101, burning at +641), the stall
// open with one unit and the random request's timer ending at +1000.
void prepareAwaySave(test::DriverRun& r) {
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  nlohmann::json player = r.json("data/player");
  player["state"] = 3;
  player["rndOnegai"] = nlohmann::json::array({kClock + 1000, 150});
  std::ofstream(r.dir / "data/player") << player.dump();
  nlohmann::json note = r.json("data/note");
  note["1"] = {{"num", {1, 0}}, {"state", 1}};
  std::ofstream(r.dir / "data/note") << note.dump();
  nlohmann::json grill = r.json("data/kurupon");
  const double c = kClock;
  grill[5] = {{"flg", true},
              {"name", "kurupon"},
              {"state", 1},
              {"type", 1},
              {"time",
               {{"0", c - 40},
                {"1", c - 30},
                {"2", c + 20},
                {"3", c + 60},
                {"4", c + 100.5},
                {"5", c + 400.25},
                {"6", c + 700.75}}}};
  std::ofstream(r.dir / "data/kurupon") << grill.dump();
  std::ofstream(r.dir / "data/yatai") << nlohmann::json{
      {"kurupon", {{1, 2, 1}}},
      {"nTime", kClock + 3},
      {"place", 1},
      {"raikyaku", 0},
      {"state", 1}}.dump();
}

std::vector<std::string> kinds(const nlohmann::json& list) {
  std::vector<std::string> out;
  for (const auto& n : list) out.push_back(n["kind"]);
  return out;
}

std::string wall(long long offset) {
  return "wall " + std::to_string(kClock + offset) + "\n";
}

TEST(NoticesDriver, EachKindIsPostedOnceAtItsMoment) {
  test::DriverRun r("notices");
  prepareAwaySave(r);
  // The title leaves the records alone while the game is in front.
  const std::string script = "wait 2000\nnotices on\n" + wall(0) + "dump $D/front.json\nsuspend\n" +
                             "dump $D/planned.json\n" + wall(100) + "dump $D/before.json\n" +
                             wall(101) + "dump $D/best.json\n" + "notices click best@" +
                             std::to_string(kClock + 101) + "\n" + wall(2000) +
                             "dump $D/all.json\nresume\ndump $D/back.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const auto front = r.json("front.json")["notices"];
  EXPECT_TRUE(front["on"].get<bool>());
  EXPECT_TRUE(front["pending"].empty());

  const auto planned = r.json("planned.json")["notices"]["pending"];
  ASSERT_EQ(planned.size(), 4u) << planned.dump();
  EXPECT_EQ(planned[0]["id"], "best@" + std::to_string(kClock + 101));
  const std::vector<std::string> planKinds = kinds(planned);
  const std::set<std::string> all(planKinds.begin(), planKinds.end());
  EXPECT_EQ(all, (std::set<std::string>{"best", "burning", "soldOut", "request"}));
  EXPECT_EQ(planned[0]["body"],
            "くるぽんが たべごろに なりましたよ！\nたべごろは あと 5分くらいです。");

  EXPECT_TRUE(r.json("before.json")["notices"]["posted"].empty());
  const auto best = r.json("best.json")["notices"];
  EXPECT_EQ(kinds(best["posted"]), std::vector<std::string>{"best"});
  EXPECT_EQ(best["pending"].size(), 3u);

  const auto after = r.json("all.json")["notices"];
  EXPECT_EQ(after["raised"], 1);
  EXPECT_EQ(after["posted"].size(), 4u) << after.dump();
  EXPECT_TRUE(after["pending"].empty());
  EXPECT_EQ(after["shown"].size(), 3u);
  // In front again, nothing stays on screen or waits.
  const auto back = r.json("back.json")["notices"];
  EXPECT_TRUE(back["shown"].empty());
  EXPECT_TRUE(back["pending"].empty());
}

TEST(NoticesDriver, NoneInFrontNoneTwiceAndNoneWhenOff) {
  test::DriverRun r("notices-front");
  prepareAwaySave(r);
  const std::string best = std::to_string(kClock + 101);
  // Away and back before the moment: it passes in front. Then the clock is set back and the
  // game goes away again: the moment shown once is not shown twice.
  const std::string script = "wait 2000\nnotices on\n" + wall(0) + "suspend\nresume\n" + wall(150) +
                             "dump $D/front.json\n" + wall(0) + "suspend\n" + wall(101) +
                             "resume\n" + wall(0) + "suspend\n" + wall(120) +
                             "dump $D/again.json\nresume\nnotices off\nsuspend\n" +
                             "dump $D/off.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  EXPECT_TRUE(r.json("front.json")["notices"]["posted"].empty());
  const auto again = r.json("again.json")["notices"];
  int bests = 0;
  for (const auto& n : again["posted"]) bests += n["kind"] == "best" ? 1 : 0;
  EXPECT_EQ(bests, 1) << again.dump();
  const auto off = r.json("off.json")["notices"];
  EXPECT_FALSE(off["on"].get<bool>());
  EXPECT_TRUE(off["pending"].empty());
}

}  // namespace
}  // namespace kp
