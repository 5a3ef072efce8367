// One frame of the pounding: the timers and tweens, deroze's sprite with its frame listener, the
// onomatopoeia popping and fading, and the scene master's step. Measures the frame's logic
// (drawing is the display benchmark's business) at deroze's slowest and fastest pace.
#include <benchmark/benchmark.h>

#include "../tests/support/master_fixture.h"

#include <map>
#include <memory>

#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "platform/platform.h"
#include "pounding/mode_tsuki.h"

namespace kp {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Pounding {
  test::TestPlatform t;
  platform::MemFiles files;
  std::unique_ptr<GameMaster> gm;

  explicit Pounding(int derozeLv, bool pestle) {
    app.p = this;
    t.textures.sizeOf = [](const std::string& asset) -> test::FakeTextures::Size {
      if (asset == "image/mochitsuki/tsuki/derozetsuki.png") return {330 * 9, 270};
      return {340, 160};
    };
    t.random.seed(3);
    t.pf.files = &files;
    gm = std::make_unique<GameMaster>(t.pf);
    gm->clickGroup = t.stage.newGroup(&t.stage.root());
    gm->registerScene(scene::tsuki, newModeTsuki);
    test::memorySave(*gm, files, t.clock.wallSeconds());
    gm->saveStore->data.player.state = 3;
    gm->saveStore->data.player.derozeLv = derozeLv;
    gm->setView(ToTsuki{.order = TsukiOrder{{1, 4}, 7, 6, true, pestle}});
    while (gm->nowView() == nullptr) frame();
    untilPounding();
  }
  void frame() {
    t.clock.setTimer(t.clock.timerMs() + kFrameMs);
    platform::runFrame(t.pf, app);
  }
  TsukiStateManager& controller() { return *static_cast<ModeTsuki*>(gm->nowView())->controller(); }
  bool pounding() {
    auto& c = controller();
    return c.getState() == TsukiState::pounding && c.tsukiSprite && c.tsukiSprite->isPlaying();
  }
  // From a fresh drawing through the opening, and on until the onomatopoeia are at their most.
  void untilPounding() {
    controller().initDraw(TsukiState::pounding);
    while (!pounding()) frame();
    for (int i = 0; i < 60; ++i) frame();
  }

  struct Loop : platform::App {
    Pounding* p = nullptr;
    void onTouch(const platform::TouchEvent&) override {}
    void onFrame() override { p->gm->play(); }
    void onSystem(platform::SystemEvent) override {}
  } app;
};

void poundingFrame(benchmark::State& state, int derozeLv, bool pestle) {
  Pounding p(derozeLv, pestle);
  std::size_t effects = 0, frames = 0;
  for (auto _ : state) {
    p.frame();
    effects += p.controller().effects.size();
    ++frames;
    if (!p.pounding()) {
      state.PauseTiming();
      p.untilPounding();
      state.ResumeTiming();
    }
  }
  state.counters["onomatopoeia"] =
      benchmark::Counter(static_cast<double>(effects) / static_cast<double>(frames));
}

void BM_TsukiFrameSlowest(benchmark::State& state) {
  poundingFrame(state, 0, false);  // a pound every 600 ms
}
void BM_TsukiFrameFastest(benchmark::State& state) {
  poundingFrame(state, 40, true);  // a pound every 30 ms, some 34 fading at once
}
BENCHMARK(BM_TsukiFrameSlowest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TsukiFrameFastest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kp
