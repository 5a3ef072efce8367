// The grill played through the headless driver: placing, cooking, collecting at the best moment,
// letting creatures burn and sweeping them off, and coming back after an hour away.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/dump_query.h"
#include "support/grill_save.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using test::countAsset;

using nlohmann::json;

bool played(const json& dump, const std::string& sound) {
  for (const auto& s : dump["sounds"]) {
    if (s == sound) return true;
  }
  return false;
}

void prepareSave(test::DriverRun& r, bool unlocked) {
  test::prepareGrillSave(r, unlocked);
}

// From the title into the grill, then the seed window, which is closed again by its corner.
constexpr const char* kEnterGrill =
    "wait 2500\n"
    "tap 160 300\n"
    "wait 1500\n";
constexpr const char* kOpenSeeds =
    "tap 290 400\n"
    "wait 400\n";
constexpr const char* kCloseSeeds =
    "tap 300 280\n"
    "wait 300\n";

// Dumps t0.json, t1.json, ... one tenth of a second apart.
std::string everyTenthOfASecond(int count) {
  std::string script;
  for (int k = 0; k < count; ++k) script += "wait 100\ndump $D/t" + std::to_string(k) + ".json\n";
  return script;
}

TEST(GrillDriverTest, PlaceCookCollectAtBestLetBurnAndSweep) {
  test::DriverRun r("grill-session");
  prepareSave(r, false);
  const std::string script = std::string(kEnterGrill) + kOpenSeeds +
                             "press bt_w2_1\n"
                             "press bt_w2_1\n"
                             "press bt_w2_3\n" +
                             kCloseSeeds +
                             "dump $D/placed.json\n"
                             "wait 20000\n"
                             "dump $D/good.json\n"
                             "wait 20000\n"
                             "dump $D/best.json\n"
                             // Slot 6, the middle row's second place, at its best moment.
                             "tap 142 200\n"
                             "wait 2500\n"
                             "dump $D/collected.json\n"
                             "wait 20000\n"
                             "dump $D/burnt.json\n"
                             "swipe 20 200 300 200 20\n"
                             "wait 2000\n"
                             "dump $D/cleared.json\n"
                             "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const json placed = r.json("placed.json");
  EXPECT_EQ(placed["game"]["state"], "yaki");
  EXPECT_EQ(placed["game"]["window"], 0);
  EXPECT_EQ(countAsset(placed, "image/kurupon/kurupon/put_ss.png"), 2);
  EXPECT_EQ(countAsset(placed, "image/kurupon/anmochi/put_ss.png"), 1);
  EXPECT_EQ(countAsset(r.json("good.json"), "image/kurupon/kurupon/good_ss.png") +
                countAsset(r.json("good.json"), "image/kurupon/kurupon/good_tap_ss.png"),
            2);
  EXPECT_EQ(countAsset(r.json("best.json"), "image/kurupon/kurupon/best_ss_1.png"), 2);

  const json collected = r.json("collected.json");
  for (const char* s : {"sound/get1.wav", "sound/pon.wav", "sound/get2.wav", "sound/a-n.wav"})
    EXPECT_TRUE(played(collected, s)) << s;
  EXPECT_EQ(countAsset(collected, "image/yaki/new.png"), 1);  // the discovery cut-in
  EXPECT_EQ(countAsset(collected, "image/kurupon/kurupon/best_ss_1.png"), 1);

  const json burnt = r.json("burnt.json");
  EXPECT_EQ(countAsset(burnt, "image/kurupon_com/koge.png"), 2);
  const json cleared = r.json("cleared.json");
  EXPECT_TRUE(played(cleared, "sound/get2.wav"));
  EXPECT_EQ(countAsset(cleared, "image/kurupon_com/koge.png"), 0);

  const json player = r.json("data/player");
  EXPECT_EQ(player["stock"], json::parse("[[1,2,1]]"));
  // 50 at a tenth for the best one; burnt: kind 1 gives 1, kind 3 gives 2.
  EXPECT_EQ(player["exp"], 5 + 1 + 2);
  EXPECT_EQ(r.json("data/note")["1"], json::parse(R"({"num":[1,0],"state":1})"));
  EXPECT_EQ(r.json("data/moto")["1"]["num"], 8);
  EXPECT_EQ(r.json("data/moto")["3"]["num"], 4);
  for (const auto& slot : r.json("data/kurupon")) EXPECT_FALSE(slot["flg"]);
}

