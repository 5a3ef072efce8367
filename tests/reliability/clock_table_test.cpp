// The clock table: a game in the middle of cooking, with the stall open, the booster in force and
// the megaphone just run out, started again with the wall clock moved to each of the times a
// phone's clock can show (set back by an hour, a day, ten years; 0; before 1970; on by a day, ten
// years, a thousand years; 2^31; 2^53), and the same moves made while it runs: on the grill, at the
// stall, and between a suspend and a resume. The game must not crash, no count may go negative, no
// creature and no stall may be left waiting for a time further ahead than its own duration, the
// item timers stay bounded, and the game is in step with the new clock within one second of frames.
// Time that went back gives nothing: the booster and the next random request keep no more than what
// was left of them, and the megaphone stays out.
#include <gtest/gtest.h>

#include <fstream>

#include "support/grill_save.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kYear = 365 * 86400;

// Into the grill, three seeds placed and cooking, then the game ended; the save is then given an
// open stall with stock on it, the booster with 1000 s left, the megaphone run out 5 s before and
// the next random request in 3000 s.
void prepare(test::DriverRun& r) {
  test::prepareGrillSave(r, false);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(r.run("wait 2500\ntap 160 300\nwait 1500\ntap 290 400\nwait 400\n"
                  "press bt_w2_1\npress bt_w2_1\npress bt_w2_3\ntap 300 280\nwait 15000\nquit\n"),
            0)
      << r.text("stderr.txt");
  int cooking = 0;
  for (const auto& slot : r.json("data/kurupon")) cooking += slot["flg"] == true ? 1 : 0;
  ASSERT_EQ(cooking, 3);
  json player = r.json("data/player");
  // The timers are set from the time the game saw last, as it would have set them then.
  const std::int64_t now = player.value("seenTime", kStart + 25);
  player["vTime"] = now + 1000;
  player["yTime"] = now - 5;
  player["rndOnegai"] = json::array({now + 3000, 150});
  player["stock"] = json::array({json::array({1, 1, 4}), json::array({3, 2, 2})});
  std::ofstream(r.dir / "data/player") << player.dump();
  json yatai = r.json("data/yatai");
  yatai["state"] = 1;
  yatai["nTime"] = now + 20;
  yatai["kurupon"] = json::array({json::array({1, 2, 5}), nullptr, json::array({4, 1, 3})});
  std::ofstream(r.dir / "data/yatai") << yatai.dump();
}

// Numbers that count something; times may be before 1970.
void expectNoNegativeCount(const json& j, const std::string& path, std::vector<std::string>& bad) {
  static const std::set<std::string> times{"vTime",     "yTime", "nTime",
                                           "rndOnegai", "time",  "seenTime"};
  if (j.is_number() && j.get<double>() < 0) bad.push_back(path);
  if (!j.is_structured()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = j.is_object() ? it.key() : std::string();
    if (times.contains(key)) continue;
    expectNoNegativeCount(*it, path + "/" + (j.is_object() ? key : "[]"), bad);
  }
}

// Everything that waits for a time waits no longer than its own duration from `now`.
void expectInStep(test::DriverRun& r, std::int64_t now, const std::string& where) {
  const json player = r.json("data/player");
  ASSERT_TRUE(player.is_object()) << where;
  // Nothing given by the clock: what was left when the game was last seen, or a request's
  // longest wait.
  EXPECT_LE(player["vTime"].get<double>(), static_cast<double>(now + 1000)) << where;
  EXPECT_LE(player["yTime"].get<double>(), static_cast<double>(now)) << where;
  EXPECT_LE(player["rndOnegai"][0].get<double>(), static_cast<double>(now + 3600)) << where;
  const json yatai = r.json("data/yatai");
  if (yatai["state"] == 1) {
    EXPECT_LE(yatai["nTime"].get<double>(), static_cast<double>(now + 600)) << where;
  }
  const json grill = r.json("data/kurupon");
  for (std::size_t i = 0; i < grill.size(); ++i) {
    const json& slot = grill[i];
    if (slot["flg"] != true) continue;
    for (const auto& [k, t] : slot["time"].items()) {
      // A state lasts under a minute; ten minutes ahead is a creature that never moves on.
      EXPECT_LE(t.get<double>(), static_cast<double>(now + 600))
          << where << ": slot " << i + 1 << " time " << k;
    }
  }
  std::vector<std::string> bad;
  for (const char* key : {"player", "yatai", "kurupon", "moto", "item", "note", "zairyo"}) {
    expectNoNegativeCount(r.json(std::string("data/") + key), key, bad);
  }
  EXPECT_TRUE(bad.empty()) << where << ": negative " << bad.front();
}

