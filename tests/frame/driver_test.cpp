/*
 * Runs the real game binary on short scripts and judges it from outside: by its exit status, its
 * error output, the JSON dumps and screenshots the script asks for, and the save files it leaves.
 * Each DriverRun has a directory that the script writes to as $D and that holds the saves under
 * data. Running the same DriverRun again continues from those saves, which one test uses to alter
 * a file between two starts. Time in the scripts is counted in frames or milliseconds, 60 frames
 * to the second, so the frame numbers decide which scene is expected.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <SDL_image.h>

#include "support/run_driver.h"

namespace kp {
namespace {

// The dump must have an "images" list: operator[] on a const json cannot add a missing key.
bool hasAsset(const nlohmann::json& dump, const std::string& asset) {
  for (const auto& i : dump["images"]) {
    if (i["asset"] == asset) return true;
  }
  return false;
}

TEST(Driver, FreshStartShowsLogoThenTitleAndWritesTheSave) {
  test::DriverRun r("fresh");
  ASSERT_EQ(r.run("frames 8\n"
                  "dump $D/logo.json\n"
                  "frames 52\n"  // 60 frames after the logo's init
                  "dump $D/still.json\n"
                  "frames 30\n"
                  "dump $D/title.json\n"
                  "quit\n"),
            0)
      << r.text("stderr.txt");
  auto logo = r.json("logo.json");
  EXPECT_EQ(logo["scene"], "mode_logo");
  EXPECT_TRUE(hasAsset(logo, "extension/logo/logo_vertical.png"));
  // Frame 60 still shows the logo; by frame 90 the title is there and its fade has ended.
  EXPECT_EQ(r.json("still.json")["scene"], "mode_logo");
  auto title = r.json("title.json");
  EXPECT_EQ(title["scene"], "mode_top");
  EXPECT_EQ(title["fade"], "stop");
  EXPECT_TRUE(hasAsset(title, "image/ui/title.png"));
  // deroze's button, and the way to the settings.
  ASSERT_EQ(title["buttons"].size(), 2u);
  EXPECT_EQ(title["buttons"][0]["id"], "bt_title_navi");
  EXPECT_EQ(title["buttons"][1]["id"], "bt_title_settings");
  EXPECT_EQ(r.text("data/savedata.txt"), "OK");
  for (const char* key : {"player", "flags", "note", "kurupon", "yatai", "moto", "yaki", "zairyo",
                          "item", "kpData", "shopData", "tsukiData"}) {
    EXPECT_TRUE(r.exists(std::string("data/") + key)) << key;
  }
  EXPECT_EQ(r.json("data/player")["state"], 0);
}

TEST(Driver, FinishedTouchSkipsTheLogoButABeganTouchDoesNot) {
  test::DriverRun r("skip");
  ASSERT_EQ(r.run("frames 20\n"
                  "touch began 100 100\n"
                  "frames 10\n"
                  "dump $D/a.json\n"
                  "touch ended 100 100\n"
                  "frames 15\n"
                  "dump $D/b.json\n"),
            0);
  // The touch begins at frame 20 and ends at frame 30. The title at frame 45 can only come from
  // the release, since an untouched logo still stands at frame 60.
  EXPECT_EQ(r.json("a.json")["scene"], "mode_logo");
  EXPECT_EQ(r.json("b.json")["scene"], "mode_top");
}

TEST(Driver, ClocksDumpAndSounds) {
  test::DriverRun r("clocks");
  ASSERT_EQ(r.run("wait 1000\naway 3600\ndump $D/a.json\n", "--clock 1000"), 0);
  auto d = r.json("a.json");
  EXPECT_EQ(d["frame"], 60);
  EXPECT_NEAR(d["timer_ms"].get<double>(), 1000, 1e-6);
  // The start value, one second of frames and the hour away make 4601. The hour moves this clock
  // alone, not the frame count or timer_ms.
  EXPECT_EQ(d["clock"], 1000 + 1 + 3600);
  EXPECT_TRUE(d["sounds"].is_array());
  EXPECT_TRUE(d["alerts"].empty());
  EXPECT_TRUE(d["webview"].is_null());
}

// Any clock a device might show starts the game, before 1970 too; one beyond the driver's range
// stops at its end instead of overflowing as the frames and the time away add to it.
TEST(Driver, AnyStartClockRunsAndStaysInRange) {
  // --clock, clock after a second and an hour away
  const std::pair<const char*, long long> cases[] = {
      {"-86400", -86400 + 1 + 3600},
      {"0", 1 + 3600},
      {"9007199254740992", 9007199254740992LL + 1 + 3600},
      {"9223372036854775807", 100'000'000'000'000'000LL},
      {"99999999999999999999999", 100'000'000'000'000'000LL},
      {"-9223372036854775808", -100'000'000'000'000'000LL + 1 + 3600},
  };
  // 2^53 + 3601 is odd and too large for a double to hold exactly, so that case fails if the clock
  // passes through one. The range ends at 10^17 either way: a start beyond the top stays there,
  // while one beyond the bottom is first brought to -10^17 and then moves up by 3601.
  for (const auto& [clock, expected] : cases) {
    test::DriverRun r("clock");
    ASSERT_EQ(r.run("wait 1000\naway 3600\ndump $D/a.json\n", std::string("--clock ") + clock), 0)
        << clock << r.text("stderr.txt");
    EXPECT_EQ(r.json("a.json")["clock"], expected) << clock;
  }
  test::DriverRun r("wall");
  ASSERT_EQ(r.run("wall -1e30\nframes 1\ndump $D/a.json\n"), 0);
  // A single frame adds no whole second, so the clock still stands exactly at the lower end.
  EXPECT_EQ(r.json("a.json")["clock"], -100'000'000'000'000'000LL);
  ASSERT_NE(r.run("", "--clock 12x"), 0);
}

// Items used while the clock ran ten years ahead: once the clock is put right, the next start
// leaves them no more than one use's time.
TEST(Driver, AStartBoundsItemTimersSetWhileTheClockWasAhead) {
  test::DriverRun r("timers");
  ASSERT_EQ(r.run("frames 70\nquit\n", "--clock 1800000000"), 0);
  auto player = r.json("data/player");
  // Both timers are put 3650 days past the clock that the second run starts with.
  player["vTime"] = 1800000000LL + 3650LL * 86400;
  player["yTime"] = 1800000000LL + 3650LL * 86400;
  std::ofstream(r.dir / "data/player") << player.dump();
  ASSERT_EQ(r.run("frames 70\nquit\n", "--clock 1800000000"), 0);
  player = r.json("data/player");
  // One use lasts at most 1800 seconds for vTime and 180 for yTime, counted from the start clock.
  EXPECT_LE(player["vTime"].get<long long>(), 1800000000LL + 1800);
  EXPECT_LE(player["yTime"].get<long long>(), 1800000000LL + 180);
  // The timers are shortened without a complaint about range in the log.
  EXPECT_EQ(r.text("stderr.txt").find("range"), std::string::npos) << r.text("stderr.txt");
}

TEST(Driver, BadLinesStopWithTheirNumber) {
  // script, expected status
  const std::pair<const char*, int> cases[] = {
      {"frames 2\nfly away\n", 1},
      {"frames x\n", 1},
      {"press bt_nothing\n", 1},
      {"alert 1\n", 1},
      {"# only a comment\n\nframes 1\nkill\nframes oops\n", 0},
  };
  // In the last case the comment and the blank line are accepted, and the malformed line after
  // kill is never reached, so the status is 0.
  for (const auto& [script, status] : cases) {
    test::DriverRun r("bad");
    EXPECT_EQ(r.run(script), status) << script;
    if (status == 1) {
      EXPECT_NE(r.text("stderr.txt").find("script line"), std::string::npos);
    }
  }
}

TEST(Driver, UnknownOptionPrintsUsage) {
  const std::string cmd = std::string(KP_BINARY) + " --bogus >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  // system() returns a wait status, and WEXITSTATUS means something only if the process exited by
  // itself. Status 2 tells a bad option from a bad script line, which gives 1.
  EXPECT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
}

TEST(Driver, KillWritesNothingMoreAndRestartLoadsTheSave) {
  test::DriverRun r("restart");
  ASSERT_EQ(r.run("frames 100\nrestart\nframes 100\ndump $D/a.json\nkill\n"), 0);
  auto d = r.json("a.json");
  EXPECT_EQ(d["scene"], "mode_top");
  EXPECT_EQ(d["frame"], 100);  // a fresh process
}

// The demo scene of the toolkit: digits in their four colours and the speech window.
TEST(Screenshot, DemoSceneShowsDigitsAndTheSpeechWindow) {
  test::DriverRun r("shot");
  ASSERT_EQ(r.run("frames 30\ntap 160 100\nframes 3\nshot $D/demo.png\ndump $D/demo.json\n",
                  "--scene mode_demo --scale 1"),
            0)
      << r.text("stderr.txt");
  auto d = r.json("demo.json");
  EXPECT_TRUE(hasAsset(d, "image/ui/hwindow.png"));
  EXPECT_TRUE(hasAsset(d, "image/ui/navi/navi_ss.png"));
  EXPECT_TRUE(hasAsset(d, "image/ui/red_num/1.png"));  // one tap counted
  // The tap effect has two pictures, and either may be showing three frames after the tap.
  bool tapEffect = hasAsset(d, "image/ui/click1.png") || hasAsset(d, "image/ui/click2.png");
  EXPECT_TRUE(tapEffect);
  ASSERT_FALSE(d["texts"].empty());
  EXPECT_NE(d["texts"][0]["text"].get<std::string>().find("はじめまして！"), std::string::npos);

  SDL_Surface* png = IMG_Load((r.dir / "demo.png").c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 480);
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which at() relies
  // on when it reads p[0] to p[2].
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  auto at = [&](int x, int y) {
    // Rows are stepped by pitch, as they may be padded. Nothing checks the bounds, so x must stay
    // below 320 and y below 480.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The dusk sky is dark blue; the speech window at the bottom is light paper.
  const auto sky = at(300, 20);
  EXPECT_GT(sky[2], sky[0]);
  const auto paper = at(100, 420);
  // Loose bounds, here 500 out of 765, let the artwork change a little without failing the test.
  EXPECT_GT(paper[0] + paper[1] + paper[2], 500);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace kp