// A collection that levels up: the jingle sounds with the banner, once the creature has flown,
// not at the tap.
TEST(GrillDriverTest, TheLevelUpJinglePlaysWithItsBanner) {
  test::DriverRun r("grill-lvup");
  prepareSave(r, false);
  json player = r.json("data/player");
  player["exp"] = 23;  // one short of level 1
  std::ofstream(r.dir / "data/player") << player.dump();
  const std::string script = std::string(kEnterGrill) + kOpenSeeds +
                             "press bt_w2_1\n"
                             "press bt_w2_1\n" +
                             kCloseSeeds + "wait 40000\ndump $D/before.json\ntap 142 200\n" +
                             everyTenthOfASecond(30) + "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  int heard = -1, shown = -1;
  for (int k = 0; k < 30; ++k) {
    const json d = r.json("t" + std::to_string(k) + ".json");
    if (heard < 0 && played(d, "sound/lvup.wav")) heard = k;
    if (shown < 0 && countAsset(d, "image/yaki/lvup.png") > 0) shown = k;
  }
  EXPECT_EQ(r.json("data/player")["lv"], 1);
  ASSERT_GE(shown, 5) << "the banner comes after the flight";
  EXPECT_EQ(heard, shown);
}

TEST(GrillDriverTest, AnHourAwayEndsEveryCreatureBurntWithinASecondOrTwo) {
  test::DriverRun r("grill-hour");
  prepareSave(r, false);
  const std::string script = std::string(kEnterGrill) + kOpenSeeds +
                             "press bt_w2_1\n"
                             "press bt_w2_1\n"
                             "press bt_w2_3\n" +
                             kCloseSeeds +
                             "wait 12000\n"
                             "restart\n"
                             "away 3600\n" +
                             kEnterGrill +
                             "dump $D/back.json\n"
                             // deroze's report on the hour away takes the first tap.
                             "tap 160 100\n"
                             "wait 100\n"
                             "tap 142 200\n"
                             "wait 1500\n"
                             "dump $D/tapped.json\n"
                             "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  EXPECT_EQ(r.text("stderr.txt").find("revo "), std::string::npos);
  EXPECT_EQ(r.json("back.json")["away"]["burnt"], 3);
  EXPECT_EQ(countAsset(r.json("back.json"), "image/kurupon_com/koge.png"), 3);
  EXPECT_EQ(countAsset(r.json("tapped.json"), "image/kurupon_com/koge.png"), 2);
  int burnt = 0;
  for (const auto& slot : r.json("data/kurupon")) {
    if (slot["flg"] == true) {
      EXPECT_EQ(slot["state"], 7);
      ++burnt;
    }
  }
  EXPECT_EQ(burnt, 2);
}

TEST(GrillDriverTest, NeighboursLeftAnHourEvolveOnTheWayAndTheEvolvedOneIsCollected) {
  // With seed 7 the two kind-1 creatures in slots 6 and 7 merge into 21, and the kind-3 one in
  // slot 8 then merges with that 21 into 28.
  test::DriverRun r("grill-evolve");
  prepareSave(r, true);
  const std::string script = std::string(kEnterGrill) + kOpenSeeds +
                             "press bt_w2_1\n"
                             "press bt_w2_1\n"
                             "press bt_w2_4\n"
                             "press bt_w2_3\n"
                             "tap 300 280\n"
                             "wait 15000\n"
                             "restart\n"
                             "away 3600\n"
                             "wait 2500\n"
                             "tap 160 300\n" +
                             everyTenthOfASecond(25) +
                             // deroze's talk on evolution, three pages
                             "tap 160 240\nwait 200\ntap 160 240\nwait 200\ntap 160 240\n"
                             "wait 200\ntap 160 240\nwait 500\n"
                             // the evolved creature in slot 8, the middle row's last place
                             "tap 284 200\n"
                             "wait 2500\n"
                             "dump $D/collected.json\n"
                             "quit\n";
  ASSERT_EQ(r.run(script, "--seed 7"), 0) << r.text("stderr.txt");
  EXPECT_NE(r.text("stderr.txt").find("revo susuri 1"), std::string::npos);
  EXPECT_NE(r.text("stderr.txt").find("revo shiruko 1"), std::string::npos);
  EXPECT_TRUE(r.json("data/flags")[5]);  // flag 6: the first evolution's talk has been shown
  const json kurupon = r.json("data/kurupon");
  EXPECT_FALSE(kurupon[6]["flg"]);  // slot 7, used up by the first evolution
  EXPECT_FALSE(kurupon[7]["flg"]);  // slot 8, collected
  EXPECT_EQ(kurupon[7]["name"], 28);
  const json player = r.json("data/player");
  EXPECT_EQ(player["stock"], json::parse("[[28,2,1]]"));
  EXPECT_EQ(player["exp"], 155);  // an evolved kind counts its ordinary price
  EXPECT_EQ(r.json("data/note")["28"], json::parse(R"({"num":[1,0],"state":1})"));
  EXPECT_EQ(countAsset(r.json("collected.json"), "image/yaki/new.png"), 1);

  // The burst plays in full before deroze's talk dims the screen over it.
  const std::string said = "わあっ！\nくるぽんが\nしんかしました！";
  int burstFrom = -1, burstTo = -1, talkFrom = -1;
  for (int k = 0; k < 25; ++k) {
    const json dump = r.json("t" + std::to_string(k) + ".json");
    const bool burst = countAsset(dump, "image/yaki/bomb1.png") > 0;
    if (burst && burstFrom < 0) burstFrom = k;
    if (burst) burstTo = k;
    bool talking = false;
    for (const auto& t : dump["texts"]) talking = talking || t["text"] == said;
    if (talking && talkFrom < 0) talkFrom = k;
    EXPECT_FALSE(burst && talking) << "at " << k;
  }
  ASSERT_GE(burstFrom, 0);
  EXPECT_GE(burstTo - burstFrom, 7);  // about 900 ms of it
  EXPECT_GT(talkFrom, burstTo);
}

