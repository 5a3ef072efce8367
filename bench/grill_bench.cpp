// The grill's logic: one frame with all 12 slots cooking and every animation of the grill running,
// and the catch-up after an hour and after a year away, counted in the frames it takes until
// every creature has reached its end. Runs the real game screen on the headless backend with the
// pictures this build generated, so sheet sizes and frame counts are the shipped ones.
#include <benchmark/benchmark.h>

#include "../tests/support/game_screen_fixture.h"
#include "alloc_count.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_backend.h"
#include "data/data_kurupon.h"
#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "game/mode_game.h"
#include "game/proc_game.h"
#include "grill/grill_rules.h"
#include "grill/proc_game_yaki.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "toolkit/extension_sprite_info.h"

namespace kp::grill {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kYear = 365 * 24 * 3600;

// A slot of the shipped kind 1 placed at `placed`, in `state`, with the catalogue's times.
data::GrillSlot cooking(std::int64_t placed, int state) {
  data::GrillSlot s;
  s.flg = true;
  s.type = 1;
  s.name = data::SlotName::folder("kurupon");
  s.state = state;
  s.time.clear();
  s.time[0] = static_cast<double>(placed);
  for (int k = 1; k <= 6; ++k) s.time[k] = static_cast<double>(placed) + 9 * k;
  return s;
}

// The game screen on the grill, on the headless backend's pictures and sounds.
struct GrillGame {
  HeadlessBackend backend{KP_DEFAULT_ASSETS, 1};
  test::GameScreenFixture f{&backend.textures(), &backend.audio()};
  // Owns the benchmark's own wake-up calls, so none outlives the grill it pokes.
  platform::Scope scope;

