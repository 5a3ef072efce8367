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
