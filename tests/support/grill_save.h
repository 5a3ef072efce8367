#pragma once
// Saves for driver runs that start on the grill.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_driver.h"

namespace kp::test {

// `unlocked` sets flag 10 (evolution).
inline void prepareGrillSave(DriverRun& r, bool unlocked) {
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  nlohmann::json player = r.json("data/player");
  player["state"] = 3;
  player["stockNum"] = 10;
  // No random request comes after an hour away to share the draws of the grill: a save of this
  // version (which keeps the time seen) keeps its timer where it is.
  player["rndOnegai"] = nlohmann::json::array({4000000000LL, 150});
  player["seenTime"] = 1800000000;
  std::ofstream(r.dir / "data/player") << player.dump();
  std::ofstream(r.dir / "data/moto")
      << R"({"1":{"type":1,"num":10},"3":{"type":3,"num":5},"4":{"type":4,"num":3}})";
  nlohmann::json flags = r.json("data/flags");
  flags[9] = unlocked;
  std::ofstream(r.dir / "data/flags") << flags.dump();
}

// A save right after the first pounding, five seeds of kind 1 held: the grill's talk comes next.
inline void prepareGrillTalkSave(DriverRun& r) {
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  nlohmann::json player = r.json("data/player");
  player["state"] = 1;
  std::ofstream(r.dir / "data/player") << player.dump();
  std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":5}})";
}

}  // namespace kp::test