// The moves, from t.
std::vector<std::pair<std::string, std::int64_t>> clockMoves(std::int64_t t) {
  return {
      {"-1 h", t - 3600},
      {"-1 day", t - 86400},
      {"-10 years", t - 10 * kYear},
      {"0", 0},
      {"before 1970", -1'000'000'000},
      {"+1 day", t + 86400},
      {"+10 years", t + 10 * kYear},
      {"+1000 years", t + 1000 * kYear},
      {"2^31", std::int64_t{1} << 31},
      {"2^53", std::int64_t{1} << 53},
  };
}

TEST(ClockTableTest, ARestartAtAnyClockPlaysOnInStep) {
  test::DriverRun base("clock-base");
  prepare(base);
  const std::int64_t t = kStart + 30;
  for (const auto& [name, clock] : clockMoves(t)) {
    test::DriverRun r("clock");
    std::filesystem::copy(base.dir / "data", r.dir / "data",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // Into the game, one second of frames, then half a minute of play at the stall's pace.
    const int status = r.run("wait 2500\ntap 160 300\nframes 60\ndump $D/second.json\nkill\n",
                             "--clock " + std::to_string(clock));
    ASSERT_EQ(status, 0) << name << ": " << r.text("stderr.txt");
    const json second = r.json("second.json");
    EXPECT_EQ(second["scene"], "mode_game") << name;
    const std::int64_t now = second["clock"].get<std::int64_t>();
    expectInStep(r, now, name + " after one second");
    EXPECT_EQ(r.text("stderr.txt").find("brought into range"), std::string::npos)
        << name << ": " << r.text("stderr.txt");

    ASSERT_EQ(r.run("wait 2500\ntap 160 300\nwait 30000\ndump $D/later.json\nkill\n",
                    "--clock " + std::to_string(now)),
              0)
        << name << ": " << r.text("stderr.txt");
    expectInStep(r, r.json("later.json")["clock"].get<std::int64_t>(), name + " later");
  }
}

TEST(ClockTableTest, AMoveWhileRunningGivesAndWithholdsNothing) {
  test::DriverRun base("clock-base");
  prepare(base);
  ASSERT_FALSE(HasFatalFailure());
  const std::int64_t t = kStart + 30;

  const struct {
    const char* name;
    std::string before;  // from the grill, before the move
    std::string move;    // "%" stands for the moved clock
  } ways[] = {
      {"on the grill", "", "wall %\n"},
      {"at the stall", "press bt_yataihe\nwait 1500\n", "wall %\n"},
      {"suspended", "", "suspend\nwall %\nresume\n"},
  };
  for (const auto& way : ways) {
    for (const auto& [name, clock] : clockMoves(t)) {
      const std::string where = std::string(way.name) + ", " + name;
      test::DriverRun r("clock-running");
      std::filesystem::copy(base.dir / "data", r.dir / "data",
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
      std::string move = way.move;
      move.replace(move.find('%'), 1, std::to_string(clock));
      const int status = r.run("wait 2500\ntap 160 300\nwait 1500\n" + way.before + move +
                                   "frames 60\ndump $D/second.json\nkill\n",
                               "--clock " + std::to_string(t));
      ASSERT_EQ(status, 0) << where << ": " << r.text("stderr.txt");
      const json second = r.json("second.json");
      EXPECT_EQ(second["scene"], "mode_game") << where;
      const std::int64_t now = second["clock"].get<std::int64_t>();
      expectInStep(r, now, where);
    }
  }
}

// The grill writes what it placed at most ten seconds later, on a clock put back as well.
TEST(ClockTableTest, TheGrillsTimedWriteComesAfterAMoveBack) {
  test::DriverRun r("clock-write");
  test::prepareGrillSave(r, false);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(r.run("wait 2500\ntap 160 300\nwait 1500\nwall " + std::to_string(kStart - 3600) +
                  "\nframes 2\ntap 290 400\nwait 400\npress bt_w2_1\nwait 12000\nkill\n"),
            0)
      << r.text("stderr.txt");
  EXPECT_EQ(r.json("data/moto")["1"]["num"], 9);
  EXPECT_EQ(r.json("data/kurupon")[5]["flg"], true);
}

}  // namespace
}  // namespace kp
