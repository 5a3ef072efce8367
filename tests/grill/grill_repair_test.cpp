// Grill slots from damaged or hand-edited saves, and from a clock that went back: each is put
// right or emptied before the catch-up, and none is left waiting for ever.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "grill/grill_rules.h"
#include "grill/scripted_draw.h"
#include "support/dump_query.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using test::countAsset;

using grill::SlotRepair;

constexpr std::int64_t kNow = 1800000000;
constexpr double kN = static_cast<double>(kNow);
constexpr double kYear = 365.0 * 24 * 3600;

// Kind 1 placed at `placed` in `state`, with the catalogue's times and no jitter.
data::GrillSlot slot(double placed, int state, int kind = 1) {
  data::GrillSlot s;
  s.flg = true;
  s.type = kind;
  s.name = data::SlotName::folder("kurupon");
  s.state = state;
  s.time.clear();
  s.time[0] = placed;
  for (int k = 1; k <= 6; ++k) s.time[k] = placed + 9 * k;
  return s;
}
data::GrillSlot with(data::GrillSlot s, int k, double t) {
  s.time[k] = t;
  return s;
}
data::GrillSlot without(data::GrillSlot s, int k) {
  s.time.erase(k);
  return s;
}

struct Case {
  const char* what;
  data::GrillSlot in;
  unsigned steps;  // what the repair does; 0 nothing
  data::GrillSlot out;
};

// An ordinary slot placed a minute ago in state 1, for cases that leave it as it is.
const data::GrillSlot kFine = slot(kN - 60, 1);

std::vector<Case> cases() {
  using S = SlotRepair;
  data::GrillSlot collected = slot(kN - 60, 9);
  data::GrillSlot freedCollected = collected;
  freedCollected.flg = false;
  auto freed = [](data::GrillSlot s) {
    s.flg = false;
    return s;
  };
  data::GrillSlot empty;
  empty.state = 42;
  empty.type = -3;
  data::GrillSlot evolvedNoBurst = slot(kN - 30, 10);
  data::GrillSlot evolvedBurstSet = with(evolvedNoBurst, 7, kN + 300);
  // Placed a year ahead in state 2: the state resumes now and the next moment keeps its 9 s.
  data::GrillSlot aheadGood = slot(kN + kYear, 2);
  data::GrillSlot resumedGood = slot(kN - 18, 2);
  data::GrillSlot aheadEvolved = with(slot(kN + 3600, 10), 7, kN + 3600 + 318);
  data::GrillSlot resumedEvolved = with(slot(kN - 18, 10), 7, kN + 300);
  data::GrillSlot aheadNoBurst = without(slot(kN + 3600, 10), 7);
  data::GrillSlot shiftedNoBurst = with(slot(kN - 18, 10), 7, kN + 300);
  // The fan: state 3, best at once, overheated and burst 5 and 10 minutes later.
  data::GrillSlot fanned = with(with(with(slot(kN - 10, 3), 4, kN - 5), 5, kN + 300), 6, kN + 600);
  data::GrillSlot sauced = with(slot(kN - 50, 5), 6, kN + 5 * 10800);
  data::GrillSlot swapped = with(with(slot(kN - 5, 1), 2, kN + 40), 4, kN + 13);
  data::GrillSlot sorted = with(with(slot(kN - 5, 1), 2, kN + 13), 4, kN + 40);
  // One far moment among the coming ones goes last, where it only delays the burst.
  data::GrillSlot farFirst = with(slot(kN - 5, 0), 1, kN + 1e9);
  data::GrillSlot farLast = slot(kN - 5, 0);
  for (int k = 1; k <= 5; ++k) farLast.time[k] = kN - 5 + 9 * (k + 1);
  farLast.time[6] = kN + 1e9;
  data::GrillSlot raw3000 = slot(kN - 30, 1);
  for (int k = 2; k <= 6; ++k) raw3000.time[k] = 32503680000.0 + 9 * k;
  data::GrillSlot rawNow = slot(kN - 30, 1);
  for (int k = 2; k <= 6; ++k) rawNow.time[k] = kN + 9 * (k - 2);
  // At its best the creature can be taken off, however long it would wait.
  const data::GrillSlot best3000 = with(with(slot(kN - 40, 4), 5, 32503680000.0), 6, 32503680009.0);
  data::GrillSlot rawDay = slot(kN - 30, 1);
  for (int k = 2; k <= 6; ++k) rawDay.time[k] = kN + 86400 + 9 * (k - 2);

  // what, in, steps, out
  return {
      {"an ordinary slot", kFine, 0, kFine},
      {"an empty slot, whatever it holds", empty, 0, empty},
      {"times far in the past", slot(-1e12, 1), 0, slot(-1e12, 1)},
      {"collected but still occupied", collected, S::kFreed, freedCollected},
      {"unknown state", slot(kN, 8), S::kFreed, freed(slot(kN, 8))},
      {"unknown kind", slot(kN, 2, 15), S::kFreed, freed(slot(kN, 2, 15))},
      {"evolved kind before its best", slot(kN, 5, 23), S::kFreed, freed(slot(kN, 5, 23))},
      {"a coming time missing", without(kFine, 4), S::kFreed, freed(without(kFine, 4))},
      {"a passed time missing", without(slot(kN - 60, 4), 2), 0, without(slot(kN - 60, 4), 2)},
      {"evolved without its burst time", evolvedNoBurst, S::kBurstTimeSet, evolvedBurstSet},
      {"evolved with its burst time", evolvedBurstSet, 0, evolvedBurstSet},
      {"placed 60 s ahead: the slack", slot(kN + 60, 0), 0, slot(kN + 60, 0)},
      {"placed 61 s ahead", slot(kN + 61, 0), S::kShifted, slot(kN, 0)},
      {"placed a year ahead in state 2", aheadGood, S::kShifted, resumedGood},
      {"evolved, placed an hour ahead", aheadEvolved, S::kShifted, resumedEvolved},
      {"evolved ahead without its burst time", aheadNoBurst, S::kShifted | S::kBurstTimeSet,
       shiftedNoBurst},
      {"burnt, placed ahead", slot(kN + 7200, 7), S::kShifted, slot(kN, 7)},
      {"the fan's times", fanned, 0, fanned},
      {"the sauce used five times", sauced, 0, sauced},
      {"two coming times swapped", swapped, S::kReordered, sorted},
      {"a seed's first moment far ahead", farFirst, S::kReordered, farLast},
      {"raw, every coming moment in the year 3000", raw3000, S::kBroughtIn, rawNow},
      {"raw, next moment a day ahead", rawDay, 0, rawDay},
      {"best, coming moments in the year 3000", best3000, 0, best3000},
  };
}

