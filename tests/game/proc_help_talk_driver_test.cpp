// deroze's grill talk played through the headless driver: after the first pounding she grills a
// seed herself, lets it burn, sweeps it away and hands the grill over.
#include <gtest/gtest.h>

#include <fstream>

#include "game/proc_help_talk_data.h"
#include "support/dump_query.h"
#include "support/grill_save.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using test::countAsset;
using test::textShown;

using nlohmann::json;

TEST(TalkDriverTest, TheGrillTalkBurnsItsDemonstrationAndHandsOver) {
  test::DriverRun r("grill-talk");
  test::prepareGrillTalkSave(r);
  ASSERT_FALSE(HasFatalFailure());

  const std::string script =
      "wait 2500\n"
      "tap 160 300\n"
      "wait 1500\n"
      "dump $D/start.json\n"
      "tap 160 240\n"
      "wait 500\n"
      "dump $D/placed.json\n"
      // No touch moves the talk while she demonstrates.
      "tap 160 240\n"
      "wait 5000\n"
      "dump $D/burnt.json\n"
      "tap 160 240\n"
      "tap 160 240\n"
      "wait 3000\n"
      "dump $D/cleared.json\n"
      "tap 160 240\ntap 160 240\ntap 160 240\n"
      "dump $D/pointed.json\n"
      "tap 160 240\ntap 160 240\n"
      "dump $D/end.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  EXPECT_EQ(r.json("start.json")["game"]["state"], "yaki");
  EXPECT_EQ(r.json("data/moto")["1"]["num"], 4);
  EXPECT_EQ(countAsset(r.json("placed.json"), "image/kurupon/kurupon/put_ss.png"), 1);
  const json burnt = r.json("burnt.json");
  EXPECT_EQ(countAsset(burnt, "image/kurupon_com/koge.png"), 1);
  EXPECT_EQ(burnt["texts"][0]["text"], "………");
  EXPECT_EQ(countAsset(r.json("cleared.json"), "image/kurupon_com/koge.png"), 0);
  EXPECT_EQ(countAsset(r.json("pointed.json"), "image/ui/arrow_ss.png"), 1);
  EXPECT_EQ(countAsset(r.json("end.json"), "image/ui/arrow_ss.png"), 0);

  const json saved = r.json("data/player");
  EXPECT_EQ(saved["state"], 3);
  EXPECT_EQ(saved["stock"].size(), 0u);  // the demonstration gives nothing
  for (const auto& slot : r.json("data/kurupon")) EXPECT_EQ(slot["flg"], false);
}

// A player who has just read the first request, back on the grill.
void readFirstRequest(test::DriverRun& r) {
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 4;
  player["onegai"] = json::array({json::array({1, 1}), json::array({0, 0}), json::array({0, 0})});
  std::ofstream(r.dir / "data/player") << player.dump();
}

const std::string kToTheGrill = "wait 2500\ntap 160 300\nwait 1500\n";
const std::string& pageOf(double talk, std::size_t step) {
  return talk::talkFor(talk::TalkId{talk})->steps.at(step).text;
}

