// A new player's first minute through the real game: logo, title, the prologue, the pounding.
#include <gtest/gtest.h>

#include "support/run_driver.h"

namespace kp {
namespace {

// Compares the whole asset path, so a false result says that no image entry in the dump has
// exactly this path.
bool shows(const nlohmann::json& dump, const std::string& asset) {
  for (const auto& i : dump["images"]) {
    if (i["asset"] == asset) return true;
  }
  return false;
}

// Joins the texts with a bar after each one, so a search cannot match across the end of one text
// and the start of the next.
std::string textsOf(const nlohmann::json& dump) {
  std::string all;
  for (const auto& t : dump["texts"]) all += t["text"].get<std::string>() + "|";
  return all;
}

TEST(StoryDriver, ANewPlayerTapsThroughThePrologueIntoThePounding) {
  test::DriverRun r("story-prologue");
  std::string script =
      "frames 90\n"  // logo, then the title
      "dump $D/title.json\n"
      "tap 100 200\n"
      "wait 600\n"
      "dump $D/first.json\n"
      "shot $D/first.png\n";
  // A touch while the line still fades in does nothing; the next one, later, goes on.
  script += "touch began 100 200\nframes 1\ndump $D/second.json\nframes 3\ntouch began 100 200\n";
  // The second touch comes four frames, about 67 ms, after the first, while the line is still
  // fading in. The wait that follows lets the fade finish, or the next tap would be lost too.
  script += "frames 2\ndump $D/early.json\nwait 600\n";
  for (int i = 0; i < 7; ++i) script += "tap 100 200\nwait 600\n";
  script += "dump $D/last.json\ntap 100 200\nwait 600\ndump $D/game.json\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  EXPECT_EQ(r.json("title.json")["scene"], "mode_top");
  const auto first = r.json("first.json");
  EXPECT_EQ(first["scene"], "mode_mission");
  EXPECT_NE(textsOf(first).find("はじめまして！"), std::string::npos);
  EXPECT_TRUE(shows(first, "image/onegai/fuki1.png"));
  EXPECT_TRUE(shows(first, "image/ui/navi/navi_ss.png"));
  EXPECT_FALSE(shows(first, "image/onegai/fuki2.png")) << "nobody visits in the prologue";
  EXPECT_TRUE(r.exists("first.png"));

  EXPECT_NE(textsOf(r.json("second.json")).find("デローゼ"), std::string::npos);
  EXPECT_NE(textsOf(r.json("early.json")).find("デローゼ"), std::string::npos)
      << "the touch during the fade-in must not advance";
  EXPECT_NE(textsOf(r.json("last.json")).find("おもちをついて"), std::string::npos);

  const auto game = r.json("game.json");
  EXPECT_EQ(game["scene"], "mode_game");
  EXPECT_EQ(game["game"]["state"], "mochitsuki");
  EXPECT_NE(r.text("stderr.txt").find("story: [0, 0] ends, the game opens on mochitsuki"),
            std::string::npos);
}

}  // namespace
}  // namespace kp