TEST(GrillRepairTest, PutsRightOrEmptiesWhatTheRulesCannotCook) {
  for (const Case& c : cases()) {
    data::GrillSlot s = c.in;
    const SlotRepair r = grill::repairSlot(s, kNow);
    EXPECT_EQ(r.steps, c.steps) << c.what << ": " << r.line;
    EXPECT_EQ(r.changed(), !r.line.empty()) << c.what;
    EXPECT_EQ(s, c.out) << c.what;
    // Once put right, a slot stays as it is.
    data::GrillSlot again = s;
    EXPECT_FALSE(grill::repairSlot(again, kNow).changed()) << c.what;
  }
}

// After the repair the catch-up and the frames bring every creature within reach of the player's
// tap (nearly best or later) in no longer than the longest step allowed: none waits on a moment
// that never comes.
TEST(GrillRepairTest, EveryRepairedSlotCanBeTakenOffOrIsEmptied) {
  test::ScriptedGrillDraw rng;
  const data::Flags flags;  // evolution locked
  const auto limit = kNow + static_cast<std::int64_t>(grill::kLongestStepSeconds) + 600;
  for (const Case& c : cases()) {
    data::Grill g;
    g.at1(6) = c.in;
    data::GrillSlot& s = g.at1(6);
    grill::repairSlot(s, kNow);
    grill::catchUp(s, kNow);
    for (std::int64_t now = kNow; now < limit && s.flg && s.state < grill::kNearlyBest; ++now)
      grill::advanceSlot(g, 6, now, flags, rng.draw());
    EXPECT_TRUE(!s.flg || s.state >= grill::kNearlyBest) << c.what << " in state " << s.state;
  }
}

TEST(GrillRepairTest, TheLineSaysWhatWasDone) {
  data::GrillSlot s = without(slot(kN + 3600, 10), 7);
  const SlotRepair r = grill::repairSlot(s, kNow);
  EXPECT_EQ(r.line,
            "placed 3600 s ahead of the clock, moved back; burst time missing, set to 5 minutes "
            "from now");
}

// --- Through the game: a hand-edited grill opens and cooks.

