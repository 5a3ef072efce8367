#pragma once
// A scene master on the test platform with the story scene, a recording stand-in for the game
// scene it returns to, and save data in memory.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/save_store.h"
#include "data/test_files.h"
#include "story/mode_mission.h"
#include "support/master_fixture.h"

namespace kp::test {

struct MissionFixture {
  TestPlatform t;
  platform::MemFiles files;
  Journal journal;
  std::unique_ptr<GameMaster> gm;
  // Where the figures stand when nothing moves, read when the scene opens.
  float derozeHomeX = 0, visitorHomeX = 0, homeY = 0;

  MissionFixture() {
    gm = std::make_unique<GameMaster>(t.pf);
    gm->saveStore = std::make_shared<data::SaveStore>(files, [](std::string_view) {});
    gm->saveStore->traceSaves = false;
    gm->registerScene(scene::mission,
                      [](GameMaster& m) { return std::make_unique<ModeMission>(m); });
    gm->registerScene(scene::game, [this](GameMaster& m) {
      return std::make_unique<RecordingScene>(m, "mode_game", journal);
    });
  }
  ~MissionFixture() { gm->final(); }

  void frame() {
    t.advance(1000.0 / 60.0);
    gm->play();
  }
  void wait(double ms) {
    for (int i = 0, n = static_cast<int>(std::ceil(ms * 60.0 / 1000.0)); i < n; ++i) frame();
  }
  // Runs frames until no switch is pending and the fade has cleared.
  void settle() {
    for (int i = 0; i < 60 && (gm->nextView() != nullptr || gm->fade->cased != FadeState::stop);
         ++i)
      frame();
  }
  // A touch that begins (the story acts on that) and ends, then a frame.
  void tap() {
    gm->touch({platform::TouchPhase::began, 160, 240});
    gm->touch({platform::TouchPhase::ended, 160, 240});
    frame();
  }
  std::string sceneName() const { return gm->nowView() ? gm->nowView()->name() : ""; }
  MissionStateManager* mission() const {
    auto* s = dynamic_cast<ModeMission*>(gm->nowView());
    return s != nullptr ? s->mission.get() : nullptr;
  }

  // Opens the story scene on a scene of its own, or on the one the entry's onegaiNum names.
  MissionStateManager& open(story::StoryScene scene) {
    return open(ToMission{.scene = std::move(scene)});
  }
  MissionStateManager& open(ToMission entry = {}) {
    gm->setView(std::move(entry));
    settle();
    MissionStateManager& m = *mission();
    derozeHomeX = m.deroze->x;
    homeY = m.deroze->y;
    if (m.visitor) visitorHomeX = m.visitor->x;
    return m;
  }
};

// A scene of main request 1 with the given steps.
inline story::StoryScene storyOf(std::vector<story::Step> steps, int phase = 1,
                                 story::VisitorStart start = story::VisitorStart::shown,
                                 bool music = false) {
  story::StoryScene s;
  s.onegaiNum = {phase, 1};
  s.visitor = story::visitorOf(1);
  s.start = start;
  s.music = music;
  s.steps = data::List1<story::Step>(std::move(steps));
  return s;
}

}  // namespace kp::test
