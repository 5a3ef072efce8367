// Coming back to the grill after a week away: twelve creatures of mixed kinds and the stall
// open, the pictures decoded when they are loaded as the window does it, and none of the
// creatures' later sheets decoded yet. Measured on return from a suspend (the first frame) and
// after a restart (the grill's drawing and its first frame), each against the catch-up of the
// same grill and stall by the rules alone, as plain data, in the same iteration.
#include <benchmark/benchmark.h>

#include "../tests/support/game_screen_fixture.h"
#include "../tests/support/software_pictures.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "data/data_kurupon.h"
#include "grill/grill_rules.h"
#include "grill/proc_game_yaki.h"
#include "stall/yatai_rules.h"

namespace kp::grill {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kWeek = 7 * 24 * 3600;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Twelve kinds placed two seconds apart, among them pairs that evolve side by side.
data::Grill mixedGrill(const data::KpData& kp, std::int64_t newest) {
  static constexpr int kKinds[data::kGrillSlots] = {1, 1, 3, 6, 4, 7, 5, 6, 10, 10, 8, 3};
  data::Grill g;
  platform::Random jitter(11);
  const Draw draw = platform::drawFrom(jitter);
  for (const data::Slot slot : data::grillSlots()) {
    const int kind = kKinds[slot.index()];
    placeSeed(g.at(slot), kind, *data::kindRecord(kp, kind),
              newest - 2 * static_cast<std::int64_t>(slot.index()), draw);
  }
  return g;
}

// The game with the stall open and stocked, the grill as left: cooking, placed 20 seconds
// before the absence began.
struct ReturnGame {
  // Decoded when loaded, as the window does it, and none yet.
  test::SoftwarePictures pictures{KP_DEFAULT_ASSETS};
  test::GameScreenFixture f{pictures.textures.get()};

  explicit ReturnGame(std::uint64_t seed, bool creatures = true) {
    f.t.random.seed(seed);
    auto& d = f.data();
    d.flags.at1(2) = true;   // the stall has been seen
    d.flags.at1(10) = true;  // evolution unlocked
    d.player.yataiNum = 4;
    for (int kind : {1, 3, 4, 5}) d.yatai.kurupon.push(data::StockEntry{kind, 2, 10});
    d.yatai.state = 1;
    d.yatai.place = 3;
    d.yatai.nTime = kNow - kWeek;
    if (creatures) d.kurupon = mixedGrill(d.kpData, kNow - kWeek - 20);
    f.make();
  }
  GrillScreen& screen() { return *f.gsm->screenAs<GrillScreen>(GameState::yaki); }
};

// The same catch-up by the rules on a copy of the data: the grill's one state at the drawing,
// its frames' steps with their evolution tries until no slot moves, and the stall's one arrival
// of the frame.
double rulesOnlyMs(ReturnGame& g, bool drawing) {
  data::SaveData d = g.f.data();
  platform::Random random = g.f.t.random;
  const Draw draw = platform::drawFrom(random);
  bool yobikomi = false;
  stall::StallRefs refs{d.yatai, d.player, d.kpData, yobikomi};
  const auto t0 = Clock::now();
  if (drawing) {
    for (auto& slot : d.kurupon) {
      repairSlot(slot, kNow);
      catchUp(slot, kNow);
    }
  }
  for (bool moved = true; moved;) {
    moved = false;
    for (const data::Slot slot : data::grillSlots())
      moved |= advanceSlot(d.kurupon, slot.number(), kNow, d.flags, draw).moved();
  }
  stall::settleGrillArrival(refs, kNow, draw);
  const double ms = msSince(t0);
  benchmark::DoNotOptimize(d.kurupon);
  return ms;
}

// The frames after the first one until the bursts have ended, each timed.
void laterFrames(ReturnGame& g, double& worstMs, double& totalMs) {
  for (int i = 0; i < 70; ++i) {
    const auto t0 = Clock::now();
    g.f.frame();
    const double ms = msSince(t0);
    worstMs = std::max(worstMs, ms);
    totalMs += ms;
  }
}

struct Figures {
  double firstMs = 0, drawMs = 0, emptyDrawMs = 0, floorMs = 0, worstMs = 0, laterMs = 0,
         decodedMb = 0;
  int reports = 0;  // iterations whose catch-up gathered a report on return
};

void report(benchmark::State& state, const Figures& f) {
  const double n = static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = f.firstMs / n;
  state.counters["rules_only_ms"] = f.floorMs / n;
  if (f.drawMs > 0) {
    state.counters["drawing_ms"] = f.drawMs / n;
    state.counters["empty_grill_drawing_ms"] = f.emptyDrawMs / n;
  }
  state.counters["worst_later_frame_ms"] = f.worstMs;
  state.counters["later_frames_ms"] = f.laterMs / n;
  state.counters["decoded_MB"] = f.decodedMb / n;
  state.counters["reports"] = f.reports;
}

// The first frame timed, then (untimed) what it decoded and the frames after it; the game goes.
void firstAndLaterFrames(benchmark::State& state, std::unique_ptr<ReturnGame>& g,
                         std::size_t bytesBefore, Figures& f) {
  const auto t0 = Clock::now();
  g->f.frame();
  f.firstMs += msSince(t0);
  state.PauseTiming();
  f.decodedMb +=
      static_cast<double>(g->pictures.textures->textureBytes() - bytesBefore) / (1 << 20);
  laterFrames(*g, f.worstMs, f.laterMs);
  // The first frame gathered the report on return (it waits for the evolution's talk).
  if (g->f.gm->away.phase() != away::AwayReporter::Phase::none) ++f.reports;
  g.reset();
  state.ResumeTiming();
}

void BM_ReturnAfterAWeekFirstFrame(benchmark::State& state) {
  Figures f;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<ReturnGame>(seed++);
    g->f.t.clock.setWall(kNow - kWeek);
    g->f.gsm->initDraw(GameState::yaki);
    g->f.frame();
    // The scene and the master both hear it, as in the game: the master gathers the report on
    // return from the first frame's catch-up.
    g->f.scene->system(platform::SystemEvent::suspend);
    g->f.gm->system(platform::SystemEvent::suspend);
    g->f.t.clock.setWall(kNow);
    g->f.scene->system(platform::SystemEvent::resume);
    g->f.gm->system(platform::SystemEvent::resume);
    f.floorMs += rulesOnlyMs(*g, false);
    const std::size_t bytes = g->pictures.textures->textureBytes();
    state.ResumeTiming();
    firstAndLaterFrames(state, g, bytes, f);
  }
  report(state, f);
}
BENCHMARK(BM_ReturnAfterAWeekFirstFrame)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_RestartAfterAWeekDrawingAndFirstFrame(benchmark::State& state) {
  Figures f;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<ReturnGame>(seed++);
    g->f.t.clock.setWall(kNow);
    f.floorMs += rulesOnlyMs(*g, true);
    {
      // The floor of the drawing: the same grill with nothing on it, its pictures as cold.
      ReturnGame empty(seed, false);
      empty.f.t.clock.setWall(kNow);
      const auto e0 = Clock::now();
      empty.f.gsm->initDraw(GameState::yaki);
      f.emptyDrawMs += msSince(e0);
    }
    const std::size_t bytes = g->pictures.textures->textureBytes();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    g->f.gsm->initDraw(GameState::yaki);
    f.drawMs += msSince(t0);
    firstAndLaterFrames(state, g, bytes, f);
  }
  report(state, f);
}
BENCHMARK(BM_RestartAfterAWeekDrawingAndFirstFrame)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kp::grill
