// A fresh installation played the way a new player goes: the title, the prologue, the first
// pounding with its talks, and the grill's demonstration, ending with the files on disk.
#include <gtest/gtest.h>

#include "support/run_driver.h"

namespace kp {
namespace {

std::string repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

TEST(FirstRun, TitleToPrologueToPoundingToTheGrillDemonstration) {
  test::DriverRun r("first-run");
  const std::string script =
      "wait 1500\ntap 160 300\n" +             // the logo, then the title
      repeat("wait 700\ntap 160 300\n", 12) +  // through deroze's prologue
      "wait 700\ndump $D/selection.json\n"
      "tap 160 454\n"  // talk 1 points at the start button
      "wait 7000\ndump $D/pounded.json\n" +
      repeat("tap 160 300\nwait 700\n", 6) +  // the result's talk
      "press bt_oyakiba\nwait 2500\ndump $D/grill.json\n" +
      repeat("tap 160 240\nwait 1500\n", 12) +  // the grill talk, with its burnt demonstration
      "dump $D/end.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const auto selection = r.json("selection.json");
  EXPECT_EQ(selection["scene"], "mode_game");
  EXPECT_EQ(selection["game"]["state"], "mochitsuki");
  const auto pounded = r.json("pounded.json");
  EXPECT_EQ(pounded["scene"], "mode_tsuki");
  const auto grill = r.json("grill.json");
  EXPECT_EQ(grill["game"]["state"], "yaki");
  ASSERT_FALSE(grill["texts"].empty());  // deroze starts her demonstration

  EXPECT_EQ(r.text("data/savedata.txt"), "OK");
  const auto player = r.json("data/player");
  EXPECT_EQ(player["state"], 3);
  EXPECT_TRUE(player["stock"].empty());  // the demonstration gives nothing
  // Five seeds from the first pounding, one of them burnt in the demonstration.
  EXPECT_EQ(r.json("data/moto")["1"]["num"], 4);
  for (const auto& slot : r.json("data/kurupon")) EXPECT_EQ(slot["flg"], false);
}

}  // namespace
}  // namespace kp
