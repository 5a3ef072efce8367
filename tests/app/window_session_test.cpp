// The window's play on real clocks: the game follows the time that really passes, whatever the
// frame rate, and a recording of it replays exactly with the driver.
#include "app/window_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/driver.h"
#include "app/headless_backend.h"
#include "data/test_files.h"
#include "support/comma_locale.h"
#include "support/dump_query.h"

namespace kp {
namespace {

using test::countAsset;
using test::textShown;

using nlohmann::json;

// Real clocks moved by hand: each tick is one frame of a display running at `fps`.
class FakeRealTime : public platform::RealTime {
 public:
  FakeRealTime(std::int64_t wall, int fps) : wallAtStart_(wall), fps_(fps) {}
  std::int64_t wallSeconds() const override { return wallAtStart_ + us_ / 1000000; }
  std::int64_t monotonicUs() const override { return us_; }
  void tick() {
    ++frames_;
    us_ = frames_ * 1000000 / fps_;
  }
  // The machine sleeps without telling anyone: both clocks move on.
  void sleep(std::int64_t seconds) { wallAtStart_ += seconds; }

 private:
  std::int64_t wallAtStart_;
  int fps_;
  std::int64_t frames_ = 0;
  std::int64_t us_ = 0;
};

struct Game {
  explicit Game(const std::filesystem::path& data) : host(options(data), backend, data) {
    backend.useClock(&host.clock());
    host.start();
  }
  static Options options(const std::filesystem::path& data) {
    Options o;
    o.dataDir = data.string();
    return o;
  }
  void play(const std::string& script) {
    Driver driver(host);
    std::istringstream in(script);
    ASSERT_EQ(driver.run(in), 0);
  }
  HeadlessBackend backend{KP_DEFAULT_ASSETS, 1};
  GameHost host;
};

// A save past the tutorial with ten seeds of kind 1, then the grill with one placed.
void placeOneSeed(Game& game, const std::filesystem::path& data) {
  game.play("wait 500\n");
  game.host.quit();
  std::ifstream in(data / "player");
  json player = json::parse(in);
  player["state"] = 3;
  std::ofstream(data / "player") << player.dump();
  std::ofstream(data / "moto") << R"({"1":{"type":1,"num":10}})";
  game.host.start();
  game.play(
      "wait 2500\ntap 160 300\nwait 1500\ntap 290 400\nwait 400\npress bt_w2_1\n"
      "tap 300 280\nwait 300\n");
}

TEST(WindowSessionTest, ASeedCooksOnTheWallClockAtThirtyFramesASecond) {
  testing::TempDir dir;
  Game game(dir.path());
  placeOneSeed(game, dir.path());
  ASSERT_EQ(countAsset(game.host.dump(), "image/kurupon/kurupon/put_ss.png"), 1);

  FakeRealTime time(game.host.clock().wallSeconds(), 30);
  platform::ScriptRecorder recorder;
  WindowSession session(game.host, time, recorder);
  auto seconds = [&](int s) {
    for (int i = 0; i < s * 30; ++i) {
      time.tick();
      session.frame();
    }
  };
  // As on the frame-locked clocks: good after 20 s and at its best after 40 s, though only
  // half as many frames ran.
  seconds(20);
  const json good = game.host.dump();
  EXPECT_EQ(countAsset(good, "image/kurupon/kurupon/good_ss.png") +
                countAsset(good, "image/kurupon/kurupon/good_tap_ss.png") +
                countAsset(good, "image/kurupon/kurupon/good_rand_ss.png"),
            1);
  seconds(20);
  EXPECT_EQ(countAsset(game.host.dump(), "image/kurupon/kurupon/best_ss_1.png"), 1);
  // An hour asleep with no event at all still burns it by the next frames.
  time.sleep(3600);
  seconds(2);
  EXPECT_EQ(countAsset(game.host.dump(), "image/kurupon_com/koge.png"), 1);
}

// Plays a session on real clocks at 45 frames a second, recording it, then replays the recording
// with the driver: the two end the same.
void expectTheRecordingReplaysExactly() {
  testing::TempDir played, replayed;
  const auto script = played.path() / "session.txt";
  json live;
  {
    Game game(played.path() / "data");
    FakeRealTime time(game.host.clock().wallSeconds(), 45);
    platform::ScriptRecorder recorder;
    ASSERT_TRUE(recorder.open(script.string(), "test"));
    WindowSession session(game.host, time, recorder);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        time.tick();
        session.frame();
      }
    };
    using T = platform::InputEvent::Type;
    frames(170);
    session.deliver({T::touch, {platform::TouchPhase::began, 160, 300}});
    session.deliver({T::touch, {platform::TouchPhase::ended, 160, 300}});
    frames(7);
    session.deliver({T::suspend, {}});
    time.sleep(5000);
    session.deliver({T::resume, {}});
    frames(50);
    live = game.host.dump();
    recorder.finish();
  }
  std::filesystem::create_directories(replayed.path() / "data");
  Game replay(replayed.path() / "data");
  replay.play(testing::readText(script));
  const json again = replay.host.dump();
  EXPECT_EQ(again["clock"], live["clock"]);
  EXPECT_EQ(again["timer_ms"], live["timer_ms"]);
  EXPECT_EQ(again["frame"], live["frame"]);
  EXPECT_EQ(again["scene"], live["scene"]);
  EXPECT_EQ(again["images"], live["images"]);
  EXPECT_EQ(again["buttons"], live["buttons"]);
  // Nothing of the 5000 s away ran on the timer.
  EXPECT_LT(live["timer_ms"].get<double>(), 6000);
  EXPECT_GE(live["clock"].get<std::int64_t>(), Options{}.clock + 5005);
}