TEST(GrillDriverTest, LeavingTheGrillMidFlightKeepsTheCatchAndWritesTheDiscovery) {
  test::DriverRun r("grill-leave");
  prepareSave(r, false);
  const std::string script = std::string(kEnterGrill) + kOpenSeeds +
                             "press bt_w2_1\n"
                             "wait 40000\n"
                             "tap 142 200\n"
                             "wait 200\n"
                             "press bt_tsukihe\n"  // the flight is still on its way
                             "wait 3000\n"
                             "press bt_yakihe\n"
                             "wait 1000\n"
                             "dump $D/back.json\n"
                             "kill\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  // The notebook is written by the end of the flight, even away from the grill; killed at once
  // afterwards, the game has still kept the catch.
  EXPECT_EQ(r.json("data/note")["1"], json::parse(R"({"num":[1,0],"state":1})"));
  EXPECT_EQ(r.json("data/player")["stock"], json::parse("[[1,2,1]]"));
  const json back = r.json("back.json");
  EXPECT_EQ(back["game"]["state"], "yaki");
  EXPECT_EQ(countAsset(back, "image/yaki/new.png"), 0);  // the cut-in was skipped
  EXPECT_FALSE(r.json("data/kurupon")[5]["flg"]);
}

// The discovery cut-in and the hint bubble share the top right of the grill: while the cut-in
// shows, no bubble may lie under it, and the bubble it kept back comes again once it has gone.
TEST(GrillDriverTest, TheDiscoveryCutInNeverCoversTheHintBubble) {
  test::DriverRun r("cutin-bubble");
  prepareSave(r, false);
  // The only seed: once it is collected, bubble 3 (no seeds left) is the hint.
  std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":1}})";
  const std::string script = std::string(kEnterGrill) + kOpenSeeds +
                             "press bt_w2_1\ntap 300 280\nwait 37300\ntap 142 200\n"
                             "wait 3000\ndump $D/cutin.json\nwait 2000\ndump $D/later.json\n"
                             "wait 4000\ndump $D/after.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  struct Box {
    float left, top, right, bottom;
  };
  auto box = [](const json& i) {
    const float x = i["x"], y = i["y"], w = i["w"], h = i["h"];
    return Box{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
  };
  auto bubbles = [&](const json& dump) {
    std::vector<Box> out;
    for (const auto& i : dump["images"]) {
      if (i["asset"].get<std::string>().starts_with("image/yaki/fuki")) out.push_back(box(i));
    }
    return out;
  };
  for (const char* name : {"cutin.json", "later.json"}) {
    const json dump = r.json(name);
    ASSERT_EQ(countAsset(dump, "image/yaki/new.png"), 1) << name;
    ASSERT_EQ(countAsset(dump, "image/yaki/cutin_band.png"), 1) << name;
    // The tag and the band with the creature found.
    std::vector<Box> cut;
    for (const auto& i : dump["images"]) {
      if (i["asset"] == "image/yaki/new.png" || i["asset"] == "image/yaki/cutin_band.png")
        cut.push_back(box(i));
    }
    for (const Box& b : bubbles(dump)) {
      for (const Box& c : cut) {
        EXPECT_TRUE(b.right <= c.left || c.right <= b.left || b.bottom <= c.top ||
                    c.bottom <= b.top)
            << name << ": a bubble lies under the cut-in";
      }
    }
  }
  const json after = r.json("after.json");
  EXPECT_EQ(countAsset(after, "image/yaki/new.png"), 0);
  EXPECT_EQ(countAsset(after, "image/yaki/fuki3.png"), 1);
}