  GrillGame() {
    backend.useClock(&f.t.clock);
    f.t.random.seed(3);
    f.data().flags.at1(2) = true;
    f.make();
  }
  data::Grill& grill() { return f.data().kurupon; }
  GrillScreen& screen() { return *f.gsm->screenAs<GrillScreen>(GameState::yaki); }
  platform::Animator& anim() { return f.t.anim; }
  // The grill drawn anew, as on coming back to it: the catch-up runs in the drawing.
  void enterGrill() {
    if (!f.gsm->drawn())
      f.gsm->initDraw(GameState::yaki);
    else
      f.gsm->showState(GameState::yaki);
  }
  void frame() { f.frame(); }
};

// --- One frame with 12 slots cooking

// States 1, 2 and 4 in turn: the ones with tap and idle sprites.
constexpr int kFrameStates[3] = {kMada, kGood, kBest};

// Keeps every animation of the grill going: a touch on each raw and good creature (its tap
// sprite and the pending tween that ends it), and the idle animation of each creature at its
// best, started and ended the way the frame step does it.
void wakeEveryCreature(GrillGame& g) {
  GrillScreen& screen = g.screen();
  for (const data::Slot slot : data::grillSlots()) {
    const auto& v = screen.view(slot);
    if (!v.main) continue;
    const int state = g.grill().at(slot).state;
    if (state == kBest) {
      if (!v.idle) continue;
      v.main->isVisible = false;
      v.idle->isVisible = true;
      SpriteRegistry::play(*v.idle);
      g.anim().delay(v.main, 1000, g.scope, [&screen, slot] { screen.idleEnd(slot); });
      continue;
    }
    // Rows overlap: the back row is touched near its top and the others near their bottom, so
    // no touch reaches the creature of another row and takes it off the grill.
    const float up = rowOf(slot.number()) == 0 ? 0.8f : 0.1f;
    const platform::TouchEvent touch{platform::TouchPhase::began, v.main->x,
                                     v.main->y - up * v.main->height() * v.main->yScale};
    screen.yakiPushCheck(&touch);
  }
}

void BM_GrillFrame12SlotsCooking(benchmark::State& state) {
  GrillGame g;
  for (const data::Slot slot : data::grillSlots()) {
    data::GrillSlot s = cooking(kNow - 30, kFrameStates[slot.index() % 3]);
    // Ten minutes from the next state on a clock that stands still: every slot keeps cooking in
    // its state for the whole run.
    for (int k = s.state + 1; k <= 6; ++k) s.time[k] = static_cast<double>(kNow + 600 * k);
    g.grill().at(slot) = s;
  }
  g.enterGrill();
  wakeEveryCreature(g);
  if (!bench::allocationsCounted()) {
    state.SkipWithError("this build does not count allocations");
    return;
  }
  // A few frames first, so the lists the frame reuses have grown to their size.
  for (int i = 0; i < 5; ++i) g.frame();
  int frames = 0;
  std::size_t tweens = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations();
    g.frame();
    allocations += bench::allocations() - before;
    tweens = std::max(tweens, g.anim().size());
    if (++frames == 55) {
      // Before the tap reactions and idle animations end, they are started again.
      state.PauseTiming();
      wakeEveryCreature(g);
      frames = 0;
      state.ResumeTiming();
    }
  }
  int occupied = 0;
  for (const auto& s : g.grill()) occupied += s.flg ? 1 : 0;
  state.counters["slots"] = occupied;
  state.counters["tweens"] = static_cast<double>(tweens);
  state.counters["sheets"] = static_cast<double>(g.screen().creatureSheets().size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["frames_per_s"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GrillFrame12SlotsCooking)->Unit(benchmark::kMicrosecond);

// The floor of the frame above: the grill shown with nothing on it.
void BM_GrillFrameEmptyGrill(benchmark::State& state) {
  GrillGame g;
  g.enterGrill();
  for (int i = 0; i < 5; ++i) g.frame();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations();
    g.frame();
    allocations += bench::allocations() - before;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["frames_per_s"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GrillFrameEmptyGrill)->Unit(benchmark::kMicrosecond);

// --- The catch-up after an absence

// Twelve creatures left raw, `away` seconds ago.
data::Grill leftRaw(std::int64_t away) {
  data::Grill g;
  for (const data::Slot slot : data::grillSlots()) g.at(slot) = cooking(kNow - away - 10, kMada);
  return g;
}

void catchUpRules(benchmark::State& state) {
  const data::Grill start = leftRaw(state.range(0));
  data::Grill g;
  int changed = 0;
  for (auto _ : state) {
    g = start;
    changed = 0;
    for (auto& slot : g) changed += catchUp(slot, kNow) ? 1 : 0;
    benchmark::DoNotOptimize(g);
  }
  state.counters["slots_changed"] = changed;
}

void BM_GrillCatchUpRules(benchmark::State& state) {
  catchUpRules(state);
}
BENCHMARK(BM_GrillCatchUpRules)->Arg(kHour)->Arg(kYear)->Unit(benchmark::kNanosecond);

// A creature's end after an absence: burnt, or evolved and waiting for its burst, or used up by
// an evolution.
bool atItsEnd(const data::GrillSlot& s) {
  return !s.flg || s.state == kKoge || s.state == kEvolved;
}

// The grill entered after the absence (its drawing runs the catch-up), then frames until every
// creature is at its end. The iteration's time is the whole way; the frames are timed one by one.
void catchUpFrames(benchmark::State& state, bool evolution) {
  const data::Grill start = leftRaw(state.range(0));
  GrillGame g;
  g.f.data().flags.at1(10) = evolution;
  int frames = 0;
  double frameUs = 0, worstUs = 0, drawUs = 0;
  std::int64_t runs = 0, over = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.grill() = start;
    state.ResumeTiming();
    using clock = std::chrono::steady_clock;
    const auto drawStart = clock::now();
    g.enterGrill();
    drawUs += std::chrono::duration<double, std::micro>(clock::now() - drawStart).count();
    frames = 0;
    while (!std::all_of(g.grill().begin(), g.grill().end(), atItsEnd) && frames < 100000) {
      const auto t0 = clock::now();
      g.frame();
      const double us = std::chrono::duration<double, std::micro>(clock::now() - t0).count();
      frameUs += us;
      worstUs = std::max(worstUs, us);
      over += us > 1000 ? 1 : 0;
      ++frames;
    }
    ++runs;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(runs, 1));
  state.counters["frames"] = frames;
  state.counters["us_per_frame"] = frames > 0 ? frameUs / (n * frames) : 0;
  state.counters["worst_frame_us"] = worstUs;
  // Frames over 1 ms per run: those that decode a creature's pictures for the first time.
  state.counters["frames_over_1ms"] = static_cast<double>(over) / n;
  state.counters["draw_us"] = drawUs / n;
  state.counters["total_us"] = (drawUs + frameUs) / n;
  int burnt = 0, evolved = 0;
  for (const auto& s : g.grill()) {
    burnt += s.flg && s.state == kKoge ? 1 : 0;
    evolved += s.flg && s.state == kEvolved ? 1 : 0;
  }
  state.counters["burnt"] = burnt;
  state.counters["evolved"] = evolved;
}

void BM_GrillCatchUpFrames(benchmark::State& state) {
  catchUpFrames(state, false);
}
BENCHMARK(BM_GrillCatchUpFrames)->Arg(kHour)->Arg(kYear)->Unit(benchmark::kMicrosecond);

// With evolution unlocked every pair of neighbours gets its tries on the way.
void BM_GrillCatchUpFramesEvolving(benchmark::State& state) {
  catchUpFrames(state, true);
}
BENCHMARK(BM_GrillCatchUpFramesEvolving)->Arg(kHour)->Arg(kYear)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kp::grill
