// The settings page played through the headless driver: its controls pressed by identifier, what
// they change kept across a restart and heard by the mixer, and the save carried out to a file
// and back through the page with the driver answering the file chooser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/dump_query.h"
#include "support/run_driver.h"

namespace kp {
namespace {

using nlohmann::json;
using test::textShown;

// Ends in a newline so that commands can be appended directly. It starts from a driver that has
// just begun, which is why a script repeats it after `restart`.
constexpr const char* kToPage = "wait 2500\npress bt_title_settings\nwait 600\n";

// A first start, then the player moved past the tutorial with some money.
void playedSave(test::DriverRun& r, int money) {
  // This run exists to make the game write its own data/player. Only two fields are replaced
  // below, so the rest stays as a real first start leaves it.
  ASSERT_EQ(r.run("wait 500\nquit\n"), 0) << r.text("stderr.txt");
  json player = r.json("data/player");
  player["state"] = 3;
  player["money"] = money;
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // next run reads the file.
  std::ofstream(r.dir / "data/player") << player.dump();
}

// Binary mode keeps the bytes unchanged for the exact comparisons below. A file that can't be
// opened gives an empty string rather than an error.
std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SettingsPageDriver, ControlsChangeTheSettingsTheMixerAndSurviveARestart) {
  test::DriverRun r("settings-page");
  // The effects dump directly follows the effects step, before any other press can add its own
  // sound. Mute is pressed twice so that the restart begins from the same settings as
  // changed.json, which the last comparison relies on.
  const std::string script = std::string(kToPage) +
                             "dump $D/open.json\n"
                             "press bt_set_music_down\npress bt_set_music_down\n"
                             "press bt_set_effects_down\n"
                             "dump $D/effects.json\n"
                             "press bt_set_notify\npress bt_set_kind_burning\n"
                             "press bt_set_report\n"
                             "wait 100\n"
                             "dump $D/changed.json\n"
                             "press bt_set_mute\n"
                             "dump $D/muted.json\n"
                             "press bt_set_mute\n"
                             "press bt_set_back\nwait 600\n"
                             "dump $D/title.json\n"
                             "restart\n" +
                             kToPage + "dump $D/again.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");

  const json open = r.json("open.json");
  EXPECT_EQ(open["scene"], "mode_settings");
  // Both volumes start at 10, so 10 + 10 pips are lit.
  EXPECT_EQ(test::countAsset(open, "image/settings/pip_on.png"), 20);
  EXPECT_TRUE(textShown(open, "おとの 大きさや おしらせは\nここで かえられますよ。"));

  // Each effects step plays a sound at the new level; the music follows at once.
  const json effects = r.json("effects.json");
  // A step is a tenth: one press takes effects from 10 to 9, heard as 0.9, and two take music from
  // 10 to 8, heard as 0.8.
  EXPECT_FLOAT_EQ(effects["audio"]["effects"].get<float>(), 0.9f);
  EXPECT_FLOAT_EQ(effects["audio"]["music"].get<float>(), 0.8f);
  bool heardAtNewLevel = false;
  for (const auto& c : effects["audio"]["channels"]) {
    // One matching channel is enough, so other sounds still listed, or the same one at an earlier
    // level, don't fail the test.
    if (c["asset"] == "sound/select.wav" && std::abs(c["heard"].get<float>() - 0.9f) < 1e-4)
      heardAtNewLevel = true;
  }
  EXPECT_TRUE(heardAtNewLevel) << effects["audio"].dump();

  const json changed = r.json("changed.json")["settings"];
  EXPECT_EQ(changed["music"], 8);
  EXPECT_EQ(changed["effects"], 9);
  // Each switch was pressed once, so these values also fix the defaults: notifications start off,
  // while burning and the report start on. `best` was not pressed and must keep its value.
  EXPECT_EQ(changed["notifications"], true);
  EXPECT_EQ(changed["notify"]["burning"], false);
  EXPECT_EQ(changed["notify"]["best"], true);
  EXPECT_EQ(changed["reportOnReturn"], false);
  // 8 music pips and 9 effects pips.
  EXPECT_EQ(test::countAsset(r.json("changed.json"), "image/settings/pip_on.png"), 17);

  const json muted = r.json("muted.json");
  // Mute brings both mixer levels to zero but must not overwrite the stored ones: after the second
  // press, music is back at 0.8 in again.json.
  EXPECT_EQ(muted["settings"]["muted"], true);
  EXPECT_FLOAT_EQ(muted["audio"]["music"].get<float>(), 0.0f);
  EXPECT_FLOAT_EQ(muted["audio"]["effects"].get<float>(), 0.0f);

  EXPECT_EQ(r.json("title.json")["scene"], "mode_top");
  const json again = r.json("again.json");
  // Comparing the whole object catches a setting that is lost in the restart even if no line here
  // names it.
  EXPECT_EQ(again["settings"], r.json("changed.json")["settings"]);
  EXPECT_FLOAT_EQ(again["audio"]["music"].get<float>(), 0.8f);
  EXPECT_EQ(test::countAsset(again, "image/settings/pip_on.png"), 17);
  EXPECT_EQ(r.json("data/settings.json")["music"], 8);
}

