// The report on return through the headless driver: a fixed save, an absence, and what deroze's
// card says against what that catch-up is known to do; no card for a short absence, with the
// report switched off, or while the tutorial or deroze's speech is in front.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

constexpr long long kClock = 1800000000;
constexpr const char* kCard = "image/ui/hwindow.png";

json slot(int state, std::initializer_list<double> offsets) {
  json times = json::object();
  int k = 0;
  for (const double t : offsets) times[std::to_string(k++)] = static_cast<double>(kClock) + t;
  return {{"flg", true}, {"name", "kurupon"}, {"state", state}, {"type", 1}, {"time", times}};
}

// Past the tutorial (or at `progress`), no evolution: creature A burns within ten minutes,
// B comes to its best within twenty and stays there for a day, C stays good for a day. The stall
// holds three units of kind 1 at 50 each and its first customer is due a minute in, after the
// game went away; the random request's timer ends at +100 and kind 1 may be asked for.
void prepareSave(test::DriverRun& r, int progress, bool reportOn) {
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = progress;
  player["rndOnegai"] = json::array({kClock + 100, 150});
  std::ofstream(r.dir / "data/player") << player.dump();
  json note = r.json("data/note");
  note["1"] = {{"num", {1, 0}}, {"state", 1}};
  std::ofstream(r.dir / "data/note") << note.dump();
  json grill = r.json("data/kurupon");
  grill[0] = slot(1, {-40, -30, 20, 60, 100, 400, 700});
  grill[1] = slot(1, {-40, -30, 20, 60, 1000, 90000, 99000});
  grill[2] = slot(2, {-40, -30, -20, 80000, 81000, 82000, 83000});
  std::ofstream(r.dir / "data/kurupon") << grill.dump();
  std::ofstream(r.dir / "data/yatai") << json{
      {"kurupon", {{1, 2, 3}}},
      {"nTime", kClock + 60},
      {"place", 1},
      {"raikyaku", 0},
      {"state", 1}}.dump();
  if (!reportOn) std::ofstream(r.dir / "data/settings.json") << R"({"reportOnReturn": false})";
}

constexpr const char* kEnterGrill = "wait 2500\ntap 160 300\nwait 1500\n";

// Whether deroze's card is on screen: its greeting among the texts.
bool cardShown(const json& dump) {
  for (const auto& t : dump["texts"]) {
    if (t["text"].get<std::string>().starts_with("おかえりなさい！")) return true;
  }
  return false;
}

std::string phaseOf(const json& dump) {
  return dump["away"].is_null() ? "" : dump["away"]["phase"].get<std::string>();
}

struct Row {
  const char* name;
  int progress;
  bool reportOn;
  std::string script;  // up to where the card would be on screen
  // Expected: the phase there ("" no report) and after a tap, and the report's counts.
  const char* phase;
  const char* afterTap;
  int units, best, burnt, requests;
  // Started again an hour after the last moment the game saw, instead of sent to the background.
  bool restarted = false;
};

TEST(AwayReportDriver, TheCardSaysWhatTheCatchUpDid) {
  const std::string grill = std::string(kEnterGrill);
  const Row rows[] = {
      // On the grill: its frames settle the creatures, the stall sells out one customer a frame.
      {"grill", 3, true, grill + "away 3600\nwait 3000\n", "shown", "", 3, 2, 1, 0},
      {"short", 3, true, grill + "away 590\nwait 3000\n", "", "", 0, 0, 0, 0},
      {"off", 3, false, grill + "away 3600\nwait 3000\n", "", "", 0, 0, 0, 0},
      // Away at the title: the grill's drawing catches up and a request comes, whose speech
      // goes first; the tap that closes it lets the card in.
      {"title", 3, true, "wait 2500\naway 3600\ntap 160 300\nwait 3000\n", "pending", "shown", 3, 2,
       1, 1},
      // deroze showing the grill: the card waits while the talk runs.
      {"tutorial", 1, true, grill + "away 3600\nwait 3000\n", "pending", "pending", 3, 2, 1, 0},
      // Closed and started again an hour later: the same catch-up, the same card.
      {"restart", 3, true, grill + "wait 3000\n", "pending", "shown", 3, 2, 1, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::DriverRun r(std::string("away-") + row.name);
    prepareSave(r, row.progress, row.reportOn);
    std::string clock;
    if (row.restarted) {
      json player = r.json("data/player");
      player["seenTime"] = kClock;
      std::ofstream(r.dir / "data/player") << player.dump();
      clock = "--clock " + std::to_string(kClock + 3600);
    }
    ASSERT_EQ(r.run(row.script + "dump $D/back.json\ntap 160 100\nwait 500\n" +
                        "dump $D/tapped.json\nquit\n",
                    clock),
              0)
        << r.text("stderr.txt");
    const json back = r.json("back.json"), tapped = r.json("tapped.json");
    EXPECT_EQ(back["game"]["state"], "yaki");
    EXPECT_EQ(phaseOf(back), row.phase) << back["away"].dump();
    EXPECT_EQ(phaseOf(tapped), row.afterTap) << tapped["away"].dump();
    EXPECT_EQ(cardShown(back), std::string(row.phase) == "shown");
    EXPECT_EQ(cardShown(tapped), std::string(row.afterTap) == "shown");
    if (*row.phase == 0) continue;
    const json& away = back["away"];
    EXPECT_EQ(away["seconds"], 3600);
    EXPECT_EQ(away["units"], row.units);
    EXPECT_EQ(away["money"], 50 * row.units);
    EXPECT_EQ(away["best"], row.best);
    EXPECT_EQ(away["burnt"], row.burnt);
    EXPECT_EQ(away["requests"], row.requests);
    if (std::string(row.name) == "title") {
      EXPECT_EQ(away["text"],
                "おかえりなさい！\n3こ うれました！\nうりあげは 150円です！\n"
                "2こ たべごろに なりました\n1こ こげちゃいました…\nおねがいが 1けん きてますよ！");
    }
  }
}

}  // namespace
}  // namespace kp