// The window's session on its real clocks, recorded.
struct Played {
  explicit Played(Game& game, int fps = 45)
      : time(game.host.clock().wallSeconds(), fps), session(game.host, time, recorder) {}
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      time.tick();
      session.frame();
    }
  }
  void tap(platform::Point at) {
    using T = platform::InputEvent::Type;
    session.deliver({T::touch, {platform::TouchPhase::began, at.x, at.y}});
    session.deliver({T::touch, {platform::TouchPhase::ended, at.x, at.y}});
  }
  void key(platform::InputEvent::Type key) { session.deliver({key, {}}); }
  FakeRealTime time;
  platform::ScriptRecorder recorder;
  WindowSession session;
};

// Where a text is drawn (its centre), failing the test when it is not.
platform::Point textAt(const json& dump, const std::string& text) {
  for (const auto& t : dump["texts"])
    if (t["text"] == text) return {t["x"].get<float>(), t["y"].get<float>()};
  ADD_FAILURE() << "no text " << text << " on the screen";
  return {-100, -100};
}

float widthOf(const json& dump, const std::string& asset) {
  for (const auto& i : dump["images"])
    if (i["asset"] == asset) return i["w"].get<float>();
  return -1;
}

// In the window an alert is drawn over the game, which goes on running behind it: frames, the
// timer and the title's turning label go on. Touches begun on it are its own, Enter picks its
// first button and Escape its last, and neither reaches the game.
TEST(WindowSessionTest, AnAlertLetsTheGameRunAndTakesTheInputMeantForIt) {
  testing::TempDir dir;
  Game game(dir.path());
  Played p(game);
  p.frames(150);
  ASSERT_EQ(game.host.dump()["scene"], "mode_top");
  std::vector<int> answers;
  const platform::Scope scope;
  auto ask = [&] {
    game.host.platform().alerts->show("お知らせ", "だいじょうぶ？", {"はい", "いいえ"}, scope,
                                      [&](int b) { answers.push_back(b); });
  };
  ask();
  EXPECT_FALSE(textShown(game.host.dump(), "はい"));  // at the next frame, not in show()
  p.frames(1);
  const json open = game.host.dump();
  ASSERT_TRUE(textShown(open, "はい"));
  // The label turns after 20 s on the title: it does so behind the dialog.
  p.frames(45 * 22);
  const json later = game.host.dump();
  EXPECT_EQ(later["frame"].get<int>(), open["frame"].get<int>() + 45 * 22);
  EXPECT_GT(later["timer_ms"].get<double>(), open["timer_ms"].get<double>() + 21000);
  EXPECT_NE(widthOf(later, "image/ui/start.png"), widthOf(open, "image/ui/start.png"));
  ASSERT_EQ(later["alerts"].size(), 1u);

  // A tap on the title beside the buttons starts nothing; Escape picks いいえ, not the back key.
  p.tap({160, 440});
  p.frames(60);
  EXPECT_EQ(game.host.dump()["scene"], "mode_top");
  EXPECT_TRUE(answers.empty());
  p.key(platform::InputEvent::Type::backKey);
  EXPECT_EQ(answers, std::vector<int>{2});
  ask();
  p.frames(1);
  p.key(platform::InputEvent::Type::enterKey);
  EXPECT_EQ(answers, (std::vector<int>{2, 1}));
  ask();
  p.frames(1);
  p.tap(textAt(game.host.dump(), "いいえ"));
  EXPECT_EQ(answers, (std::vector<int>{2, 1, 2}));
  EXPECT_TRUE(game.host.dump()["alerts"].empty());
  // With none left, the same tap on the title is the game's again.
  p.tap({160, 440});
  p.frames(60);
  EXPECT_EQ(game.host.dump()["scene"], "mode_mission");
}