// The visit to bt06 puts the game in its help state before the settings open, so coming back to
// `help` shows that the page returns to what it covered and not to the title.
TEST(SettingsPageDriver, FromTheHomePageAndBackToTheStateItLayOver) {
  test::DriverRun r("settings-home");
  playedSave(r, 100);
  const std::string script =
      "wait 2500\ntap 160 300\nwait 1500\n"
      "press bt_top_page\nwait 500\n"
      "dump $D/home.json\n"
      "press bt06\nwait 600\n"
      "press bt_top_page\nwait 500\n"
      "press bt_top_settings\nwait 600\n"
      "dump $D/page.json\n"
      "press bt_set_back\nwait 600\n"
      "dump $D/back.json\nquit\n";
  ASSERT_EQ(r.run(script), 0) << r.text("stderr.txt");
  const json home = r.json("home.json");
  bool found = false;
  for (const auto& b : home["buttons"]) {
    if (b["id"] != "bt_top_settings") continue;
    found = true;
    // Clear of the close button and of the large buttons below.
    EXPECT_LT(b["x"].get<float>() + b["w"].get<float>() / 2, 160);
    // x and y are the button's centre, so half the size is added to reach its edge. The limit is
    // 96 - 48.5 = 47.5.
    EXPECT_LT(b["y"].get<float>() + b["h"].get<float>() / 2, 0.2f * 480 - 97.0f / 2);
  }
  // Without this, a missing button would pass, since the loop would have checked nothing.
  EXPECT_TRUE(found);
  EXPECT_EQ(r.json("page.json")["scene"], "mode_settings");
  const json back = r.json("back.json");
  EXPECT_EQ(back["scene"], "mode_game");
  EXPECT_EQ(back["game"]["state"], "help");
}

TEST(SettingsPageDriver, ExportAndImportThroughThePageWithTheChooserAnswered) {
  // The save to carry: exported through the page, byte for byte what `export` writes.
  test::DriverRun from("settings-export");
  playedSave(from, 4321);
  // `export` runs in the same session as the page's export, so both files describe the same save
  // and can be compared byte for byte.
  const std::string exportScript = std::string(kToPage) +
                                   "press bt_set_export\n"
                                   "dump $D/asked.json\n"
                                   "choose $D/carried.json\n"
                                   "frames 2\n"
                                   "dump $D/exported.json\n"
                                   "export $D/reference.json\nquit\n";
  ASSERT_EQ(from.run(exportScript), 0) << from.text("stderr.txt");
  EXPECT_EQ(from.json("asked.json")["chooser"]["kind"], "save");
  EXPECT_EQ(from.json("asked.json")["chooser"]["name"], "kurupon-save.json");
  EXPECT_TRUE(from.json("exported.json")["chooser"].is_null());
  EXPECT_TRUE(textShown(from.json("exported.json"),
                        "セーブを かきだしました！\nだいじに とっておいてくださいね。"));
  const std::string carried = fileText(from.dir / "carried.json");
  // Two unreadable files would both be empty and compare equal, so this must come before the
  // comparison.
  ASSERT_FALSE(carried.empty());
  EXPECT_EQ(carried, fileText(from.dir / "reference.json"));

  // Into a new player's game: a damaged file is refused and changes nothing, a cancel neither,
  // then the carried one replaces the save after the player's yes.
  test::DriverRun to("settings-import");
  ASSERT_EQ(to.run("wait 500\nquit\n"), 0);
  std::filesystem::copy_file(from.dir / "carried.json", to.dir / "carried.json");
  std::string damaged = carried;
  // Turns 4321 into 9321. The length and the form of the file stay the same, so only a check of
  // its contents can tell that it was changed. The money set by playedSave must appear in the
  // export as plain digits.
  damaged[damaged.find("4321")] = '9';
  std::ofstream(to.dir / "damaged.json", std::ios::binary) << damaged;
  const std::string before = fileText(to.dir / "data/player");
  // One run goes through all three ways of not importing: a damaged file, a cancelled chooser, and
  // a good file answered with no.
  const std::string refuseScript = std::string(kToPage) +
                                   "press bt_set_import\n"
                                   "dump $D/picking.json\n"
                                   "choose $D/damaged.json\nframes 2\n"
                                   "dump $D/refused.json\n"
                                   "press bt_set_import\nchoose cancel\nframes 2\n"
                                   "press bt_set_import\nchoose $D/carried.json\nframes 2\n"
                                   "dump $D/question.json\n"
                                   "press bt_set_no\nframes 2\nquit\n";
  ASSERT_EQ(to.run(refuseScript), 0) << to.text("stderr.txt");
  EXPECT_EQ(to.json("picking.json")["chooser"]["kind"], "open");
  const json refused = to.json("refused.json");
  EXPECT_EQ(refused["scene"], "mode_settings");
  EXPECT_TRUE(
      textShown(refused, "セーブファイルが こわれています。 いまの データは そのままです。"));
  EXPECT_TRUE(
      textShown(to.json("question.json"),
                "いまの セーブと いれかえますか？\nいまの セーブは\nバックアップに のこします。"));
  // No backup may exist yet, so the one found at the end can only come from the accepted import.
  EXPECT_FALSE(to.exists("data/savedata.backup"));
  // Taken after the whole run, this covers the refusal, the cancel and the no together.
  EXPECT_EQ(fileText(to.dir / "data/player"), before);

  // There is no `restart` here: leaving the settings scene after the yes has to be the import's
  // own doing.
  const std::string importScript = std::string(kToPage) +
                                   "press bt_set_import\nchoose $D/carried.json\nframes 2\n"
                                   "press bt_set_yes\nwait 500\n"
                                   "dump $D/restarted.json\nquit\n";
  ASSERT_EQ(to.run(importScript), 0) << to.text("stderr.txt");
  const json restarted = to.json("restarted.json");
  EXPECT_NE(restarted["scene"], "mode_settings");
  EXPECT_EQ(restarted["import"]["done"], true);
  EXPECT_EQ(to.json("data/player")["money"], 4321);
  EXPECT_EQ(to.json("data/player")["state"], 3);
  // The new player's save, kept beside it.
  EXPECT_NE(fileText(to.dir / "data/savedata.backup").find("kurupon-save"), std::string::npos);
}

}  // namespace
}  // namespace kp
