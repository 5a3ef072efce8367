// The notebook played through the headless driver: a creature collected at its best moment, the
// discovery cut-in into the notebook with deroze's talk, the new entry's detail, and back.
#include <gtest/gtest.h>

#include <fstream>

#include "support/dump_query.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

using test::countAsset;
using test::textShown;

TEST(NoteDriverTest, TheDiscoveryCutInOpensTheNotebookOnTheNewEntry) {
  test::DriverRun r("note-cutin");
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 3;
  std::ofstream(r.dir / "data/player") << player.dump();
  std::ofstream(r.dir / "data/moto") << R"({"1":{"type":1,"num":3}})";

  const std::string script =
      // Into the grill; one seed of kind 1 goes into slot 6.
      "wait 2500\n"
      "tap 160 300\n"
      "wait 1500\n"
      "tap 290 400\n"
      "wait 400\n"
      "press bt_w2_1\n"
      "tap 300 280\n"
      "wait 300\n"
      // At its best moment, then the flight to the stock.
      "wait 37000\n"
      "tap 142 200\n"
      "wait 3000\n"
      "dump $D/collected.json\n"
      "press cutin_2\n"
      "wait 300\n"
      "dump $D/note.json\n"
      // deroze's one page, then the first entry.
      "tap 160 240\n"
      "tap 96 156\n"
      "wait 100\n"
      "dump $D/detail.json\n"
      "press bt_note_back\n"
      "wait 100\n"
      "dump $D/index.json\n"
      "press bt_yakihe\n"
      "wait 300\n"
      "dump $D/grill.json\n"
      "quit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  EXPECT_EQ(countAsset(r.json("collected.json"), "image/yaki/new.png"), 1);
  const json note = r.json("note.json");
  EXPECT_EQ(note["game"]["state"], "note");
  EXPECT_TRUE(textShown(note,
                        "みつけた くるぽんは\nここで みられますよ！\n"
                        "ざいりょうを わすれた\nときにも べんりです！"));
  EXPECT_EQ(countAsset(note, "image/note/1/normal.png"), 1);
  EXPECT_EQ(countAsset(note, "image/note/1/sname.png"), 1);
  EXPECT_EQ(countAsset(note, "image/note/new.png"), 1);

  const json detail = r.json("detail.json");
  EXPECT_EQ(countAsset(detail, "image/note/com_base.png"), 1);
  EXPECT_EQ(countAsset(detail, "image/note/1/text_n.png"), 1);
  EXPECT_EQ(countAsset(detail, "image/mochitsuki/select/base1.png"), 1);

  EXPECT_EQ(countAsset(r.json("index.json"), "image/note/new.png"), 0);
  EXPECT_EQ(r.json("grill.json")["game"]["state"], "yaki");
  const json flags = r.json("data/flags");
  EXPECT_EQ(flags[4], true);   // the notebook's talk has been shown
  EXPECT_EQ(flags[60], true);  // entry 1 has been opened
}

}  // namespace
}  // namespace kp
