#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/contrast.h"
#include "support/run_driver.h"

namespace kp {
namespace {

// A new player's first pounding, played by the real binary: with no order handed over it pounds
// the failed recipe, and the result's talk leads to the grill.
TEST(TsukiDriver, FirstPoundingOfANewSaveEndsOnTheGrill) {
  test::DriverRun run("tsuki-first");
  ASSERT_EQ(run.run(R"(
wait 2500
dump $D/pounding.json
wait 5000
dump $D/result.json
shot $D/result.png
tap 160 240
tap 160 240
tap 160 240
dump $D/pointing.json
press bt_oyakiba
frames 30
dump $D/after.json
quit
)",
                    "--scene mode_tsuki"),
            0)
      << run.text("stderr.txt");

  const auto pounding = run.json("pounding.json");
  EXPECT_EQ(pounding["scene"], "mode_tsuki");
  EXPECT_TRUE(pounding["buttons"].empty());

  const auto result = run.json("result.json");
  EXPECT_EQ(result["scene"], "mode_tsuki");
  std::vector<std::string> ids;
  for (const auto& b : result["buttons"]) ids.push_back(b["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"bt_oyakiba", "bt_shop", "bt_replay"}));
  std::vector<std::string> sounds;
  for (const auto& s : pounding["sounds"]) sounds.push_back(s);
  for (const auto& s : result["sounds"]) sounds.push_back(s);
  const auto count = [&](const char* s) { return std::count(sounds.begin(), sounds.end(), s); };
  EXPECT_EQ(count("sound/tsuki_start.wav"), 1);
  EXPECT_EQ(count("sound/tsuki1.wav") + count("sound/tsuki2.wav") + count("sound/tsuki3.wav"), 5);
  EXPECT_EQ(count("sound/tsuki_end.wav"), 1);
  EXPECT_EQ(count("sound/tsuki_result.wav"), 1);
  EXPECT_TRUE(run.exists("result.png"));

  // Three taps: the second remark, the arrow, and one that the arrow's state ignores.
  EXPECT_EQ(run.json("pointing.json")["scene"], "mode_tsuki");
  EXPECT_EQ(run.json("after.json")["scene"], "mode_game");

  // The starting seed was taken back and the one seed of the failed recipe granted.
  const auto moto = nlohmann::json::parse(run.text("data/moto"), nullptr, false);
  EXPECT_EQ(moto["1"]["num"], 1);
  const auto player = nlohmann::json::parse(run.text("data/player"), nullptr, false);
  // 1 from the pounding's talk; the grill's own talk may have moved it on already.
  EXPECT_GE(player["state"].get<int>(), 1);
  const std::string err = run.text("stderr.txt");
  EXPECT_NE(err.find("pounding: no pounding order"), std::string::npos) << err;
}

// The pounding's payoff number at half size: the fill of each gold digit stands out from what it
// is drawn on, not only its thin outline.
TEST(TsukiDriver, TheYieldReadsAtHalfSize) {
  test::DriverRun run("tsuki-yield");
  ASSERT_EQ(run.run("frames 120\nquit\n"), 0) << run.text("stderr.txt");
  auto player = run.json("data/player");
  player["state"] = 10;  // past the first pounding's talk, which dims the result
  std::ofstream(run.dir / "data/player") << player.dump();
  ASSERT_EQ(run.run("wait 7500\nshot $D/half.png\ndump $D/half.json\nkill\n",
                    "--scene mode_tsuki --scale 1"),
            0)
      << run.text("stderr.txt");
  const test::Shot shot(run.dir / "half.png");
  ASSERT_EQ(shot.w, 320);
  const auto dump = run.json("half.json");
  int digits = 0;
  for (const auto& img : dump["images"]) {
    if (!img["asset"].get<std::string>().starts_with("image/ui/tsuki_num/")) continue;
    ++digits;
    const double c = test::fillContrast(shot, img["x"], img["y"], img["w"], img["h"]);
    EXPECT_GE(c, 4.5) << img["asset"];
  }
  EXPECT_EQ(digits, 1);
}

}  // namespace
}  // namespace kp