// The level's digits belong to the gauge: a collection redraws them, and the seed window opened
// afterwards still lies above them, its もちつきへ button included.
TEST(GrillDriverTest, TheSeedWindowCoversTheLevelDigitsRedrawnByACollection) {
  test::DriverRun r("gauge-order");
  prepareSave(r, false);
  const std::string script = std::string(kEnterGrill) + kOpenSeeds + "press bt_w2_1\n" +
                             kCloseSeeds + "wait 37000\ntap 142 200\nwait 3000\n" + kOpenSeeds +
                             "dump $D/open.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  const json open = r.json("open.json");
  ASSERT_EQ(open["game"]["window"], 2);
  int button = -1, lastDigit = -1, at = 0;
  for (const auto& i : open["images"]) {
    const std::string asset = i["asset"];
    if (asset == "image/yaki/kp_window/tsukihe.png") button = at;
    if (asset.starts_with("image/ui/brown_num/")) lastDigit = at;
    ++at;
  }
  ASSERT_GE(button, 0);
  ASSERT_GE(lastDigit, 0);
  EXPECT_LT(lastDigit, button) << "a level digit is drawn over the button";
}

// The cut-in names the kind found and shows the notebook's picture of the form found, on a band
// inside the screen; a level-up's notice, which would lie over the band, is never up while the
// band shows. Kind 11's first catch levels up from 0; the others do not.
TEST(GrillDriverTest, TheDiscoveryCutInNamesAndShowsWhatWasFound) {
  struct Case {
    int kind;
    int cookMs;  // 31500 collects the ordinary form (nearly best), 37300 the fine (best)
    const char* picture;
    const char* name;
    bool levelsUp;
  };
  const Case cases[] = {
      {1, 37300, "image/note/1/normal.png", "くるぽん", false},
      {3, 31500, "image/note/3/bad.png", "あんころくるぽん", false},
      {11, 37300, "image/note/11/normal.png", "だいふくくるぽん", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    test::DriverRun r("cutin-kind-" + std::to_string(c.kind));
    prepareSave(r, false);
    const std::string k = std::to_string(c.kind);
    std::ofstream(r.dir / "data/moto") << R"({")" + k + R"(":{"type":)" + k + R"(,"num":3}})";
    // The cut-in shows 1.8 s after the tap, its band up to 2.5 s later after a level-up.
    const std::string script = std::string(kEnterGrill) + kOpenSeeds + "press bt_w2_" + k + "\n" +
                               kCloseSeeds + "wait " + std::to_string(c.cookMs - 300) +
                               "\ntap 142 200\nwait 3000\ndump $D/early.json\n"
                               "wait 2000\ndump $D/late.json\nquit\n";
    ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

    const json early = r.json("early.json"), late = r.json("late.json");
    EXPECT_EQ(test::textShown(early, "小判を入手！"), c.levelsUp);
    for (const json* dump : {&early, &late}) {
      EXPECT_EQ(countAsset(*dump, "image/yaki/new.png"), 1);
      const bool notice =
          test::textShown(*dump, "小判を入手！") || test::textShown(*dump, "アイテム入手！");
      EXPECT_FALSE(notice && countAsset(*dump, "image/yaki/cutin_band.png") > 0)
          << "a notice lies over the band";
    }
    EXPECT_EQ(countAsset(late, "image/yaki/cutin_band.png"), 1);
    EXPECT_EQ(countAsset(late, c.picture), 1);
    EXPECT_TRUE(test::textShown(late, c.name));
    for (const auto& i : late["images"]) {
      if (i["asset"] != "image/yaki/cutin_band.png") continue;
      const float x = i["x"], y = i["y"], w = i["w"], h = i["h"];
      EXPECT_GE(x - w / 2, 0);
      EXPECT_LE(x + w / 2, 320);
      EXPECT_GE(y - h / 2, 0);
    }
  }
}

}  // namespace
}  // namespace kp
