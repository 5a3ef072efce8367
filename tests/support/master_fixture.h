#pragma once
// A scene master on the test platform, with scenes that record what happens to them.
#include <memory>
#include <string>
#include <vector>

#include "data/save_store.h"
#include "fake_platform.h"
#include "frame/extension_game_master.h"
#include "game/to_game.h"

namespace kp::test {

struct Journal {
  std::vector<std::string> lines;
};

class RecordingScene : public Scene {
 public:
  RecordingScene(GameMaster& master, std::string name, Journal& journal)
      : Scene(master, std::move(name)), journal_(journal) {}
  void init(const std::any& entry) override {
    entry_ = entry;
    journal_.lines.push_back(name() + " init");
  }
  void play() override { journal_.lines.push_back(name() + " play"); }
  void final() override { journal_.lines.push_back(name() + " final"); }
  void touch(const platform::TouchEvent&) override { journal_.lines.push_back(name() + " touch"); }
  // The entry the latest visit started from.
  const std::any& entry() const { return entry_; }

 private:
  Journal& journal_;
  std::any entry_;
};

// The entry last handed to the scene it is for: the one still waiting for the switch, else the
// one a recording stand-in of that scene started from; null when none.
template <class Entry>
const Entry* handed(const GameMaster& gm) {
  if (const auto* pending = gm.pendingEntry<Entry>()) return pending;
  const auto* now = dynamic_cast<const RecordingScene*>(gm.nowView());
  if (now == nullptr || now->name() != Entry::kScene.text) return nullptr;
  return std::any_cast<Entry>(&now->entry());
}
// The name of the state the game scene was last asked to open on.
inline std::optional<std::string> handedGameState(const GameMaster& gm) {
  const auto* entry = handed<ToGame>(gm);
  if (entry == nullptr) return std::nullopt;
  return std::string(stateName(entry->first));
}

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
      gm->registerScene(SceneName{n}, [this, n](GameMaster& m) {
        return std::make_unique<RecordingScene>(m, n, journal);
      });
    }
  }
  // One frame, the way the platform runs it.
  void frame() {
    t.advance(1000.0 / 60.0);
    gm->play();
  }
};

}  // namespace kp::test