nlohmann::json slotJson(int type, int state, std::map<std::string, double> times) {
  nlohmann::json time = nlohmann::json::object();
  for (const auto& [k, t] : times) time[k] = t;
  return {{"flg", true}, {"type", type}, {"name", "kurupon"}, {"state", state}, {"time", time}};
}

std::map<std::string, double> cookTimes(double placed) {
  std::map<std::string, double> t;
  for (int k = 0; k <= 6; ++k) t[std::to_string(k)] = placed + 9 * k;
  return t;
}

TEST(GrillRepairDriverTest, AHandEditedGrillOpensAndEveryCreatureCooksToItsEnd) {
  test::DriverRun r("grill-repair");
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  nlohmann::json player = r.json("data/player");
  player["state"] = 3;
  std::ofstream(r.dir / "data/player") << player.dump();

  nlohmann::json grill = r.json("data/kurupon");
  ASSERT_EQ(grill.size(), 12u);
  // Slot 6: raw, placed a year ahead of the clock (the clock went back).
  grill[5] = slotJson(1, 1, cookTimes(kN + kYear));
  // Slot 7: collected, yet still marked as occupied.
  grill[6] = slotJson(1, 9, cookTimes(kN - 100));
  // Slot 5: evolved, without its burst time.
  grill[4] = slotJson(1, 10, cookTimes(kN - 100));
  // Slot 8: a seed whose moments lie in the year 3000.
  auto far = cookTimes(kN - 5);
  for (int k = 1; k <= 6; ++k) far[std::to_string(k)] = 32503680000.0 + 9 * k;
  grill[7] = slotJson(1, 0, far);
  // Slot 1: good, its coming moments out of order.
  auto swapped = cookTimes(kN - 20);
  std::swap(swapped["3"], swapped["5"]);
  grill[0] = slotJson(1, 2, swapped);
  // Slot 2: raw, left a year ago: nothing to put right, the catch-up burns it.
  grill[1] = slotJson(1, 1, cookTimes(kN - kYear));
  std::ofstream(r.dir / "data/kurupon") << grill.dump();

  const std::string script =
      "wait 2500\n"
      "tap 160 300\n"
      "wait 1500\n"
      "dump $D/entered.json\n"
      "wait 3000\n"
      "dump $D/cooking.json\n"
      "wait 60000\n"
      "dump $D/burnt.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const std::string log = r.text("stderr.txt");
  for (int n : {1, 5, 6, 7, 8}) {
    const std::string head = "grill slot " + std::to_string(n) + ": ";
    const auto at = log.find(head);
    EXPECT_NE(at, std::string::npos) << head;
    EXPECT_EQ(log.find(head, at + 1), std::string::npos) << "one line for " << head;
  }
  EXPECT_EQ(log.find("grill slot 2: "), std::string::npos);

  const nlohmann::json entered = r.json("entered.json");
  EXPECT_EQ(entered["game"]["state"], "yaki");
  // Slot 6 resumes raw and slot 5 waits evolved.
  EXPECT_GE(countAsset(entered, "image/kurupon/kurupon/mada_ss.png"), 1);
  EXPECT_GE(countAsset(entered, "image/kurupon/kurupon/best_ss_0.png"), 1);
  // Slot 2, left a year ago, has burnt through on its first frames.
  const nlohmann::json cooking = r.json("cooking.json");
  EXPECT_EQ(countAsset(cooking, "image/kurupon_com/koge.png"), 1);
  EXPECT_GE(countAsset(cooking, "image/kurupon/kurupon/mada_ss.png") +
                countAsset(cooking, "image/kurupon/kurupon/good_ss.png") +
                countAsset(cooking, "image/kurupon/kurupon/good_rand_ss.png"),
            1);
  // Within a minute every ordinary creature has burnt; the evolved one waits for its burst.
  const nlohmann::json burnt = r.json("burnt.json");
  EXPECT_EQ(countAsset(burnt, "image/kurupon_com/koge.png"), 4);

  const nlohmann::json saved = r.json("data/kurupon");
  EXPECT_FALSE(saved[6]["flg"]);
  EXPECT_EQ(saved[4]["state"], 10);
  EXPECT_TRUE(saved[4]["time"].contains("7"));
  for (int i : {0, 1, 5, 7}) {
    EXPECT_TRUE(saved[i]["flg"]) << "slot " << i + 1;
    EXPECT_EQ(saved[i]["state"], 7) << "slot " << i + 1;
  }
}

}  // namespace
}  // namespace kp
