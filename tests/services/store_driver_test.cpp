// Koban purchases played through the headless driver across kills: whatever moment a kill
// picks between the store's answer and the finish of its transaction, the pack is credited
// exactly once over the following starts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;

// From the title to the shop's koban packs; pack 2 (6 koban) is at 160, 165.
constexpr const char* kToPacks = "wait 2500\ntap 160 300\nwait 1500\ntap 260 465\nwait 1000\n";

// A returning player past the tutorial and the shop's first talk.
void returningPlayer(test::DriverRun& r) {
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 3;
  std::ofstream(r.dir / "data/player") << player.dump();
  json flags = r.json("data/flags");
  flags[3] = true;
  std::ofstream(r.dir / "data/flags") << flags.dump();
}

int unfinished(const json& dump) {
  return static_cast<int>(dump["store"]["unfinished"].size());
}

TEST(StoreDriver, AKillBetweenTheAnswerAndTheCreditOrTheCreditAndTheFinishCreditsOnce) {
  struct Case {
    const char* name;
    const char* afterAnswer;  // what runs between the store's answer and the kill
    int kobanAfterKill;
  };
  for (const Case& c : {Case{"before-credit", "", 0}, Case{"before-finish", "frames 1\n", 6}}) {
    SCOPED_TRACE(c.name);
    test::DriverRun r(std::string("store-") + c.name);
    returningPlayer(r);
    ASSERT_EQ(r.run(std::string(kToPacks) +
                    "tap 160 165\nwait 100\n"
                    "dump $D/asked.json\n"
                    "store purchased\n" +
                    c.afterAnswer + "kill\n"),
              0)
        << r.text("stderr.txt");
    const json asked = r.json("asked.json");
    EXPECT_EQ(asked["store"]["pending"], "jp.kurupon.koban6");
    EXPECT_TRUE(asked["store"]["dialog"]);
    EXPECT_EQ(r.json("data/player")["koban"], c.kobanAfterKill);
    EXPECT_EQ(r.json("data/credited").size(), c.kobanAfterKill > 0 ? 1u : 0u);

    // The next start: the transaction comes again, is credited if it was not, and is finished
    // at a frame once the credit is on disk (which a suspend makes sure of).
    const std::string settle = "wait 1000\nsuspend\nresume\nframes 2\n";
    ASSERT_EQ(
        r.run(settle + "dump $D/start.json\nrestart\n" + settle + "dump $D/again.json\nquit\n"), 0)
        << r.text("stderr.txt");
    const json start = r.json("start.json");
    EXPECT_EQ(unfinished(start), 0);
    EXPECT_EQ(unfinished(r.json("again.json")), 0);
    const bool told = !start["alerts"].empty();
    EXPECT_EQ(told, c.kobanAfterKill == 0);  // only a credit made now is told now
    if (told) {
      EXPECT_EQ(start["alerts"][0]["message"], "小判6枚を購入しました");
    }
    EXPECT_EQ(r.json("data/player")["koban"], 6);
    EXPECT_EQ(r.json("data/credited").size(), 1u);
  }
}

TEST(StoreDriver, ForbiddenPurchasesShowTheFailureAndTheNoticeAndCancelledOnesCreditNothing) {
  test::DriverRun r("store-forbid");
  returningPlayer(r);
  ASSERT_EQ(r.run(std::string(kToPacks) +
                  "store forbid\n"
                  "tap 160 165\nframes 2\n"
                  "dump $D/failed.json\nalert 1\nframes 1\ndump $D/notice.json\nalert 1\n"
                  "store allow\n"
                  "tap 160 165\nframes 2\nstore cancelled\nframes 2\ndump $D/cancelled.json\n"
                  "alert 1\nframes 1\ndump $D/after.json\nquit\n"),
            0)
      << r.text("stderr.txt");
  const json failed = r.json("failed.json");
  EXPECT_EQ(failed["store"]["pending"], nullptr);
  EXPECT_EQ(failed["alerts"][0]["title"], "購入処理失敗");
  EXPECT_EQ(r.json("notice.json")["alerts"][0]["title"], "お知らせ");
  EXPECT_EQ(r.json("cancelled.json")["alerts"][0]["title"], "購入キャンセル");
  EXPECT_TRUE(r.json("after.json")["alerts"].empty());
  EXPECT_EQ(r.json("data/player")["koban"], 0);
}

}  // namespace
}  // namespace kp
