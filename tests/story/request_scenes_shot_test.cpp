// A request's scene on the real off-screen canvas: its lines measured with the font the game
// draws with, and a frame of the scene written as a picture to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/driver.h"
#include "app/headless_backend.h"
#include "story/mode_mission.h"
#include "support/temp_dir.h"

namespace kp {
namespace {

// The whole game on the off-screen canvas, a new player's data in a fresh folder, standing on
// the title.
struct CanvasGame {
  explicit CanvasGame(int scale)
      : backend(KP_DEFAULT_ASSETS, scale), host(options(), backend, dir.path()) {
    backend.useClock(&host.clock());
    host.start();
    play("frames 90\n");
  }
  Options options() const {
    Options o;
    o.dataDir = dir.path().string();
    return o;
  }
  void play(const std::string& script) {
    Driver driver(host);
    std::istringstream in(script);
    ASSERT_EQ(driver.run(in), 0);
  }
  test::TempDir dir{"kp-scenes"};
  HeadlessBackend backend;
  GameHost host;
};

TEST(RequestScenesShot, TheScholarSpeaksInsideHisBubbleOnTheRealCanvas) {
  CanvasGame game(2);
  auto& dir = game.dir;
  auto& backend = game.backend;
  auto& host = game.host;
  auto play = [&](const std::string& script) { game.play(script); };
  GameMaster& gm = host.entry()->master();
  gm.setView(ToMission{.onegaiNum = {1, 3}});
  // The first line, the walk in, then four lines up to the scholar's three-line question.
  play("wait 600\ntap 160 240\nwait 1400\n");
  for (int i = 0; i < 4; ++i) play("tap 160 240\nwait 400\n");
  auto* scene = dynamic_cast<ModeMission*>(gm.nowView());
  ASSERT_NE(scene, nullptr);
  MissionStateManager& m = *scene->mission;
  ASSERT_EQ(m.step, 7);
  EXPECT_EQ(m.charaText->text(), "いかにも。じつは、\nひとつ確かめたい\nことがありましてな。");

  // Every line of every scene set in its bubble's box with the real font breaks only where the
  // line itself does.
  auto& textures = backend.textures();
  for (const auto& s : story::storyScenes()) {
    for (const auto& step : s.steps) {
      for (const auto& c : step) {
        if (c.op != story::Op::line) continue;
        platform::TextStyle boxed = m.charaText->style();
        boxed.text = c.text;
        platform::TextStyle free = boxed;
        free.boxWidth = 0;
        EXPECT_FLOAT_EQ(textures.measureText(boxed).height, textures.measureText(free).height)
            << c.text;
      }
    }
  }

  const auto shot = dir.path() / "opening3.png";
  play("shot " + shot.string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(shot));
  if (const char* keep = std::getenv("KP_SCENE_SHOT"))
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
}

// A visitor whose sheet is not among the pictures: nobody is drawn, but the visit still walks in,
// hops, shakes and walks out on time and ends on the grill.
TEST(RequestScenesShot, AVisitorWithoutAPictureStillPlaysThrough) {
  CanvasGame game(1);
  auto& dir = game.dir;
  auto& host = game.host;
  auto play = [&](const std::string& script) { game.play(script); };
  story::StoryScene visit = *story::findStoryScene({2, 4});
  visit.visitor = "nobody";
  GameMaster& gm = host.entry()->master();
  gm.setView(ToMission{.scene = visit});
  for (int i = 0; i < 40 && gm.nowView() != nullptr && gm.nowView()->name() != "mode_game"; ++i)
    play("wait 3200\ntap 160 240\n");
  play("wait 400\nshot " + (dir.path() / "nobody.png").string() + "\n");
  ASSERT_NE(gm.nowView(), nullptr);
  // (A new player's game then turns to the pounding; the story asked for the grill.)
  EXPECT_EQ(gm.nowView()->name(), "mode_game");
}

}  // namespace
}  // namespace kp
