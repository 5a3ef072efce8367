// The player's settings: kept in a file of their own and read back; a damaged file is set aside
// and only the settings start again; mute is taken over from the window settings of earlier
// versions; the driver's dump shows them.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include "data/disk_fakes.h"
#include "data/test_files.h"
#include "platform/window_settings.h"
#include "support/run_driver.h"

namespace kp::platform {
namespace {

using kp::testing::LogLines;

TEST(SettingsTest, EveryChangeIsWrittenAtOnceAndReadBack) {
  MemFiles files;
  SettingsStore store(files);
  store.load();
  EXPECT_EQ(store.get(), Settings{});
  EXPECT_FALSE(files.exists(Dir::documents, kSettingsFile));  // nothing to keep yet
  EXPECT_FALSE(store.notifies(NoticeKind::best));             // off until the player turns them on
  std::vector<Settings> told;
  store.listen([&](const Settings& s) { told.push_back(s); });

  EXPECT_TRUE(store.setMusic(3));
  EXPECT_TRUE(store.setEffects(99));  // clamped to full, as it was: nothing told
  EXPECT_TRUE(store.setMuted(true));
  EXPECT_TRUE(store.setNotifications(true));
  EXPECT_TRUE(store.setNotify(NoticeKind::soldOut, false));
  EXPECT_TRUE(store.setReportOnReturn(false));
  EXPECT_TRUE(store.setMusic(3));  // no change, nothing told
  EXPECT_EQ(told.size(), 5u);
  EXPECT_EQ(store.effectsSteps(), Settings::kVolumeSteps);
  EXPECT_TRUE(store.notifies(NoticeKind::best));
  EXPECT_FALSE(store.notifies(NoticeKind::soldOut));
  EXPECT_EQ(store.get().musicLevel(), 0.0f);  // muted

  SettingsStore again(files);
  again.load();
  EXPECT_EQ(again.get(), store.get());
  EXPECT_EQ(again.musicSteps(), 3);
  EXPECT_FALSE(again.reportOnReturn());
  EXPECT_GE(Settings::kVolumeSteps, 5);
}

// In the window the file is written on a thread of its own: a change never waits on the disk, of
// changes faster than the disk only the latest is written, and a failed write is told next time.
TEST(SettingsTest, InTheBackgroundAChangeNeverWaitsAndTheLatestLands) {
  kp::testing::GateFiles files;
  std::vector<std::string> lines;
  SettingsStore store(files, [&](std::string_view l) { lines.emplace_back(l); });
  store.load();
  store.writeInBackground();
  files.hold();
  EXPECT_TRUE(store.setMusic(9));
  files.waitUntilHeld();  // the writer stands at the gate with the first change
  for (int n = 8; n >= 2; --n) EXPECT_TRUE(store.setMusic(n));
  EXPECT_TRUE(store.setMuted(true));
  EXPECT_EQ(store.musicSteps(), 2);  // the game sees every change at once
  EXPECT_FALSE(files.file(kSettingsFile));
  files.release();
  store.flush();
  SettingsStore again(files);
  again.load();
  EXPECT_EQ(again.get(), store.get());
  // The first write and the latest: the steps between were never written.
  EXPECT_EQ(files.renamed().size(), 2u);

  files.refuse(true);
  EXPECT_TRUE(store.setEffects(3));
  store.flush();
  EXPECT_FALSE(store.setEffects(4));  // the write before failed
  store.flush();
  EXPECT_EQ(lines.size(), 2u);
  files.refuse(false);
  EXPECT_FALSE(store.setEffects(5));
  store.flush();
  EXPECT_TRUE(store.setEffects(5));  // nothing changed, nothing to write
  again.load();
  EXPECT_EQ(again.effectsSteps(), 5);
}

TEST(SettingsTest, ADamagedFileIsKeptAsBadAndOnlyTheSettingsStartAgain) {
  const std::string good = formatSettings([] {
    Settings s;
    s.music = 4;
    s.muted = true;
    return s;
  }());
  struct Case {
    const char* what;
    std::string text;
    bool kept;  // a .bad copy, byte for byte
    int music;  // what loads
    bool muted;
  };
  const Case cases[] = {
      {"as written", good, false, 4, true},
      {"empty", "", true, Settings::kVolumeSteps, false},
      {"not JSON", "{\"music\": 4,", true, Settings::kVolumeSteps, false},
      {"an array", "[4, true]", true, Settings::kVolumeSteps, false},
      {"binary", std::string("\xff\xfe\0\x01", 4), true, Settings::kVolumeSteps, false},
      {"a volume out of range", R"({"music": 99, "muted": true})", true, Settings::kVolumeSteps,
       true},
      {"a flag of the wrong type", R"({"music": 4, "muted": "yes"})", true, 4, false},
      {"a volume as a fraction", R"({"music": 2.5, "muted": true})", true, Settings::kVolumeSteps,
       true},
  };
  for (const Case& c : cases) {
    MemFiles files;
    files.docs["player"] = "{\"money\": 5}";
    files.docs[kSettingsFile] = c.text;
    LogLines log;
    SettingsStore store(files, log.sink());
    store.load();
    EXPECT_EQ(store.musicSteps(), c.music) << c.what;
    EXPECT_EQ(store.muted(), c.muted) << c.what;
    EXPECT_EQ(files.docs.count("settings.json.bad"), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(log.lines.size(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(files.docs.at("player"), "{\"money\": 5}") << c.what;
    if (!c.kept) continue;
    EXPECT_EQ(files.docs.at("settings.json.bad"), c.text) << c.what;
    EXPECT_EQ(log.count("the original kept as settings.json.bad"), 1) << c.what;
    // What loads is written at once, so the next start finds nothing to repair.
    LogLines next;
    SettingsStore again(files, next.sink());
    again.load();
    EXPECT_EQ(again.get(), store.get()) << c.what;
    EXPECT_TRUE(next.lines.empty()) << c.what;
  }
}

TEST(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  MemFiles inner;
  inner.docs[kSettingsFile] = R"({"music": 2})";
  kp::testing::ReadOnlySwitch files(inner);
  files.unreadable.insert(kSettingsFile);
  LogLines log;
  SettingsStore store(files, log.sink());
  store.load();
  EXPECT_EQ(log.count("unreadable"), 1);
  EXPECT_FALSE(store.setMusic(7));
  EXPECT_EQ(inner.docs.at(kSettingsFile), R"({"music": 2})");
}

TEST(SettingsTest, MuteIsTakenOverFromTheWindowSettingsOfAnEarlierVersion) {
  MemFiles files;
  files.docs[kWindowSettingsFile] = "window 10 20 640 960\nfullscreen 0\nmuted 1\n";
  SettingsStore store(files);
  store.load();
  EXPECT_TRUE(store.muted());
  EXPECT_TRUE(files.exists(Dir::documents, kSettingsFile));
  // From then on the settings hold it, whatever the old line says.
  ASSERT_TRUE(store.setMuted(false));
  SettingsStore again(files);
  again.load();
  EXPECT_FALSE(again.muted());
  EXPECT_TRUE(loadWindowSettings(files).place.has_value());
}

TEST(SettingsTest, TheDriverDumpShowsTheSettings) {
  test::DriverRun run("settings");
  std::ofstream(run.dir / "data" / kSettingsFile) << R"({"music": 2, "muted": true})";
  ASSERT_EQ(run.run("frames 1\ndump $D/d.json\nquit\n"), 0) << run.text("stderr.txt");
  const auto s = run.json("d.json")["settings"];
  EXPECT_EQ(s["music"], 2);
  EXPECT_EQ(s["muted"], true);
  EXPECT_EQ(s["steps"], Settings::kVolumeSteps);
  EXPECT_EQ(s["notify"]["request"], true);
}

}  // namespace
}  // namespace kp::platform
