#pragma once
// A scene master on the test platform, with scenes that record what happens to them.
#include <memory>
#include <string>
#include <vector>

#include "data/save_store.h"
#include "fake_platform.h"
#include "frame/extension_game_master.h"

namespace kp::test {

struct Journal {
  std::vector<std::string> lines;
};

class RecordingScene : public Scene {
 public:
  RecordingScene(GameMaster& master, std::string name, Journal& journal)
      : Scene(master, std::move(name)), journal_(journal) {}
  void init(const std::any&) override { journal_.lines.push_back(name() + " init"); }
  void play() override { journal_.lines.push_back(name() + " play"); }
  void final() override { journal_.lines.push_back(name() + " final"); }
  void touch(const platform::TouchEvent&) override { journal_.lines.push_back(name() + " touch"); }

 private:
  Journal& journal_;
};

// A fresh save on files in memory, started up at `now` without diagnostic lines.
inline void memorySave(GameMaster& gm, platform::Files& files, std::int64_t now) {
  gm.saveStore = std::make_shared<data::SaveStore>(files, [](std::string_view) {});
  gm.saveStore->traceSaves = false;
  gm.saveStore->startUp(now);
}

struct MasterFixture {
  TestPlatform t;
  Journal journal;
  std::unique_ptr<GameMaster> gm;

  MasterFixture() {
    gm = std::make_unique<GameMaster>(t.pf);
    for (const char* n : {"a", "b", "c"}) {
      gm->registerScene(
          n, [this, n](GameMaster& m) { return std::make_unique<RecordingScene>(m, n, journal); });
    }
  }
  // One frame, the way the platform runs it.
  void frame() {
    t.advance(1000.0 / 60.0);
    gm->play();
  }
};

}  // namespace kp::test