// A returning player's save: past the tutorial and the shop's first talk.
void returningPlayer(const std::filesystem::path& data) {
  {
    Game first(data);
    first.play("wait 500\n");
    first.host.quit();
  }
  json player = json::parse(testing::readText(data / "player"));
  player["state"] = 3;
  std::ofstream(data / "player") << player.dump();
  json flags = json::parse(testing::readText(data / "flags"));
  flags[3] = true;
  std::ofstream(data / "flags") << flags.dump();
}

// A session in the window that buys through the test store's dialog and answers the alerts that
// tell the outcome, one with a tap and one with Enter, replays to the same end with the driver.
TEST(WindowSessionTest, ARecordingOfAlertsAnsweredInTheWindowReplays) {
  testing::TempDir played, replayed;
  returningPlayer(played.path());
  returningPlayer(replayed.path());
  const auto script = played.path() / "session.txt";
  json live;
  {
    Game game(played.path());
    Played p(game);
    ASSERT_TRUE(p.recorder.open(script.string(), "test"));
    // To the shop's koban packs, then the 6-koban pack.
    p.frames(120);
    p.tap({160, 300});
    p.frames(70);
    p.tap({260, 465});
    p.frames(45);
    p.tap({160, 165});
    p.frames(10);
    ASSERT_TRUE(game.host.dump()["store"]["dialog"]);
    p.tap(textAt(game.host.dump(), "キャンセル"));
    p.frames(10);
    const json cancelled = game.host.dump();
    ASSERT_EQ(cancelled["alerts"].size(), 1u);
    EXPECT_EQ(cancelled["alerts"][0]["title"], "購入キャンセル");
    p.tap(textAt(cancelled, "ＯＫ"));
    EXPECT_TRUE(game.host.dump()["alerts"].empty());
    p.frames(10);
    // The shade is gone: the pack takes the touch again, and this time it is bought.
    p.tap({160, 165});
    p.frames(10);
    p.tap(textAt(game.host.dump(), "購入する"));
    p.frames(20);
    ASSERT_EQ(game.host.dump()["alerts"].size(), 1u);
    p.key(platform::InputEvent::Type::enterKey);
    p.frames(30);
    live = game.host.dump();
    p.recorder.finish();
  }
  EXPECT_TRUE(live["alerts"].empty());
  EXPECT_EQ(json::parse(testing::readText(played.path() / "player"))["koban"], 6);
  // Each answer is in the recording in the driver's own words.
  const std::string recorded = testing::readText(script);
  EXPECT_NE(recorded.find("\nalert 1\n"), std::string::npos) << recorded;

  Game replay(replayed.path());
  replay.play(recorded);
  const json again = replay.host.dump();
  for (const char* key : {"frame", "timer_ms", "alerts", "store", "images", "texts"})
    EXPECT_EQ(again[key], live[key]) << key;
  replay.host.flushSaves();
  EXPECT_EQ(json::parse(testing::readText(replayed.path() / "player"))["koban"], 6);
}

TEST(WindowSessionTest, ARecordingReplaysTheRealClocksExactly) {
  expectTheRecordingReplaysExactly();
}

// Where GTK has set a player's comma-decimal locale, the recording still writes "16.7" and the
// driver still reads it as 16.7 ms, not 16.
TEST(WindowSessionTest, ARecordingReplaysExactlyUnderACommaLocale) {
  const test::CommaLocale comma;
  if (!comma.ok()) GTEST_SKIP() << "no de_DE.UTF-8 locale can be made here (localedef)";
  expectTheRecordingReplaysExactly();
}

}  // namespace
}  // namespace kp