// The first request's talk hands over a pestle and a fan and leads through the pestle on the
// pounding selection to the fan on the grill, each talk started by the one before.
TEST(TalkDriverTest, TheFirstRequestLeadsThroughThePestleToTheFan) {
  test::DriverRun r("item-talks");
  readFirstRequest(r);
  const std::string script = kToTheGrill +
                             "dump $D/request.json\n"
                             "tap 160 240\ntap 160 240\ntap 160 240\nwait 500\n"
                             "dump $D/pestle.json\n"
                             "tap 160 240\ntap 160 240\ntap 160 240\ntap 160 240\n"
                             // Only the pestle opens its dialog.
                             "tap 160 240\ntap 160 455\n"
                             "tap 270 445\n"
                             "dump $D/dialog.json\n"
                             "press bt_tsuki_kine_yes\nwait 2500\n"
                             "dump $D/used.json\n"
                             "tap 160 455\nwait 12000\n"
                             "dump $D/result.json\n"
                             "tap 160 240\nwait 1500\n"
                             "dump $D/fan0.json\n"
                             "tap 160 240\ndump $D/fan1.json\n"
                             "tap 160 240\ndump $D/fan2.json\n"
                             "tap 160 240\ndump $D/fan3.json\n"
                             "tap 160 240\ndump $D/fan4.json\n"
                             "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  EXPECT_TRUE(textShown(r.json("request.json"), talk::talkFor(talk::TalkId{5})->start));
  const json pestle = r.json("pestle.json");
  EXPECT_EQ(pestle["game"]["state"], "mochitsuki");
  EXPECT_TRUE(textShown(pestle, talk::talkFor(talk::TalkId{5.5})->start));
  const json dialog = r.json("dialog.json");
  EXPECT_EQ(dialog["game"]["state"], "mochitsuki");
  int yes = 0, no = 0;
  for (const auto& b : dialog["buttons"]) {
    yes += b["id"] == "bt_tsuki_kine_yes" && b["active"] == true;
    no += b["id"] == "bt_tsuki_kine_no";
  }
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(countAsset(r.json("used.json"), "image/ui/arrow_ss.png"), 1);
  EXPECT_EQ(r.json("result.json")["scene"], "mode_tsuki");

  EXPECT_EQ(r.json("fan0.json")["game"]["state"], "yaki");
  EXPECT_TRUE(textShown(r.json("fan0.json"), talk::talkFor(talk::TalkId{5.75})->start));
  // The second advance leaves the page as it is; the third shows the last.
  EXPECT_TRUE(textShown(r.json("fan1.json"), pageOf(5.75, 0)));
  EXPECT_EQ(countAsset(r.json("fan1.json"), "image/ui/arrow_ss.png"), 1);
  EXPECT_TRUE(textShown(r.json("fan2.json"), pageOf(5.75, 0)));
  EXPECT_TRUE(textShown(r.json("fan3.json"), pageOf(5.75, 2)));
  EXPECT_TRUE(r.json("fan4.json")["texts"].empty());
  EXPECT_EQ(countAsset(r.json("fan4.json"), "image/ui/arrow_ss.png"), 0);

  const json items = r.json("data/item");
  EXPECT_EQ(items[0], 1);  // the fan, still to use
  EXPECT_EQ(items[4], 0);  // the pestle, used
  EXPECT_EQ(r.json("data/player")["derozeBonus"], 2);
  EXPECT_EQ(r.json("data/flags")[2], true);
}

// Killed on the way to the pounding, the player keeps the pestle and the fan; the talks are
// neither repeated nor resumed.
TEST(TalkDriverTest, TheFirstRequestsItemsSurviveAKillAndItsTalksDoNotReturn) {
  test::DriverRun r("item-talks-kill");
  readFirstRequest(r);
  ASSERT_EQ(r.run(kToTheGrill + "tap 160 240\ntap 160 240\ntap 160 240\nwait 100\nkill\n"), 0)
      << r.text("stderr.txt");
  EXPECT_EQ(r.json("data/item"), json::parse("[1,0,0,0,1]"));
  EXPECT_EQ(r.json("data/flags")[2], true);

  ASSERT_EQ(r.run(kToTheGrill + "dump $D/grill.json\n"
                                "press bt_top_page\nwait 500\npress bt03\nwait 1000\n"
                                "dump $D/selection.json\nquit\n"),
            0)
      << r.text("stderr.txt");
  const json grill = r.json("grill.json");
  EXPECT_EQ(grill["game"]["state"], "yaki");
  EXPECT_FALSE(textShown(grill, talk::talkFor(talk::TalkId{5})->start));
  const json selection = r.json("selection.json");
  EXPECT_EQ(selection["game"]["state"], "mochitsuki");
  EXPECT_FALSE(textShown(selection, talk::talkFor(talk::TalkId{5.5})->start));
  EXPECT_EQ(r.json("data/item"), json::parse("[1,0,0,0,1]"));
}

}  // namespace
}  // namespace kp
